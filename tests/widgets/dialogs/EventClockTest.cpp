#include "widgets/EventClock.h"

#include <gtest/gtest.h>

// The offset of the events' clock is learned from events as they are handled: each is handled
// no earlier than it was made, so the largest of their values comes closest; one far below
// means the events' clock itself went back.
TEST (EventClockOffset, ComesFromTheMostPromptlyHandledEventAndFollowsAClockSetBack)
{
    struct Event
    {
        juce::int64 stampMs, handledAtMs;
    };
    struct Case
    {
        const char* what;
        std::vector<Event> events;
        juce::int64 offset;
    };
    constexpr juce::int64 prior = 1'000'000, wrap = juce::int64 (1) << 32;
    const Case cases[] = {
        { "no event: the prior", {}, prior },
        { "one event", { { 5000, 1000 } }, 4000 },
        { "handled late, then promptly", { { 5000, 1900 }, { 6000, 2010 } }, 3990 },
        { "handled promptly, then late", { { 6000, 2010 }, { 7000, 5000 } }, 3990 },
        { "a minute late: still a late event", { { 6000, 2000 }, { 7000, 2000 + 1000 + EventClockOffset::setBackMs } }, 4000 },
        { "the window system's time wrapped", { { wrap + 100, 50 }, { 200, 160 } }, 40 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EventClockOffset offset;
        for (const auto& e : c.events)
            offset.learn (e.stampMs, e.handledAtMs);
        EXPECT_EQ (offset.orPrior (prior), c.offset);
    }
}
