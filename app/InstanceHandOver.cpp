#include "app/InstanceHandOver.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

#include "app/HandOverFiles.h"
#include "app/StartRequest.h"
#include "widgets/CallbackCopy.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace
{
    // The running editor may be between taking the lock and opening its pipe, or between
    // closing it and releasing the lock as it ends: a later start tries again for this long
    // before it gives up.
    constexpr int reachDeadlineMs = 2000;
    constexpr int retryIntervalMs = 20;
    constexpr int stopTimeoutMs = 2000;
    constexpr int failedReadPauseMs = 100;
    constexpr int maxWaitingStarts = 256;
    constexpr size_t maxNameBytes = 24; // a process ID, '-' and a count

    // The pipes of the listening instances, for clearFromAnyThread.
    class ListeningPipes
    {
    public:
        static void add (const juce::File& pipe)
        {
            auto& p = get();
            const std::lock_guard<std::mutex> held (p.lock);
            p.paths.insert (pathOf (pipe));
        }

        static void remove (const juce::File& pipe)
        {
            auto& p = get();
            const std::lock_guard<std::mutex> held (p.lock);
            p.paths.erase (pathOf (pipe));
        }

        static void unlinkAll()
        {
            auto& p = get();
            const std::lock_guard<std::mutex> held (p.lock);
            for (const auto& path : p.paths)
                ::unlink (path.c_str());
        }

    private:
        static std::string pathOf (const juce::File& pipe)  { return pipe.getFullPathName().toStdString(); }

        // Never destroyed: a lost display may end the process from another thread while the
        // exit destroys what is static.
        static ListeningPipes& get()
        {
            static auto* const pipes = new ListeningPipes();
            return *pipes;
        }

        std::mutex lock;
        std::set<std::string> paths;
    };
}

InstanceHandOver::InstanceHandOver (const juce::File& folderToUse, std::ostream& reportTo)
    : juce::Thread ("Instance hand-over"), folder (folderToUse), report (reportTo)
{
}

InstanceHandOver::~InstanceHandOver()
{
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        const char wake = '\n';
        HandOverFiles::writeWhole (pipeHandle, &wake, 1);
        stopThread (stopTimeoutMs);
    }
    cancelPendingUpdate();

    // Closing the pipe tells the starts still waiting for an answer that this editor ends.
    if (pipeHandle >= 0)
    {
        ListeningPipes::remove (pipeFile());
        ::unlink (pipeFile().getFullPathName().toRawUTF8());
        ::close (pipeHandle);
    }

    // Released last, once nothing of this instance's is left for the next start to trip over.
    if (lockHandle >= 0)
        ::close (lockHandle);
}

juce::File InstanceHandOver::userFolder (const juce::String& applicationName)
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (juce::File::isAbsolutePath (runtime))
        return juce::File (runtime).getChildFile (applicationName);

    return juce::File ("/tmp").getChildFile (applicationName + "-" + juce::String ((juce::int64) ::geteuid()));
}

void InstanceHandOver::clearFromAnyThread()
{
    ListeningPipes::unlinkAll();
}

juce::File InstanceHandOver::lockFile() const  { return folder.getChildFile ("lock"); }
juce::File InstanceHandOver::pipeFile() const  { return folder.getChildFile ("another-start"); }

void InstanceHandOver::reportCheckOff (const juce::File& file, const juce::String& what)
{
    report << "Single-instance check off: " << file.getFullPathName() << " " << what << std::endl;
}

