#include "app/InstanceHandOver.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

static void PrintTo (InstanceHandOver::Outcome outcome, std::ostream* out)
{
    switch (outcome)
    {
        case InstanceHandOver::Outcome::runsTheEditor: *out << "runsTheEditor"; break;
        case InstanceHandOver::Outcome::handedOver:    *out << "handedOver";    break;
        case InstanceHandOver::Outcome::notHandedOver: *out << "notHandedOver"; break;
    }
}

namespace
{
    using Outcome = InstanceHandOver::Outcome;

    // A runtime folder of the test's own, made as a session makes it (owner only).
    struct RuntimeFolder
    {
        RuntimeFolder()  { root.createDirectory(); ::chmod (root.getFullPathName().toRawUTF8(), 0700); }
        ~RuntimeFolder() { root.deleteRecursively(); }

        juce::File pipe() const  { return folder.getChildFile ("another-start"); }
        juce::File lock() const  { return folder.getChildFile ("lock"); }

        const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getNonexistentChildFile ("kestal-runtime", {}, false);
        const juce::File folder = root.getChildFile ("KestalEditor");
    };

    void makePrivateFolder (const juce::File& folder)
    {
        ASSERT_EQ (::mkdir (folder.getFullPathName().toRawUTF8(), 0700), 0);
    }

    bool isPipe (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
    }

    // A later start's claim runs in a process of its own, so here on a thread of its own while
    // the test's thread runs the message loop of the editor that runs already.
    std::future<Outcome> claimElsewhere (InstanceHandOver& start)
    {
        return std::async (std::launch::async, [&start] { return start.claimOrHandOver(); });
    }

    bool isReady (const std::future<Outcome>& claim)
    {
        return claim.wait_for (std::chrono::seconds (0)) == std::future_status::ready;
    }

    bool standsAt (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0;
    }

    int answerPipesIn (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories, false, "answer-*").size();
    }

    // The ID of a process that has ended: until the system gives it to another, nothing runs
    // under it.
    pid_t endedProcess()
    {
        const auto pid = ::fork();
        if (pid == 0)
            ::_exit (0);
        ::waitpid (pid, nullptr, 0);
        return pid;
    }

    bool pumpUntilDone (const std::future<Outcome>& claim)
    {
        return pumpUntil ([&claim] { return isReady (claim); });
    }

    // The running editor of most cases: it counts the alerts it would show.
    struct RunningEditor
    {
        explicit RunningEditor (const juce::File& folder) : handOver (folder, report)
        {
            handOver.onAnotherStart = [this]
            {
                EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
                ++alerts;
            };
        }

        std::ostringstream report;
        InstanceHandOver handOver;
        int alerts = 0;
    };

    // A later start, answered by the editor that runs with `folder` and whose loop the test runs.
    void expectHandedOver (const juce::File& folder)
    {
        std::ostringstream report;
        InstanceHandOver later (folder, report);
        auto claim = claimElsewhere (later);
        ASSERT_TRUE (pumpUntilDone (claim));
        EXPECT_EQ (claim.get(), Outcome::handedOver);
        EXPECT_EQ (report.str(), "");
    }
}

// In one process, as in two: the lock is taken per opening of its file.
TEST (InstanceHandOver, aLaterStartEndsOnceTheRunningEditorAnsweredAndTheStartAfterItsEndRunsTheEditor)
{
    RuntimeFolder runtime;

    {
        RunningEditor running (runtime.folder);
        ASSERT_EQ (running.handOver.claimOrHandOver(), Outcome::runsTheEditor);
        EXPECT_TRUE (isPipe (runtime.pipe()));

        expectHandedOver (runtime.folder);
        EXPECT_EQ (running.alerts, 1);
        EXPECT_EQ (running.report.str(), "");
    }

    // Ended cleanly: the next start finds the lock free, and no answer pipe is left behind.
    InstanceHandOver next (runtime.folder);
    EXPECT_EQ (next.claimOrHandOver(), Outcome::runsTheEditor);
    EXPECT_EQ (runtime.folder.findChildFiles (juce::File::findFilesAndDirectories, false, "answer-*").size(), 0);
}

