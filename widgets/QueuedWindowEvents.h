#pragma once

#include <juce_events/juce_events.h>

// Hands JUCE the window system's events that it has read but left waiting. On Linux JUCE
// reads X's events when its connection turns readable; a round trip of its own (its tooltip
// asks where the pointer is ten times a second, painting waits for the server) reads the
// events that came meanwhile into Xlib's queue, and nothing wakes JUCE for them: a tap on a
// touchpad, with no move after it, would do nothing until the next event. So a short timer on
// the message thread looks at that queue and has JUCE handle what waits there. Elsewhere it
// finds nothing to do.
class QueuedWindowEvents : private juce::Timer
{
public:
    QueuedWindowEvents();
    ~QueuedWindowEvents() override;

    // Short beside the time a user notices, long beside the look itself (no read, no call).
    static constexpr int checkIntervalMs = 10;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (QueuedWindowEvents)
};
