#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// How far the clock the pointer events are stamped on runs ahead of a monotonic clock, learned
// from the events as they are handled. An event is handled no earlier than it was made, so its
// stamp less the monotonic time of its handling is never more than that offset: the largest of
// these comes closest, short of it by the wait of the most promptly handled event.
class EventClockOffset
{
public:
    // A value this far below the largest seen is no wait for the message thread: the events'
    // clock itself went back (the window system's 32-bit time wrapped, or its clock was set).
    static constexpr juce::int64 setBackMs = 60000;

    // An event stamped eventMs, handled at monotonicMs.
    void learn (juce::int64 eventMs, juce::int64 monotonicMs) noexcept
    {
        const auto value = eventMs - monotonicMs;
        if (! largest.has_value() || value > *largest || value < *largest - setBackMs)
            largest = value;
    }

    // The offset, or `prior` while no event was handled.
    juce::int64 orPrior (juce::int64 prior) const noexcept  { return largest.value_or (prior); }

private:
    std::optional<juce::int64> largest;
};

// The clock JUCE stamps pointer events on, related to a monotonic one. On Linux a stamp is the
// X server's time plus an offset fixed when the run's first pointer event was handled, so every
// stamp of a run is late against Time::currentTimeMillis() by as long as that event waited
// (seconds, on a busy start). Times to compare with stamps are kept on the monotonic clock
// (the wall clock may be set meanwhile) and turned into the events' time by the offset learned
// from every press, release and wheel move that a window of the desktop handles; before the
// first, the events' clock is taken for the wall clock, as JUCE's first stamp is.
// Message thread only.
class EventClock : private juce::MouseListener
{
public:
    EventClock();
    ~EventClock() override;

    static juce::int64 monotonicNowMs();

    juce::int64 toEventTime (juce::int64 monotonicMs) const  { return monotonicMs + offset(); }
    juce::int64 toMonotonic (juce::int64 eventMs) const      { return eventMs - offset(); }
    juce::int64 nowOnEventClock() const                      { return toEventTime (monotonicNowMs()); }

    // An event the window system handed over, handled now.
    void learn (const juce::MouseEvent& e);

    // Events sent again by the editor itself, with stamps of its choosing, teach nothing.
    struct NotLearning
    {
        explicit NotLearning (EventClock& c) : clock (c), before (c.learning) { clock.learning = false; }
        ~NotLearning() { clock.learning = before; }
        EventClock& clock;
        const bool before;
        JUCE_DECLARE_NON_COPYABLE (NotLearning)
    };

private:
    juce::int64 offset() const;

    // Only these come from the window system alone: JUCE makes moves and drags of its own,
    // stamped on the wall clock, when what lies under the pointer changes.
    void mouseDown (const juce::MouseEvent& e) override                                { learn (e); }
    void mouseUp (const juce::MouseEvent& e) override                                  { learn (e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override { learn (e); }

    EventClockOffset learned;
    bool learning = true;

    JUCE_DECLARE_NON_COPYABLE (EventClock)
};
