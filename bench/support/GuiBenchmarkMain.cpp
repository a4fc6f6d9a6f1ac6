// Benchmark entry point for benchmarks that build components or open windows: they run
// inside a JUCEApplication, which survives the X errors of a virtual display.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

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
