#pragma once

#include "editor/link/AtomicIndexPair.h"
#include "editor/link/PresetSelection.h"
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

    // The active DSP and its preset. The preset is none while a DSP switch or a preset click
    // is unanswered: until the module has reported what it plays then, nothing may act on
    // the preset it played before.
    AtomicPresetSelection presetSelection;
    int activeDsp() const noexcept       { return presetSelection.load().activeDsp; }
    int currentPreset() const noexcept   { return presetSelection.load().preset; }
    std::atomic<int> currentSound { none };
    std::atomic<int> shownSound { -2 };   // the sound the tick last marked; -1 after each engine range
    std::atomic<int> currentEngine { none };
    std::atomic<bool> engineChanged { false };

    AtomicIndexPair engineParamRange { 0, 0 };
    AtomicIndexPair effectParamRange { 0, 0 };
    AtomicValueRead valueRead;

    std::atomic<int> lastSoundIndex { 0 };
    std::atomic<int> lastParamIndex { 0 };

    // Answers counted until the tick takes them.
    std::atomic<int> storeAnswers { 0 };
    std::atomic<int> driveAnswers { 0 };
    // What ends a module operation that an action waits for, counted: each answer of its kind
    // (InitResult; OperationResult, which answers the USB drive's operations), and each reset
    // of the link, after which no answer to what was sent before can come.
    std::atomic<unsigned> initEnds { 0 };
    std::atomic<unsigned> operationEnds { 0 };
    // The preset an initialisation or a preset import went out for, until the module answers
    // it (InitResult; an OperationResult): that preset's texts are then asked for again.
    std::atomic<int> initialisedPreset { none };
    std::atomic<int> importedPreset { none };
    std::atomic<bool> effectsPageShown { false };

    // Ticks until a resynchronisation the module asked for; 0 = due on the next tick.
    std::atomic<int> resyncTicksLeft { noResync };
    // Ticks since a read with a progress window last moved on.
    std::atomic<int> readStallTicks { 0 };
};
