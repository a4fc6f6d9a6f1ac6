#include "app/QuitSignals.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <csignal>

// Each signal by which a session or a terminal ends a program is one quit request on the
// message thread, not the end of the process.
TEST (QuitSignals, eachQuitSignalIsAQuitRequestOnTheMessageThreadAndLaterOnesAreAbsorbed)
{
    {
        int requests = 0;
        QuitSignals signals ([&requests]
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            ++requests;
        });

        for (const int quitSignal : { SIGTERM, SIGHUP, SIGINT })
        {
            SCOPED_TRACE (quitSignal);
            const int before = requests;
            ASSERT_EQ (::raise (quitSignal), 0);
            EXPECT_TRUE (pumpUntil ([&] { return requests > before; }));
            EXPECT_EQ (requests, before + 1);
        }
    }

    // Once the quit runs (the loop no longer watched), a further signal must not cut it short.
    for (const int quitSignal : { SIGTERM, SIGHUP, SIGINT })
        ASSERT_EQ (::raise (quitSignal), 0);
    pumpPostedMessages();
}
