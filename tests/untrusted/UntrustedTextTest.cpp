/*
 * Table-driven check of untrustedTextOf: bytes forming strict UTF-8 decode to their code points,
 * while input that breaks strict UTF-8 anywhere becomes one character per byte, each byte's value
 * taken as its code point.
 */
#include "untrusted/UntrustedText.h"

#include <gtest/gtest.h>

TEST (UntrustedText, StrictUtf8IsDecodedAndAnythingElseReadOneCharacterPerByte)
{
    // Builds expected text from code points, so rows above ASCII don't depend on how the source
    // file's literals are encoded.
    const auto chars = [] (std::initializer_list<juce::juce_wchar> codePoints)
    {
        juce::String s;
        for (auto c : codePoints)
            s += juce::String::charToString (c);
        return s;
    };

    // Each rejected row expects its bytes back as characters, so 'a', 0xc3 yields U+0061 U+00C3,
    // with the valid 'a' read the same way.
    const struct
    {
        const char* what;
        std::vector<juce::uint8> bytes;
        juce::String text;
    } rows[] = {
        { "ASCII", { 'O', 'k' }, "Ok" },
        { "UTF-8", { 0xc3, 0xa9, 0xf0, 0x9f, 0x8e, 0xb9 }, chars ({ 0xe9, 0x1f3b9 }) },
        { "Latin-1", { 'c', 'a', 'f', 0xe9 }, chars ({ 'c', 'a', 'f', 0xe9 }) },
        { "an overlong slash", { 0xc0, 0xaf }, chars ({ 0xc0, 0xaf }) },
        { "an overlong three-byte form", { 0xe0, 0x80, 0xbc }, chars ({ 0xe0, 0x80, 0xbc }) },
        { "a surrogate", { 0xed, 0xa0, 0x80 }, chars ({ 0xed, 0xa0, 0x80 }) },
        { "above U+10FFFF", { 0xf4, 0x90, 0x80, 0x80 }, chars ({ 0xf4, 0x90, 0x80, 0x80 }) },
        { "cut short", { 'a', 0xc3 }, chars ({ 'a', 0xc3 }) },
    };

    for (const auto& row : rows)
    {
        const auto text = untrustedTextOf (row.bytes.data(), row.bytes.size());
        EXPECT_EQ (text, row.text) << row.what;
        // Copied by its characters, as JUCE copies strings, it stays the same text.
        EXPECT_EQ (juce::String (text.getCharPointer()), row.text) << row.what;
    }
}
