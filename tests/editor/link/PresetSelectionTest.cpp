#include "editor/link/PresetSelection.h"

#include <gtest/gtest.h>
#include <thread>

// Each field survives the word it is kept in, "none" and the largest data byte included.
TEST (PresetSelection, KeepsEveryFieldThroughTheWord)
{
    AtomicPresetSelection word;
    EXPECT_EQ (word.load(), PresetSelection {});

    const PresetSelection rows[] = {
        { 0, 5, 0, PresetSelection::none, 0 },
        { 1, PresetSelection::none, 2, 0, 7 },
        { 127, 127, 255, 127, 0xffffffffu },
    };
    for (const auto& row : rows)
    {
        const auto made = word.change ([&row] (PresetSelection& s)
        {
            const auto changes = s.changes;
            s = row;
            s.changes = changes;
        });
        EXPECT_EQ (made.activeDsp, row.activeDsp);
        EXPECT_EQ (made.preset, row.preset);
        EXPECT_EQ (made.switchesAwaited, row.switchesAwaited);
        EXPECT_EQ (made.switchTarget, row.switchTarget);
        EXPECT_EQ (word.load(), made);
    }
}

TEST (PresetSelection, TheDspChosenIsTheOneOfAnUnansweredSwitch)
{
    PresetSelection s;
    s.activeDsp = 0;
    EXPECT_EQ (s.chosenDsp(), 0);
    s.switchesAwaited = 1;
    s.switchTarget = 1;
    EXPECT_EQ (s.chosenDsp(), 1);
}

// Reports on the MIDI thread and switches on the message thread change the selection at the
// same time: no change is lost and none undoes half of another, so every switch stays counted
// and no report of a DSP being left is taken while one is awaited.
TEST (PresetSelection, ChangesFromTwoThreadsAreNeverLost)
{
    AtomicPresetSelection word;
    constexpr int rounds = 200000;
    std::atomic<bool> reportTakenWhileSwitching { false };
    std::atomic<int> ready { 0 };
    const auto startTogether = [&ready]
    {
        ++ready;
        while (ready.load() < 2) {}
    };

    std::thread reports ([&]
    {
        startTogether();
        for (int i = 0; i < rounds; ++i)
        {
            const auto made = word.change ([] (PresetSelection& s)
            {
                if (! s.isSwitching())
                    s.preset = 5;
            });
            if (made.isSwitching() && made.preset != PresetSelection::none)
                reportTakenWhileSwitching = true;
        }
    });

    // Switches sent and answered in turn; the last one stays unanswered.
    startTogether();
    for (int i = 0; i < rounds; ++i)
    {
        word.change ([] (PresetSelection& s) { ++s.switchesAwaited; s.preset = PresetSelection::none; });
        if (i + 1 < rounds)
            word.change ([] (PresetSelection& s) { s.switchesAwaited = std::max (0, s.switchesAwaited - 1); });
    }
    reports.join();

    const auto end = word.load();
    EXPECT_EQ (end.changes, (std::uint32_t) (3 * rounds - 1));
    EXPECT_EQ (end.switchesAwaited, 1);
    EXPECT_EQ (end.preset, PresetSelection::none);
    EXPECT_FALSE (reportTakenWhileSwitching.load());
}
