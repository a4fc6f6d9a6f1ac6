#pragma once

#include "editor/link/AtomicIndexPair.h"

#include <atomic>

// The link's counters, indices and flags. The MIDI input thread and the message thread
// both read and write them, so each is an atomic; pairs that belong together are one word.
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

    std::atomic<int> syncState { idle };
    std::atomic<int> syncTicks { 0 };     // ticks without an accepted frame while downloading
    std::atomic<int> sensingTicks { 0 };  // ticks without Active Sensing while running
    std::atomic<bool> isConnected { false };

    std::atomic<int> activeDsp { none };
    std::atomic<int> currentPreset { none };
    std::atomic<int> shownPreset { -2 };
    std::atomic<int> currentSound { none };
    std::atomic<int> shownSound { -2 };
    std::atomic<int> currentEngine { none };
    std::atomic<bool> engineChanged { false };

    AtomicIndexPair engineParamRange { 0, 0 };
    AtomicIndexPair effectParamRange { 0, 0 };
    AtomicIndexPair valueRead { none, none }; // next and last index of the running read

    std::atomic<int> lastSoundIndex { 0 };
    std::atomic<int> lastParamIndex { 0 };
    std::atomic<int> downloadIndex { 0 };
    std::atomic<int> soundDownloadIndex { 0 };
    std::atomic<int> paramDownloadIndex { 0 };
    std::atomic<int> globalDownloadIndex { 0 };

    std::atomic<bool> storeReplied { false };
    std::atomic<int> currentTab { 0 };
};