// The alert is modal: a start made while it shows is answered from inside it and taken as the
// same one, not kept waiting until the user closes it.
TEST (InstanceHandOver, aStartWhileTheAlertShowsIsAnsweredAndShowsNoSecondAlert)
{
    RuntimeFolder runtime;
    RunningEditor running (runtime.folder);
    ASSERT_EQ (running.handOver.claimOrHandOver(), Outcome::runsTheEditor);

    running.handOver.onAnotherStart = [&]
    {
        ++running.alerts;
        expectHandedOver (runtime.folder);
    };
    expectHandedOver (runtime.folder);
    EXPECT_EQ (running.alerts, 1);
}

// An editor that is quitting shows no alert: a start made meanwhile is not answered, waits for
// that editor's end and then becomes the editor that later starts reach.
TEST (InstanceHandOver, aStartWhileTheEditorGoesAwayWaitsForItsEndAndThenRunsTheEditor)
{
    RuntimeFolder runtime;
    auto running = std::make_unique<RunningEditor> (runtime.folder);
    ASSERT_EQ (running->handOver.claimOrHandOver(), Outcome::runsTheEditor);

    int asked = 0;
    running->handOver.isGoingAway = [&asked] { ++asked; return true; };

    std::ostringstream report;
    InstanceHandOver later (runtime.folder, report);
    auto claim = claimElsewhere (later);
    ASSERT_TRUE (pumpUntil ([&asked] { return asked == 1; }));
    EXPECT_EQ (running->alerts, 0);

    running.reset();
    ASSERT_EQ (claim.wait_for (std::chrono::seconds (10)), std::future_status::ready);
    EXPECT_EQ (claim.get(), Outcome::runsTheEditor);
    EXPECT_EQ (report.str(), "");

    int alerts = 0;
    later.onAnotherStart = [&alerts] { ++alerts; };
    std::ostringstream afterReport;
    InstanceHandOver after (runtime.folder, afterReport);
    auto afterClaim = claimElsewhere (after);
    ASSERT_TRUE (pumpUntilDone (afterClaim));
    EXPECT_EQ (afterClaim.get(), Outcome::handedOver);
    EXPECT_EQ (alerts, 1);
}

// A check that cannot be used is off, says so in one line, and leaves every start to run.
TEST (InstanceHandOver, aCheckThatCannotBeUsedSaysSoAndLetsEveryStartRun)
{
    struct Case
    {
        const char* what;
        std::function<juce::File (const RuntimeFolder&)> prepare; // gives the folder to use
        std::function<juce::String (const juce::File& folder)> line;
    };

    std::vector<Case> cases {
        { "a folder others may enter",
          [] (const RuntimeFolder& r) { ::mkdir (r.folder.getFullPathName().toRawUTF8(), 0755); return r.folder; },
          [] (const juce::File& f) { return f.getFullPathName() + " may be entered by other users"; } },
        { "a folder that is a link",
          [] (const RuntimeFolder& r)
          {
              makePrivateFolder (r.root.getChildFile ("elsewhere"));
              r.root.getChildFile ("elsewhere").createSymbolicLink (r.folder, true);
              return r.folder;
          },
          [] (const juce::File& f) { return f.getFullPathName() + " is a link"; } },
        { "a runtime folder in which nothing can be made",
          [] (const RuntimeFolder& r)
          {
              r.root.getChildFile ("not-a-folder").replaceWithText ("x");
              return r.root.getChildFile ("not-a-folder").getChildFile ("KestalEditor");
          },
          [] (const juce::File& f) { return f.getFullPathName() + " cannot be made: Not a directory"; } },
        { "a lock that is a link",
          [] (const RuntimeFolder& r)
          {
              makePrivateFolder (r.folder);
              r.root.getChildFile ("target").replaceWithText ("kept");
              r.root.getChildFile ("target").createSymbolicLink (r.lock(), true);
              return r.folder;
          },
          [] (const juce::File& f) { return f.getChildFile ("lock").getFullPathName() + " is a link"; } },
        { "a lock that is a folder",
          [] (const RuntimeFolder& r) { makePrivateFolder (r.folder); r.lock().createDirectory(); return r.folder; },
          [] (const juce::File& f) { return f.getChildFile ("lock").getFullPathName() + " cannot be opened: Is a directory"; } },
    };

    // The superuser may write anywhere.
    if (::geteuid() != 0)
        cases.push_back ({ "a folder that is not writable",
                           [] (const RuntimeFolder& r) { ::mkdir (r.folder.getFullPathName().toRawUTF8(), 0500); return r.folder; },
                           [] (const juce::File& f) { return f.getFullPathName() + " is not writable"; } });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RuntimeFolder runtime;
        const auto folder = c.prepare (runtime);
        const auto expected = "Single-instance check off: " + c.line (folder) + "\n";

        std::ostringstream firstReport, secondReport;
        InstanceHandOver first (folder, firstReport), second (folder, secondReport);
        EXPECT_EQ (first.claimOrHandOver(), Outcome::runsTheEditor);
        EXPECT_EQ (second.claimOrHandOver(), Outcome::runsTheEditor);
        EXPECT_EQ (firstReport.str(), expected.toStdString());
        EXPECT_EQ (secondReport.str(), expected.toStdString());
        EXPECT_FALSE (isPipe (folder.getChildFile ("another-start")));
        if (runtime.root.getChildFile ("target").exists())
        {
            EXPECT_EQ (runtime.root.getChildFile ("target").loadFileAsString(), "kept");
        }
    }
}

