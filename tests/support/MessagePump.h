#pragma once

#include <juce_events/juce_events.h>

// Runs the message loop of the calling (message) thread.

// Until the condition holds; false when it does not within the time.
template <typename Condition>
bool pumpUntil (Condition&& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

// For the given time; short pumps stay short.
inline void pumpFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    for (auto now = juce::Time::getMillisecondCounter(); now < end; now = juce::Time::getMillisecondCounter())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmin (5, (int) (end - now)));
}
