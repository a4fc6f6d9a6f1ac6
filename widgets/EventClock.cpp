/*
 * Listens to every component's mouse events for its lifetime, so each press, release and wheel
 * move teaches the offset unless a NotLearning guard is alive.
 */
#include "widgets/EventClock.h"

#include <chrono>

EventClock::EventClock()
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

EventClock::~EventClock()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

juce::int64 EventClock::monotonicNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}

void EventClock::learn (const juce::MouseEvent& e)
{
    if (learning)
        learned.learn (e.eventTime.toMilliseconds(), monotonicNowMs());
}

juce::int64 EventClock::offset() const
{
    // Before any event: the wall clock less monotonic time.
    return learned.orPrior (juce::Time::currentTimeMillis() - monotonicNowMs());
}
