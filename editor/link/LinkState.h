#pragma once

#include "editor/link/AtomicIndexPair.h"
#include "editor/link/ValueRead.h"

#include <atomic>

// The link's counters, indices and flags. The MIDI input thread and the message thread
// both read and write them, so each is an atomic; what belongs together is one word.
// Pages and handlers read them through a const reference (LinkAccess::getState).
struct LinkState
{
    enum SyncState
    {
        idle = 0,
        downloading = 1,
        downloadComplete = 2,
        running = 3,
        resyncRequested = 4
    };

    static constexpr int none = -1;
    static constexpr int noResync = -1;

    std::atomic<int> syncState { idle };
    std::atomic<int> syncTicks { 0 };     // ticks without an accepted frame while downloading
    std::atomic<int> sensingTicks { 0 };  // ticks without Active Sensing while running
    std::atomic<bool> isConnected { false };

    std::atomic<int> activeDsp { none };
    // none while a DSP switch is unanswered: until the module has reported the preset of the
    // DSP it switched to, nothing may act on the one of the DSP it left.
    std::atomic<int> currentPreset { none };
    // DSP switches sent and not yet answered; a preset reported meanwhile is of the DSP left.
    std::atomic<int> dspSwitchesAwaited { 0 };
    std::atomic<int> currentSound { none };
    std::atomic<int> shownSound { -2 };   // the sound the tick last marked; -1 after each engine range
    std::atomic<int> currentEngine { none };
    std::atomic<bool> engineChanged { false };

    AtomicIndexPair engineParamRange { 0, 0 };
    AtomicIndexPair effectParamRange { 0, 0 };
    AtomicValueRead valueRead;

    std::atomic<int> lastSoundIndex { 0 };
    std::atomic<int> lastParamIndex { 0 };

    std::atomic<bool> storeReplied { false };
    std::atomic<bool> effectsPageShown { false };

    // Ticks until a resynchronisation the module asked for; 0 = due on the next tick.
    std::atomic<int> resyncTicksLeft { noResync };
    // Ticks since a read with a progress window last moved on.
    std::atomic<int> readStallTicks { 0 };
};
