// Benchmark entry point for benchmarks that build components or open windows: they run
// inside a JUCEApplication, which survives the X errors of a virtual display.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
class BenchmarkRunnerApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "KestalBenchmarks"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override           { return true; }

    void initialise (const juce::String&) override
    {
        // Without one, windows and the OpenGL context cannot be made: say so rather than crash.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            std::cerr << "This benchmark needs a display: run it on the desktop or under "
                         "xvfb-run -a -s \"-screen 0 1920x1080x24\"." << std::endl;
            setApplicationReturnValue (1);
            quit();
            return;
        }

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        quit();
    }

    void shutdown() override {}
};

juce::JUCEApplicationBase* createBenchmarkRunner() { return new BenchmarkRunnerApplication(); }
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::JUCEApplicationBase::createInstance = &createBenchmarkRunner;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