// The editor that holds the lock reads only a pipe it made itself: whatever stood at the pipe's
// name is replaced (a link's target is left as it was), and a later start reaches it.
TEST (InstanceHandOver, thePipeIsMadeAnewWhateverStoodAtItsName)
{
    const std::pair<const char*, std::function<void (const RuntimeFolder&)>> cases[] {
        { "a pipe a crashed editor left", [] (const RuntimeFolder& r) { ::mkfifo (r.pipe().getFullPathName().toRawUTF8(), 0600); } },
        { "a regular file",               [] (const RuntimeFolder& r) { r.pipe().replaceWithText ("x"); } },
        { "a link to a file",             [] (const RuntimeFolder& r)
                                          {
                                              r.root.getChildFile ("target").replaceWithText ("kept");
                                              r.root.getChildFile ("target").createSymbolicLink (r.pipe(), true);
                                          } },
        { "an empty folder",              [] (const RuntimeFolder& r) { r.pipe().createDirectory(); } },
    };

    for (const auto& [what, prepare] : cases)
    {
        SCOPED_TRACE (what);
        RuntimeFolder runtime;
        makePrivateFolder (runtime.folder);
        prepare (runtime);

        RunningEditor running (runtime.folder);
        ASSERT_EQ (running.handOver.claimOrHandOver(), Outcome::runsTheEditor);
        EXPECT_EQ (running.report.str(), "");
        EXPECT_TRUE (isPipe (runtime.pipe()));
        if (runtime.root.getChildFile ("target").exists())
        {
            EXPECT_EQ (runtime.root.getChildFile ("target").loadFileAsString(), "kept");
        }

        expectHandedOver (runtime.folder);
        EXPECT_EQ (running.alerts, 1);
    }
}

// What cannot be replaced is said by both: the editor runs, and a later start that cannot reach
// it says so and ends.
TEST (InstanceHandOver, aPipeThatCannotBeMadeIsSaidByTheRunningEditorAndByTheLaterStart)
{
    RuntimeFolder runtime;
    makePrivateFolder (runtime.folder);
    ASSERT_TRUE (runtime.pipe().createDirectory());
    ASSERT_TRUE (runtime.pipe().getChildFile ("inside").replaceWithText ("x"));
    const auto pipePath = runtime.pipe().getFullPathName();

    RunningEditor running (runtime.folder);
    ASSERT_EQ (running.handOver.claimOrHandOver(), Outcome::runsTheEditor);
    EXPECT_EQ (running.report.str(), "Later starts cannot reach this editor: " + pipePath + " cannot be replaced: Directory not empty\n");

    std::ostringstream report;
    InstanceHandOver later (runtime.folder, report);
    auto claim = claimElsewhere (later);
    ASSERT_TRUE (pumpUntilDone (claim));
    EXPECT_EQ (claim.get(), Outcome::notHandedOver);
    EXPECT_EQ (report.str(), "Another editor runs but cannot be told of this start: " + pipePath + " cannot be opened: Is a directory\n");
    EXPECT_EQ (running.alerts, 0);
}

