// Test entry point for tests that build components: the tests run inside a
// JUCEApplication, on the message thread, so they may pump the loop, enter modal
// states and open windows on a (virtual) display.
#include "tests/support/FatalFailureEndsTheTest.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class TestRunnerApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "KestalTests"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        // Run straight from here, not from a posted message: JUCE's Linux loop can miss
        // the quit message when it arrives in a callback that has pumped the loop itself.
        setApplicationReturnValue (RUN_ALL_TESTS());
        quit();
    }

    void shutdown() override {}
};

juce::JUCEApplicationBase* createTestRunner() { return new TestRunnerApplication(); }
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    FatalFailureEndsTheTest::install();
    juce::JUCEApplicationBase::createInstance = &createTestRunner;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
