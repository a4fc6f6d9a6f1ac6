#pragma once

#include "untrusted/UntrustedXml.h"

#include <benchmark/benchmark.h>

// Reads the text once per iteration, by the reader of outside XML or, for comparison, by
// JUCE's parser, and counts the bytes read.
inline void readXmlEachIteration (benchmark::State& state, const juce::String& text, bool byJuce)
{
    for (auto _ : state)
    {
        if (byJuce)
            benchmark::DoNotOptimize (juce::XmlDocument::parse (text));
        else
            benchmark::DoNotOptimize (parseUntrustedXml (text));
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}
