// Benchmark entry point for benchmarks without a window: the calling thread becomes the
// message thread, as code that hands work to the message thread expects one.
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    juce::MessageManager::getInstance();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::MessageManager::deleteInstance();
    return 0;
}
