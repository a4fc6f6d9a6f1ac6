/*
 * Checks that VirtualMidiEntries::parse reads semicolon-separated name=path pairs in order,
 * trimming spaces, dropping empty or incomplete items and splitting only at the first '='.
 */
#include "editor/midi/VirtualMidiEntries.h"

#include <gtest/gtest.h>

TEST (VirtualMidiEntries, ParsesNamePathPairs)
{
    const struct { const char* text; std::vector<VirtualMidiEntry> entries; } cases[] = {
        { "",                               {} },
        { "Vyn KESTAL=/tmp/k.sock",         { { "Vyn KESTAL", "/tmp/k.sock" } } },
        { "A=/a;B=/b",                      { { "A", "/a" }, { "B", "/b" } } },
        { ";;A=/a;;",                       { { "A", "/a" } } },
        { "A=/x=y",                         { { "A", "/x=y" } } },
        { " Vyn KESTAL = /tmp/k.sock ",     { { "Vyn KESTAL", "/tmp/k.sock" } } },
        { "no separator;=/no-name;NoPath=", {} },
    };

    for (const auto& c : cases)
    {
        const auto parsed = VirtualMidiEntries::parse (c.text);
        // Copied into a vector so the whole result compares against the expected list; the text
        // labels any failing case.
        EXPECT_EQ (std::vector<VirtualMidiEntry> (parsed.begin(), parsed.end()), c.entries) << c.text;
    }
}
