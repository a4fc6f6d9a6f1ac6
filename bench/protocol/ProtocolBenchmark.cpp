// Cost of building and decoding module frames, per frame.
#include "editor/midi/MidiByteStreamParser.h"
#include "editor/protocol/ModuleReply.h"
#include "editor/protocol/ModuleRequest.h"

#include <benchmark/benchmark.h>

namespace
{
    // Parses the space-separated hex text into a memory block, then builds one MIDI message from
    // all of the block's bytes.
    juce::MidiMessage frameFromHex (const char* hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return juce::MidiMessage (block.getData(), (int) block.getSize());
    }

    // The frames are built once, when the program starts, so the decode benchmarks time only
    // accepting and decoding a frame, not reading hex text.
    const auto paramSpecFrame = frameFromHex (
        "F0 75 26 10 45 00 02 2C 00 71 74 39 5F 75 70 64 00 71 74 39 5F 70 30 30 00 55 70 70 65 72 20 31 36 00 08 08 0C 38 00 F7");
    const auto presetNameFrame = frameFromHex ("F0 75 26 10 23 05 00 4A 00 61 00 7A 00 7A 00 20 00 4F 00 72 00 67 00 61 00 6E 0A F7");
    const auto valueReportFrame = frameFromHex ("F0 75 26 10 47 40 01 01 00 36 34 25 00 F7");
    const auto soundEntryFrame = frameFromHex ("F0 75 26 10 33 00 03 00 01 48 00 53 74 72 69 6E 67 73 20 57 61 72 6D 00 F7");
}

static void BM_BuildParamValue (benchmark::State& state)
{
    int index = 0;
    for (auto _ : state)
    {
        // The value is the low 7 bits of the index: for example, index 200 gives 200 & 0x7f = 72,
        // so values and indices change together from one iteration to the next.
        auto frame = ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, index, index & 0x7f);
        benchmark::DoNotOptimize (frame);
        // The mask keeps the index in 0..16383 and wraps it from 16383 back to 0.
        index = (index + 1) & 0x3fff;
    }
    // Reports one item per iteration, so the result reads as frames built per second.
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_BuildParamValue);

static void BM_BuildGetParamSpec (benchmark::State& state)
{
    int position = 0;
    for (auto _ : state)
    {
        auto frame = ModuleRequest::GetParamSpec (position);
        benchmark::DoNotOptimize (frame);
        position = (position + 1) & 0x3fff;
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_BuildGetParamSpec);

static void BM_BuildStorePreset (benchmark::State& state)
{
    const juce::String name ("Jazz Organ"), description ("Upper manual with percussion and slow rotor");
    for (auto _ : state)
    {
        // The slot and strings are the same in every iteration, so this measures the cost of
        // building the frame, strings included.
        auto frame = ModuleRequest::StorePreset (5, name, description);
        benchmark::DoNotOptimize (frame);
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_BuildStorePreset);

template <typename Reply>
static void decodeBenchmark (benchmark::State& state, const juce::MidiMessage& message)
{
    for (auto _ : state)
    {
        // Accepting is timed together with decoding. The result is dereferenced without a check,
        // so each constant frame passed in must be one that accept takes.
        auto frame = ModuleFrame::accept (message);
        auto reply = Reply::decode (*frame);
        benchmark::DoNotOptimize (reply);
    }
    state.SetItemsProcessed (state.iterations());
}

// Each wrapper pairs one reply type with the constant frame of that kind.
static void BM_DecodeParamSpec (benchmark::State& s)        { decodeBenchmark<ModuleReply::ParamSpec> (s, paramSpecFrame); }
static void BM_DecodePresetName (benchmark::State& s)       { decodeBenchmark<ModuleReply::PresetName> (s, presetNameFrame); }
static void BM_DecodeParamValueReport (benchmark::State& s) { decodeBenchmark<ModuleReply::ParamValueReport> (s, valueReportFrame); }
static void BM_DecodeSoundEntry (benchmark::State& s)       { decodeBenchmark<ModuleReply::SoundEntry> (s, soundEntryFrame); }
BENCHMARK (BM_DecodeParamSpec);
BENCHMARK (BM_DecodePresetName);
BENCHMARK (BM_DecodeParamValueReport);
BENCHMARK (BM_DecodeSoundEntry);

// The virtual cable's side: raw bytes of ParamSpec frames, cut into messages.
static void BM_ParseByteStreamParamSpec (benchmark::State& state)
{
    // 64 copies of the ParamSpec frame are joined into one buffer, and the whole buffer is fed
    // once per iteration.
    constexpr int framesPerChunk = 64;
    std::vector<juce::uint8> stream;
    for (int i = 0; i < framesPerChunk; ++i)
        stream.insert (stream.end(), paramSpecFrame.getRawData(), paramSpecFrame.getRawData() + paramSpecFrame.getRawDataSize());

    MidiByteStreamParser parser;
    int frames = 0;
    // The handler counts the messages the parser completes, across all iterations.
    const MidiByteStreamParser::MessageHandler count = [&] (const juce::MidiMessage&) { ++frames; };
    for (auto _ : state)
        parser.feed (stream.data(), stream.size(), count);

    // Keeps the counter, and so the handler's work, from being optimised away.
    benchmark::DoNotOptimize (frames);
    // Counts 64 frames per iteration: for example, 1000 iterations report 64000 items.
    state.SetItemsProcessed (state.iterations() * framesPerChunk);
}
BENCHMARK (BM_ParseByteStreamParamSpec);

BENCHMARK_MAIN();
