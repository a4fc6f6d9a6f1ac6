/*
 * Drives HtmlSubsetRenderer with random fragments and with hand-picked byte sequences, then checks
 * invariants rather than exact output. The insert position must equal the length of all text
 * written, every run must be non-empty with a finite font height, and every link range must lie
 * inside that text. The random rounds use a fixed seed, so a failing round repeats on every run.
 */
#include "tests/widgets/html/RecordingRunOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Pieces that make the renderer change state, mixed with plain characters.
const char* const pieces[] = {
    "<", ">", "&", ";", "#", "/", "\"", "'", "=", " ", "\n", "\r", "\r\n", "\t", "x", "R", "9",
    "br", "br ", "p", "a ", "href=", "/a", "b", "/b", "i", "/i", "u", "/u", "li", "/ul", "h2", "/h2",
    "font ", "size=", "color=", "face=", "/font", "span ", "style=", "font-size:", "px", "color:",
    "/span", "pre", "/pre", "nbsp", "amp", "#65", "#0", "#55296", "#1114112", "99999999999999999999",
    "\xc3\xa9", "\xf0\x9f\x8e\xb9",
};

juce::String randomFragment (juce::Random& random)
{
    // nextInt returns 0 to n - 1, so a fragment holds 0 to 24 pieces, and an empty fragment is
    // possible.
    constexpr int maxPieces = 24;
    juce::String fragment;
    const auto count = random.nextInt (maxPieces + 1);

    for (int i = 0; i < count; ++i)
        fragment += juce::String::fromUTF8 (pieces[random.nextInt ((int) std::size (pieces))]);

    return fragment;
}

TEST (HtmlRendererRobustness, RandomFragmentsKeepPositionsAndLinksConsistent)
{
    constexpr int rounds = 5000;
    // A fixed seed gives the same 5000 pairs of fragments on every run, so a failure named in the
    // trace can be replayed.
    constexpr juce::int64 seed = 0x4b657374616cLL;
    juce::Random random (seed);

    for (int round = 0; round < rounds; ++round)
    {
        RecordingRunOutput output;
        HtmlSubsetRenderer renderer (output);

        // Two calls, so state carried from one call into the next is exercised too.
        const auto first = randomFragment (random);
        const auto second = randomFragment (random);
        renderer.appendHtml (first);
        renderer.appendHtml (second);

        // The trace joins both fragments with "|" so the point where the second call began can be
        // seen.
        SCOPED_TRACE ("round " + std::to_string (round) + ": " + (first + "|" + second).toStdString());

        const auto length = output.text().length();
        ASSERT_EQ (renderer.getInsertPosition(), length);

        for (const auto& run : output.runs)
        {
            ASSERT_TRUE (run.text.isNotEmpty());
            ASSERT_TRUE (std::isfinite (run.font.getHeight()));
        }

        for (const auto& link : renderer.getLinks())
        {
            ASSERT_GE (link.range.getStart(), 0);
            ASSERT_LE (link.range.getEnd(), length);
        }
    }
}

TEST (HtmlRendererRobustness, TextEndsAtADecodedZeroCharacter)
{
    // An overlong UTF-8 NUL (C0 80) passes the framework's UTF-8 check and decodes to a zero
    // character behind a non-zero byte; the first row is the input the fuzzer found.
    struct Row { std::vector<unsigned char> bytes; const char* rendered; };
    // Each row gives the bytes and the text expected before the decoded zero. In the last row, "x"
    // is written in bold, and the zero stops the page before "</b>y".
    const Row rows[] = {
        { { 0xC0, 0x80, 0xC0, 0xB6, 0xC0, 0xB6, 0xC0, 0xB6 }, "" },
        { { 'a', 'b', 0xC0, 0x80, 'c', 'd' }, "ab" },
        { { '<', 'b', '>', 'x', 0xC0, 0x80, '<', '/', 'b', '>', 'y' }, "x" },
    };

    for (const auto& row : rows)
    {
        const auto* bytes = reinterpret_cast<const char*> (row.bytes.data());
        const auto size = (int) row.bytes.size();
        // The ASSERT proves that the input reaches the renderer as valid UTF-8 rather than being
        // turned away earlier.
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (bytes, size));

        RecordingRunOutput output;
        HtmlSubsetRenderer renderer (output);
        renderer.appendHtml (juce::String::fromUTF8 (bytes, size));

        EXPECT_EQ (output.text(), juce::String (row.rendered)) << row.rendered;
        EXPECT_EQ (renderer.getInsertPosition(), output.text().length()) << row.rendered;
        for (const auto& run : output.runs)
            EXPECT_TRUE (run.text.isNotEmpty()) << row.rendered;
    }
}
} // namespace
