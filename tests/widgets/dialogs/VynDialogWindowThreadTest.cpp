#include "tests/widgets/dialogs/DialogFixture.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

using namespace testsupport;

namespace
{
using DialogThreads = testsupport::DialogFixture;

// Long enough for any sane machine, short enough that a deadlock fails the test instead of
// hanging the run.
constexpr int callLimitMs = 5000;
constexpr int recoveryLimitMs = 10000;

// Runs `work` on another thread. While it runs, the message thread either keeps its loop
// going or, like a message thread closing a MIDI port, just waits for it. Returns whether
// the work finished within the limit; if not, lets the loop run so that a caller stuck
// waiting for the message thread can finish, and gives up on the whole run if it cannot.
bool runOnAnotherThread (std::function<void()> work, bool messageThreadWaits)
{
    juce::WaitableEvent finished { true };   // manual reset: it is polled more than once
    std::thread other ([&] { work(); finished.signal(); });

    bool inTime = false;

    if (messageThreadWaits)
    {
        inTime = finished.wait (callLimitMs);
    }
    else
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) callLimitMs;
        while (! (inTime = finished.wait (0)) && juce::Time::getMillisecondCounter() < end)
            pumpFor (5);
    }

    if (! inTime)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) recoveryLimitMs;
        while (! finished.wait (0) && juce::Time::getMillisecondCounter() < end)
            pumpFor (5);

        if (! finished.wait (0))
        {
            ADD_FAILURE() << "the other thread never returned";
            std::abort();
        }
    }

    other.join();
    return inTime;
}
} // namespace

TEST_F (DialogThreads, OpenFromAnotherThreadDoesNotWaitForABusyMessageThread)
{
    // The message thread closes a MIDI port, which waits for the MIDI callback in progress;
    // that callback reports an error through the dialog.
    const bool returned = runOnAnotherThread ([this] { dialog->Open (2, "Connection Error", "Port lost", {}); },
                                             true);
    EXPECT_TRUE (returned) << "Open waited for the message thread, which was waiting for it";

    pumpPostedMessages();
    EXPECT_TRUE (shows ("Connection Error"));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));

    // The same holds for Close.
    EXPECT_TRUE (runOnAnotherThread ([this] { dialog->Close(); }, true))
        << "Close waited for the message thread, which was waiting for it";
    pumpPostedMessages();
    EXPECT_FALSE (dialog->isVisible());
}

TEST_F (DialogThreads, ReopenFromAnotherThreadKeepsTheDialogModal)
{
    dialog->Open (0, "Connected", "", {});
    ASSERT_TRUE (dialog->isCurrentlyModal (false));

    // Re-opened in place from the MIDI thread, while the message loop runs on.
    ASSERT_TRUE (runOnAnotherThread ([this] { dialog->Open (1, "Kestal says...", "Stored", {}); }, false));
    pumpPostedMessages();
    EXPECT_TRUE (shows ("Kestal says..."));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));

    // Closed and at once opened again from the other thread.
    ASSERT_TRUE (runOnAnotherThread ([this] { dialog->Close(); dialog->Open (2, "TIMEOUT", "", {}); }, false));
    pumpPostedMessages();
    EXPECT_TRUE (shows ("TIMEOUT"));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));

    // Opened from the other thread while hidden.
    dialog->Close();
    ASSERT_TRUE (runOnAnotherThread ([this] { dialog->Open (0, "DISCONNECTION", "", {}); }, false));
    pumpPostedMessages();
    EXPECT_TRUE (shows ("DISCONNECTION"));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
}

