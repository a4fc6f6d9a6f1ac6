/*
 * Turns SIGINT, SIGTERM and SIGHUP into a call on the message thread through a pipe: the handler
 * sets a flag and writes one byte, the event loop wakes on the read end, and handleSignalsReceived
 * drains the pipe and runs the stored callback. The pipe is made once per process and shared by
 * every instance.
 */
#include "app/QuitSignals.h"

#if KESTAL_OWN_QUIT_SIGNALS

#include "widgets/CallbackCopy.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    constexpr int quitSignals[] { SIGINT, SIGTERM, SIGHUP };

    // Made once and never closed: a handler may run at any moment until the process ends.
    // Atomics that never lock, which a handler may use.
    std::atomic<int> signalledRead { -1 }, signalledWrite { -1 };
    std::atomic<bool> arrived { false };
    static_assert (std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

    void noteQuitSignal (int)
    {
        // Set before the write, so hasArrived reports the signal even when the pipe is full or the
        // message thread is busy.
        arrived = true;
        // The interrupted code may be about to read errno, which write can change, so it is put
        // back afterwards.
        const auto savedError = errno;
        const char signalled = 1;
        // A full pipe already holds a quit request.
        [[maybe_unused]] const auto written = ::write (signalledWrite, &signalled, 1);
        errno = savedError;
    }

    bool makeSignalledPipe()
    {
        // The static makes one pipe per process, and a failure is kept too, so every later
        // construction fails the same way.
        static const bool made = []
        {
            int ends[2];
            if (::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
                return false;

            signalledRead = ends[0];
            signalledWrite = ends[1];
            return true;
        }();
        return made;
    }
}

QuitSignals::QuitSignals (std::function<void()> onQuitRequest)
    : onQuit (std::move (onQuitRequest))
{
    if (! makeSignalledPipe())
    {
        const auto line = "Quit signals not handled: no pipe: " + juce::String (std::strerror (errno)) + "\n";
        std::fputs (line.toRawUTF8(), stderr);
        return;
    }

    juce::LinuxEventLoop::registerFdCallback (signalledRead, [this] (int) { handleSignalsReceived(); });
    watching = true;

    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;

    for (const auto quitSignal : quitSignals)
        ::sigaction (quitSignal, &action, nullptr);
}

bool QuitSignals::hasArrived() noexcept
{
    return arrived;
}

QuitSignals::~QuitSignals()
{
    if (watching)
        juce::LinuxEventLoop::unregisterFdCallback (signalledRead);
}

void QuitSignals::handleSignalsReceived()
{
    char received[64];
    // Reads until the non-blocking pipe is empty, so several signals before a wake-up lead to one
    // callback.
    while (::read (signalledRead, received, sizeof (received)) > 0) {}

    callCopyOf (onQuit);
}

#endif