InstanceHandOver::Outcome InstanceHandOver::claimOrHandOver()
{
    if (const auto what = HandOverFiles::checkPrivateFolder (folder); what.isNotEmpty())
    {
        reportCheckOff (folder, what);
        return Outcome::runsTheEditor;
    }

    if (const auto what = HandOverFiles::openLockFile (lockFile(), lockHandle); what.isNotEmpty())
    {
        reportCheckOff (lockFile(), what);
        return Outcome::runsTheEditor;
    }

    // Killed starts cannot remove their answer pipes themselves.
    StartRequest::removeThoseOfEndedStarts (folder);

    using Clock = StartRequest::Clock;
    std::unique_ptr<StartRequest> request;
    Clock::time_point giveUpAt;
    auto reachDeadline = Clock::now() + std::chrono::milliseconds (reachDeadlineMs);

    for (;;)
    {
        switch (tryLock())
        {
            case Lock::taken:         listen(); return Outcome::runsTheEditor;
            case Lock::unusable:      return Outcome::runsTheEditor;
            case Lock::heldByAnother: break;
        }

        if (request == nullptr)
        {
            request = std::make_unique<StartRequest> (folder);
            giveUpAt = Clock::now() + std::chrono::milliseconds (answerBoundMs);
        }

        switch (request->sendAndWait (pipeFile(), giveUpAt))
        {
            case StartRequest::Result::answered:
                return Outcome::handedOver;

            case StartRequest::Result::listenerGone:
                reachDeadline = std::min (Clock::now() + std::chrono::milliseconds (reachDeadlineMs), giveUpAt);
                continue;

            case StartRequest::Result::unanswered:
                report << "Another editor runs but does not answer (none in " << answerBoundMs / 1000
                       << " s): it may be stopped or hung" << std::endl;
                return Outcome::notHandedOver;

            case StartRequest::Result::notSent:
                break;
        }

        if (Clock::now() >= reachDeadline)
        {
            report << "Another editor runs but cannot be told of this start: " << request->getProblem() << std::endl;
            return Outcome::notHandedOver;
        }

        juce::Thread::sleep (retryIntervalMs);
    }
}

InstanceHandOver::Lock InstanceHandOver::tryLock()
{
    // The system releases the lock when its holder ends, a crash included.
    if (::flock (lockHandle, LOCK_EX | LOCK_NB) == 0)
        return Lock::taken;

    if (errno == EWOULDBLOCK)
        return Lock::heldByAnother;

    reportCheckOff (lockFile(), "cannot be locked: " + HandOverFiles::systemError());
    return Lock::unusable;
}

void InstanceHandOver::listen()
{
    // Whatever stands at the pipe's name (one a crashed editor left, or anything else) is
    // replaced: this editor reads only a pipe it made itself.
    if (const auto what = HandOverFiles::makePipeAnew (pipeFile(), pipeHandle); what.isNotEmpty())
    {
        report << "Later starts cannot reach this editor: " << pipeFile().getFullPathName() << " " << what << std::endl;
        return;
    }

    ListeningPipes::add (pipeFile());

    if (! startThread())
        report << "Later starts cannot reach this editor: no thread reads " << pipeFile().getFullPathName() << std::endl;
}

void InstanceHandOver::run()
{
    // Each request is a line with the name of the answer pipe; anything else is skipped.
    std::string name;
    bool lineIsValid = true;
    char received[256];

    while (! threadShouldExit())
    {
        pollfd watched { pipeHandle, POLLIN, 0 };
        const auto polled = ::poll (&watched, 1, -1);
        const auto got = polled > 0 ? ::read (pipeHandle, received, sizeof (received)) : 0;

        if (threadShouldExit())
            break;

        if (got <= 0)
        {
            if ((polled < 0 && errno != EINTR) || (got < 0 && errno != EAGAIN && errno != EINTR))
                wait (failedReadPauseMs); // a failing pipe must not spin
            continue;
        }

        bool heard = false;
        for (ssize_t i = 0; i < got; ++i)
        {
            const auto c = received[i];
            if (c != '\n')
            {
                lineIsValid = lineIsValid && ((c >= '0' && c <= '9') || c == '-') && name.size() < maxNameBytes;
                if (lineIsValid)
                    name += c;
                continue;
            }

            if (lineIsValid && ! name.empty())
            {
                const std::lock_guard<std::mutex> held (waitingLock);
                if (waitingStarts.size() < maxWaitingStarts)
                {
                    waitingStarts.add (juce::String (name));
                    heard = true;
                }
            }
            name.clear();
            lineIsValid = true;
        }

        if (heard)
            triggerAsyncUpdate();
    }
}

void InstanceHandOver::handleAsyncUpdate()
{
    // The starts stay unanswered: each waits for this editor's end and then runs the editor.
    if (callCopyOf (isGoingAway))
        return;

    answerWaitingStarts();

    if (announcing)
        return;

    const juce::WeakReference<InstanceHandOver> alive (this);
    announcing = true;
    callCopyOf (onAnotherStart);

    if (alive != nullptr)
        announcing = false;
}

void InstanceHandOver::answerWaitingStarts()
{
    juce::StringArray names;
    {
        const std::lock_guard<std::mutex> held (waitingLock);
        names.swapWith (waitingStarts);
    }

    // A start that has ended meanwhile left no pipe, or one no one reads.
    for (const auto& name : names)
        HandOverFiles::writeByteIntoPipe (StartRequest::answerPipe (folder, name));
}

#endif
