#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// JUCE quits by itself on SIGINT only, and only on Linux; other platforms tell the
// application to quit through their own events.
#if JUCE_LINUX || JUCE_BSD
 #define KESTAL_OWN_QUIT_SIGNALS 1
#else
 #define KESTAL_OWN_QUIT_SIGNALS 0
#endif

#if KESTAL_OWN_QUIT_SIGNALS

// Turns SIGINT, SIGTERM (a session's logout) and SIGHUP (a closed terminal) into the editor's
// own quit on the message thread, so that a quit by signal saves and closes what a closed
// window does. The handler only writes a byte into a pipe that the message loop watches.
//
// The handlers stay for the rest of the process, also once this object is gone: a further
// signal during the quit is absorbed, so that it cannot cut the saving short. Only SIGKILL
// ends an editor whose quit hangs.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitRequest);
    ~QuitSignals();

    // True from the moment a quit signal arrived, before the message thread has taken it up:
    // the editor is going away even while its message thread is busy. Any thread.
    static bool hasArrived() noexcept;

private:
    void handleSignalsReceived();

    std::function<void()> onQuit;
    bool watching = false;

    JUCE_DECLARE_NON_COPYABLE (QuitSignals)
};

#endif
