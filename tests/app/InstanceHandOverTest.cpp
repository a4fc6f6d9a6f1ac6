#include "app/InstanceHandOver.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

static void PrintTo (InstanceHandOver::Outcome outcome, std::ostream* out)
{
    *out << (outcome == InstanceHandOver::Outcome::runsTheEditor ? "runsTheEditor" : "handedOver");
}

namespace
{
    using Outcome = InstanceHandOver::Outcome;

    // A runtime folder of the test's own, made as a session makes it (owner only).
    struct RuntimeFolder
    {
        RuntimeFolder()  { root.createDirectory(); ::chmod (root.getFullPathName().toRawUTF8(), 0700); }
        ~RuntimeFolder() { root.deleteRecursively(); }

        const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getNonexistentChildFile ("kestal-runtime", {}, false);
        const juce::File folder = root.getChildFile ("KestalEditor");
    };
}

// In one process, as in two: the lock is taken per opening of its file.
TEST (InstanceHandOver, aSecondStartIsHeardOnTheMessageThreadAndTheStartAfterTheEndRunsTheEditor)
{
    RuntimeFolder runtime;
    int heard = 0;

    {
        InstanceHandOver running (runtime.folder);
        running.onAnotherStart = [&heard]
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            ++heard;
        };
        ASSERT_EQ (running.claimOrHandOver(), Outcome::runsTheEditor);

        EXPECT_EQ (InstanceHandOver (runtime.folder).claimOrHandOver(), Outcome::handedOver);
        EXPECT_TRUE (pumpUntil ([&heard] { return heard == 1; }));
    }

    // Ended cleanly, with its reader running: the next start finds the lock free.
    InstanceHandOver next (runtime.folder);
    EXPECT_EQ (next.claimOrHandOver(), Outcome::runsTheEditor);
}

TEST (InstanceHandOver, aFolderOthersMayEnterIsNotUsed)
{
    RuntimeFolder runtime;
    runtime.folder.createDirectory();
    ::chmod (runtime.folder.getFullPathName().toRawUTF8(), 0755);

    InstanceHandOver first (runtime.folder), second (runtime.folder);
    EXPECT_EQ (first.claimOrHandOver(), Outcome::runsTheEditor);
    EXPECT_EQ (second.claimOrHandOver(), Outcome::runsTheEditor);
    EXPECT_EQ (runtime.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
