#include "editor/LoadingProgressDialog.h"
#include "tests/support/Display.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    struct ProgressWindow : ::testing::Test
    {
        void SetUp() override
        {
            if (! testsupport::hasDisplay())
                GTEST_SKIP() << "no display";
        }

        bool isShown()
        {
            auto* window = dialog.getAlertWindow();
            return dialog.isThreadRunning() && window->isVisible() && window->isCurrentlyModal (false);
        }

        bool hasClosed()
        {
            return ! dialog.isThreadRunning() && ! dialog.getAlertWindow()->isVisible();
        }

        LoadingProgressDialog dialog;
    };
}

TEST_F (ProgressWindow, AnyValueNotBelowOneEndsTheJobAndClosesTheWindow)
{
    for (const double end : { 1.0, 1.5, std::numeric_limits<double>::infinity(), std::nan ("") })
    {
        SCOPED_TRACE (end);
        const auto job = dialog.beginJob ("Downloading Preset Names...");
        EXPECT_TRUE (isShown());
        EXPECT_DOUBLE_EQ (dialog.sharedProgress.load(), 0.0);

        dialog.setJobProgress (job, 0.999);
        EXPECT_TRUE (dialog.isJobRunning());
        dialog.setJobProgress (job, end);
        EXPECT_FALSE (dialog.isJobRunning());
        ASSERT_TRUE (pumpUntil ([this] { return hasClosed(); }));
    }
}

// A job's end stays an end: a lower value from it afterwards (a read started by another
// path reporting late) neither reopens nor keeps the window.
TEST_F (ProgressWindow, TheEndIsLatchedForTheJob)
{
    const auto job = dialog.beginJob ("Refreshing Preset Parameters...");
    dialog.endJob (job);
    dialog.setJobProgress (job, 0.25);
    dialog.setJobStatus (job, "late");
    EXPECT_FALSE (dialog.isJobRunning());
    EXPECT_DOUBLE_EQ (dialog.sharedProgress.load(), 1.0);
    ASSERT_TRUE (pumpUntil ([this] { return hasClosed(); }));

    dialog.setJobProgress (job, 0.5);
    EXPECT_TRUE (hasClosed());
    dialog.setJobProgress (ProgressSink::noJob, 0.5);
    EXPECT_DOUBLE_EQ (dialog.sharedProgress.load(), 1.0);
}

// A job that starts while another still runs takes the window over: the earlier job's end
// no longer closes it, its own end does.
TEST_F (ProgressWindow, ALaterJobTakesTheRunningWindowOver)
{
    const auto first = dialog.beginJob ("Downloading Preset Names...");
    const auto second = dialog.beginJob ("Setting Midi Map...");
    EXPECT_NE (first, second);
    EXPECT_TRUE (isShown());

    dialog.setJobProgress (second, 0.5);
    dialog.endJob (first);
    EXPECT_TRUE (dialog.isJobRunning());
    EXPECT_DOUBLE_EQ (dialog.sharedProgress.load(), 0.5);
    pumpFor (300); // several rounds of the window's timer, which closes it once its thread ends
    EXPECT_TRUE (isShown());

    dialog.endJob (second);
    ASSERT_TRUE (pumpUntil ([this] { return hasClosed(); }));
}

// A job that starts just as the last one ended, before the window's timer has hidden it,
// gets a window of its own that stays until it ends.
TEST_F (ProgressWindow, AJobStartedAsTheLastEndedKeepsItsWindow)
{
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        const auto first = dialog.beginJob ("Downloading Preset Names...");
        dialog.endJob (first);
        if (round > 0)
        {
            ASSERT_TRUE (pumpUntil ([this] { return ! dialog.isThreadRunning(); }));
        }

        const auto second = dialog.beginJob ("Downloading Preset Names...");
        EXPECT_TRUE (isShown());
        pumpFor (300);
        EXPECT_TRUE (isShown());
        dialog.endJob (second);
        ASSERT_TRUE (pumpUntil ([this] { return hasClosed(); }));
    }
}
