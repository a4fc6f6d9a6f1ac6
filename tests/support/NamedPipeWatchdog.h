#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe at a path, for code that must never wait on one. Should a reader still wait
// on it after the deadline (the fault under test), it is opened from the writing side and
// closed again, as often as a reader waits, so that each reader gets an end of file and the
// test goes on to fail instead of hanging.
class NamedPipeWatchdog
{
public:
    explicit NamedPipeWatchdog (const juce::File& p, int deadlineMs = 20000) : path (p.getFullPathName().toStdString())
    {
        made = ::mkfifo (path.c_str(), 0600) == 0;
        if (made)
            watcher = std::thread ([this, deadlineMs] { watch (deadlineMs); });
    }

    ~NamedPipeWatchdog()
    {
        finished.signal();
        if (watcher.joinable())
            watcher.join();
    }

    bool wasMade() const { return made; }
    // Whether a reader had to be released: it waited on the pipe past the deadline.
    bool releasedAReader() const { return released; }

private:
    void watch (int deadlineMs)
    {
        constexpr int pollMs = 100;
        for (int waitMs = deadlineMs; ! finished.wait (waitMs); waitMs = pollMs)
        {
            // Opens a pipe only while a reader has it open (or waits to); whatever else may
            // stand at the path by then is left as it is.
            const int writer = ::open (path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0)
                continue;
            struct stat status {};
            if (::fstat (writer, &status) == 0 && S_ISFIFO (status.st_mode))
                released = true;
            ::close (writer);
        }
    }

    const std::string path;
    bool made = false;
    std::atomic<bool> released { false };
    juce::WaitableEvent finished;
    std::thread watcher;
};
