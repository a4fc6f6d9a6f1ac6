// Times what the message thread does with the largest hostile replies a web host may send
// (8 MiB): the text of a body that is not UTF-8, and file lists that nest deeply, carry a
// name of two million references or two million empty elements. A well-formed list from
// 100 KiB to 8 MiB, plain and with a control character in every name, is read by the reader
// of outside XML and by JUCE's parser, for the time per byte of each.
#include "bench/support/XmlReadTiming.h"
#include "untrusted/UntrustedText.h"
#include "exchange/service/FileList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
std::string repeated (const std::string& piece, int times)
{
    std::string text;
    text.reserve (piece.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

juce::String textOf (const std::string& bytes)
{
    return untrustedTextOf (bytes.data(), bytes.size());
}
} // namespace

static void BM_TextOfABodyThatIsNotUtf8 (benchmark::State& state)
{
    const auto body = "\xff" + repeated ("x", 3000000);
    for (auto _ : state)
        benchmark::DoNotOptimize (textOf (body));
}
BENCHMARK (BM_TextOfABodyThatIsNotUtf8)->Unit (benchmark::kMillisecond);

static void BM_FileList (benchmark::State& state, std::string body)
{
    const auto text = textOf (body);
    for (auto _ : state)
        benchmark::DoNotOptimize (parseFileList (text));
}
BENCHMARK_CAPTURE (BM_FileList, nested_400000_deep, "<FILELIST>" + repeated ("<a>", 400000))->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_FileList, name_of_2000000_references,
                   "<FILELIST><FILE ID=\"1\" FileName=\"" + repeated ("&lt;", 2000000) + "\"/></FILELIST>")
    ->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_FileList, two_million_elements, "<FILELIST>" + repeated ("<a/>", 2000000) + "</FILELIST>")
    ->Unit (benchmark::kMillisecond);

namespace
{
// A list of files as the service sends it, of about the given size; with control characters,
// each name holds one as the reference JUCE's writer writes.
std::string wellFormedList (size_t bytes, bool withControlCharacters = false)
{
    const std::string pad = withControlCharacters ? "Warm&#1;Pad " : "Warm Pad ";
    std::string text = "<FILELIST>";
    for (int id = 1; text.size() < bytes; ++id)
        text += "<FILE ID=\"" + std::to_string (id) + "\" FileName=\"" + pad + std::to_string (id)
              + "\" Description=\"A slow pad &amp; strings\" UserName=\"Ann\" Date=\"5/3/2024 10:11:12 AM\"/>";
    return text + "</FILELIST>";
}
} // namespace

static void BM_ReadWellFormedList (benchmark::State& state, bool byJuce)
{
    readXmlEachIteration (state, textOf (wellFormedList ((size_t) state.range (0))), byJuce);
}
BENCHMARK_CAPTURE (BM_ReadWellFormedList, untrusted_reader, false)
    ->Arg (100 << 10)->Arg (1 << 20)->Arg (8 << 20)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadWellFormedList, juce_parser, true)
    ->Arg (100 << 10)->Arg (1 << 20)->Arg (8 << 20)->Unit (benchmark::kMillisecond);

// The same list with a control character in every name: the reader's placeholders replace
// each reference before expat reads the text and are turned back in every name.
static void BM_ReadListWithControlCharacters (benchmark::State& state, bool byJuce)
{
    readXmlEachIteration (state, textOf (wellFormedList ((size_t) state.range (0), true)), byJuce);
}
BENCHMARK_CAPTURE (BM_ReadListWithControlCharacters, untrusted_reader, false)
    ->Arg (100 << 10)->Arg (1 << 20)->Arg (8 << 20)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadListWithControlCharacters, juce_parser, true)
    ->Arg (100 << 10)->Arg (1 << 20)->Arg (8 << 20)->Unit (benchmark::kMillisecond);
