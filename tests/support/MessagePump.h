#pragma once

#include "tests/support/GivenUpWait.h"

#include <juce_events/juce_events.h>

#include <memory>

// Runs the message loop of the calling (message) thread.

// How long a test waits for a state before it fails: only a failing test waits it out, and a
// sanitizer build on a busy two-core machine takes many times an idle one's time.
constexpr int stateDeadlineMs = 60000;
// How long a test waits for a start: a window made and shown, and the editor's automatic
// connection. The wait is the machine's (a sanitizer build on a busy machine), not the editor's.
constexpr int startDeadlineMs = 180000;

// Until the condition holds; false when it does not within the time, after printing where
// this process's threads and the other sides stood (GivenUpWait).
template <typename Condition>
bool pumpUntil (Condition&& condition, int timeoutMs = stateDeadlineMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
        {
            GivenUpWait::tellWhy();
            return false;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

// Until every message posted before the call (async calls, async updates, command messages)
// has been handled: the loop handles posted messages in the order they were posted.
inline bool pumpPostedMessages (int timeoutMs = stateDeadlineMs)
{
    const auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return pumpUntil ([&handled] { return *handled; }, timeoutMs);
}

// Until a delayed call of `delayMs`, made now, has run. JUCE runs delayed calls and timers in
// the order in which they come due, so by then every delayed call made earlier with the same
// or a shorter delay has run too: the way to let a pending delayed step have its turn.
inline bool pumpPastDelay (int delayMs, int timeoutMs = stateDeadlineMs)
{
    const auto ran = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (delayMs, [ran] { *ran = true; });
    return pumpUntil ([&ran] { return *ran; }, juce::jmax (0, delayMs) + timeoutMs);
}

// For the given time; short pumps stay short. Only for letting things run: a test asserts
// states it waited for with the helpers above, never what a fixed time should have brought.
inline void pumpFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    for (auto now = juce::Time::getMillisecondCounter(); now < end; now = juce::Time::getMillisecondCounter())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmin (5, (int) (end - now)));
}
