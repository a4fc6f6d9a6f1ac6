// Test entry point for tests that need no window: the calling thread becomes the
// message thread, so tests can post messages and pump the loop.
#include "tests/support/FatalFailureEndsTheTest.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    FatalFailureEndsTheTest::install();
    juce::MessageManager::getInstance();
    const int result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return result;
}