// A running editor that is stopped (or hung) takes the request into its pipe but never answers:
// the start gives up within the bound, says why and leaves no pipe of its own; the editor,
// running again, answers the next start.
TEST (InstanceHandOver, aStartThatGetsNoAnswerGivesUpWithinTheBoundAndTheEditorAnswersOnceItRunsAgain)
{
    RuntimeFolder runtime;
    auto running = std::make_unique<RunningEditor> (runtime.folder);
    ASSERT_EQ (running->handOver.claimOrHandOver(), Outcome::runsTheEditor);

    // The start says it waited 8 s: it ends within 10 s of its beginning, the rest being room
    // for a busy machine. The editor answers on its message thread, whose loop the test does
    // not run meanwhile.
    constexpr auto giveUpBound = std::chrono::seconds (10);
    std::ostringstream report;
    InstanceHandOver later (runtime.folder, report);
    auto claim = claimElsewhere (later);
    const auto gaveUp = claim.wait_for (giveUpBound) == std::future_status::ready;
    if (! gaveUp)
        running.reset(); // the start then takes the lock: the test fails rather than hangs
    ASSERT_TRUE (gaveUp) << "the start still waited for an answer after 10 s";
    EXPECT_EQ (claim.get(), Outcome::notHandedOver);
    EXPECT_EQ (report.str(), "Another editor runs but does not answer (none in 8 s): it may be stopped or hung\n");
    EXPECT_EQ (answerPipesIn (runtime.folder), 0);

    expectHandedOver (runtime.folder);
    EXPECT_GE (running->alerts, 1);
}

// A start that was killed while it waited leaves its answer pipe; the next start removes it,
// and only what is surely such a pipe: not one of a start that still runs, nor anything else.
TEST (InstanceHandOver, theNextStartRemovesTheAnswerPipesOfKilledStartsAndNothingElse)
{
    RuntimeFolder runtime;
    makePrivateFolder (runtime.folder);
    const auto ended = juce::String ((juce::int64) endedProcess());
    const auto running = juce::String ((juce::int64) ::getpid());
    const auto in = [&runtime] (const juce::String& name) { return runtime.folder.getChildFile (name); };
    const auto makePipe = [] (const juce::File& file) { ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); };
    const auto elsewhere = runtime.root.getChildFile ("elsewhere-" + ended + "-1");

    const std::vector<juce::File> removed { in ("answer-" + ended + "-1"), in ("answer-" + ended + "-12") };
    for (const auto& file : removed)
        makePipe (file);

    std::vector<juce::File> kept {
        in ("answer-" + running + "-1"),         // a start that runs, between its making and its opening
        in ("answer-" + ended + "-"),           // names no request makes
        in ("answer-" + ended),
        in ("answer--1"),
        in ("answer-" + ended + "-1x"),
        in ("answer-+" + ended + "-1"),
        in ("Answer-" + ended + "-2"),
    };
    for (const auto& file : kept)
        makePipe (file);

    makePipe (elsewhere);
    ASSERT_TRUE (elsewhere.createSymbolicLink (in ("answer-" + ended + "-2"), true)); // a link to a pipe
    ASSERT_TRUE (in ("answer-" + ended + "-3").replaceWithText ("x"));              // a file
    ASSERT_TRUE (in ("answer-" + ended + "-4").createDirectory());                  // a folder
    kept.push_back (in ("answer-" + ended + "-2"));
    kept.push_back (in ("answer-" + ended + "-3"));
    kept.push_back (in ("answer-" + ended + "-4"));
    kept.push_back (elsewhere);

    InstanceHandOver next (runtime.folder);
    ASSERT_EQ (next.claimOrHandOver(), Outcome::runsTheEditor);

    for (const auto& file : removed)
        EXPECT_FALSE (standsAt (file)) << file.getFileName();
    for (const auto& file : kept)
        EXPECT_TRUE (standsAt (file)) << file.getFileName();
    EXPECT_TRUE (isPipe (elsewhere));
}