TEST_F (DialogThreads, LaterCallsWinWhateverThreadMadeThem)
{
    enum class Kind { openHere, openElsewhere, closeHere, closeElsewhere, clickOk };
    struct Step { Kind kind; const char* title; };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        const char* expectShown;              // nullptr: hidden
        std::vector<juce::String> expectCalled;  // titles whose callback ran
    };

    const Case cases[] = {
        { "another thread opens, then the message thread closes",
          { { Kind::openElsewhere, "A" }, { Kind::closeHere, "" } }, nullptr, {} },
        { "another thread opens, then the message thread opens",
          { { Kind::openElsewhere, "A" }, { Kind::openHere, "B" } }, "B", {} },
        { "two openings from another thread",
          { { Kind::openElsewhere, "A" }, { Kind::openElsewhere, "B" } }, "B", {} },
        { "another thread opens and closes",
          { { Kind::openElsewhere, "A" }, { Kind::closeElsewhere, "" } }, nullptr, {} },
        { "the message thread opens, another thread closes",
          { { Kind::openHere, "A" }, { Kind::closeElsewhere, "" } }, nullptr, {} },
        { "the message thread closes, another thread opens",
          { { Kind::openHere, "A" }, { Kind::closeHere, "" }, { Kind::openElsewhere, "B" } }, "B", {} },
        // The user answers what is on screen; an opening still on its way is not undone by it.
        { "the user confirms while an opening is on its way",
          { { Kind::openHere, "A" }, { Kind::openElsewhere, "B" }, { Kind::clickOk, "" } }, "B", { "A" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dialog->Close();
        pumpPostedMessages();

        std::vector<juce::String> called;
        const auto callbackFor = [&called] (juce::String title)
        {
            return [&called, title] (bool) { called.push_back (title); };
        };

        for (const auto& step : c.steps)
        {
            switch (step.kind)
            {
                case Kind::openHere:
                    dialog->Open (3, step.title, "", callbackFor (step.title));
                    break;
                case Kind::openElsewhere:
                    ASSERT_TRUE (runOnAnotherThread ([&] { dialog->Open (3, step.title, "", callbackFor (step.title)); }, true));
                    break;
                case Kind::closeHere:
                    dialog->Close();
                    break;
                case Kind::closeElsewhere:
                    ASSERT_TRUE (runOnAnotherThread ([&] { dialog->Close(); }, true));
                    break;
                case Kind::clickOk:
                    click ("OK");
                    break;
            }
        }

        pumpPostedMessages();

        if (c.expectShown == nullptr)
        {
            EXPECT_FALSE (dialog->isVisible());
            EXPECT_FALSE (dialog->isCurrentlyModal (false));
        }
        else
        {
            EXPECT_TRUE (shows (c.expectShown));
            EXPECT_TRUE (dialog->isCurrentlyModal (false));
        }

        EXPECT_EQ (called, c.expectCalled);
    }
}

TEST_F (DialogThreads, CallHandedOverToADeletedDialogDoesNothing)
{
    ASSERT_TRUE (runOnAnotherThread ([this] { dialog->Open (0, "Late", "", {}); }, true));
    dialog.reset();
    pumpPostedMessages(); // the handed-over call runs and finds the dialog gone
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST_F (DialogThreads, ManyThreadsOpeningAndClosingLeaveAConsistentDialog)
{
    constexpr int threadCount = 4;
    constexpr int callsPerThread = 200;
    std::atomic<int> running { threadCount };
    std::vector<std::thread> threads;

    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back ([this, t, &running]
        {
            std::mt19937 random ((unsigned) t);
            for (int i = 0; i < callsPerThread; ++i)
            {
                if (random() % 3 == 0)
                    dialog->Close();
                else
                    dialog->Open ((int) (random() % 5), "Thread " + juce::String (t), juce::String (i), [] (bool) {});
            }
            --running;
        });
    }

    // The message thread keeps working on the dialog meanwhile.
    for (int i = 0; running.load() > 0; ++i)
    {
        if (i % 4 == 0)
            dialog->Open (3, "Message thread", "", {});
        pumpFor (1);
        EXPECT_TRUE (! dialog->isVisible() || dialog->isCurrentlyModal (false));
    }

    for (auto& thread : threads)
        thread.join();

    pumpPostedMessages();
    EXPECT_EQ (dialog->isVisible(), dialog->isCurrentlyModal (false));

    ASSERT_TRUE (runOnAnotherThread ([this] { dialog->Open (2, "Final", "", {}); }, true));
    pumpPostedMessages();
    EXPECT_TRUE (shows ("Final"));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
}
