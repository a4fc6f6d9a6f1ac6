/*
 * Checks that the parser cuts a raw MIDI byte stream, fed in any chunks, into whole messages.
 * Covered are running status, real-time bytes inside other messages, SysEx spread over reads, a
 * SysEx cut off by a new status, and stray data or undefined bytes that yield nothing. An
 * oversized SysEx is dropped without losing what follows it.
 */
#include "editor/midi/MidiByteStreamParser.h"

#include <gtest/gtest.h>

namespace
{
    // Feeds the stream in the chunks that '|' separates and lists what came out.
    juce::String parse (const juce::String& stream)
    {
        MidiByteStreamParser parser;
        juce::StringArray messages;
        // Each chunk is one feed call, so the parser must keep its partial state between calls:
        // "90 | 3C | 40" is three feeds and one message.
        for (const auto& chunk : juce::StringArray::fromTokens (stream, "|", {}))
        {
            juce::MemoryBlock bytes;
            bytes.loadFromHexString (chunk);
            parser.feed (static_cast<const juce::uint8*> (bytes.getData()), bytes.getSize(), [&] (const juce::MidiMessage& m) {
                // Each message becomes uppercase hex without separators, for example "903C40".
                messages.add (juce::String::toHexString (m.getRawData(), m.getRawDataSize(), 0).toUpperCase());
            });
        }
        return messages.joinIntoString (", ");
    }
}

TEST (MidiByteStreamParser, CutsAStreamIntoMessages)
{
    const struct { const char* what; const char* stream; const char* messages; } cases[] = {
        { "channel messages",           "90 3C 40 80 3C 00",             "90 3C 40, 80 3C 00" },
        { "running status",             "90 3C 40 3E 40 40 00",          "90 3C 40, 90 3E 40, 90 40 00" },
        { "one data byte messages",     "C0 05 06 D0 7F",                "C0 05, C0 06, D0 7F" },
        { "message split across reads", "90 | 3C | 40",                  "90 3C 40" },
        { "SysEx split across reads",   "F0 75 26 | 10 00 | 00 F7",      "F0 75 26 10 00 00 F7" },
        { "SysEx one byte at a time",   "F0|75|26|10|21|05|00|F7",       "F0 75 26 10 21 05 00 F7" },
        { "real time inside SysEx",     "F0 75 F8 26 FE 10 | FE 00 00 F7", "F8, FE, FE, F0 75 26 10 00 00 F7" },
        { "real time inside a note",    "90 3C F8 40 FE 3E | FA 40",     "F8, 90 3C 40, FE, FA, 90 3E 40" },
        { "SysEx cut by a status",      "F0 01 02 90 3C 40",             "90 3C 40" },
        { "SysEx cut by another SysEx", "F0 01 F0 02 F7",                "F0 02 F7" },
        { "empty SysEx",                "F0 F7",                         "F0 F7" },
        { "data without a status",      "3C 40 90",                      "" },
        { "common message ends running status", "90 3C 40 F1 05 3E 40", "90 3C 40, F1 05" },
        { "song position",              "F2 01 02 F6",                   "F2 01 02, F6" },
        { "stray and undefined bytes",  "F7 F4 F5 F9 FD 05",             "" },
        { "All Notes Off after SysEx",  "F0 00 F7 B0 7B 00",             "F0 00 F7, B0 7B 00" },
    };

    // The expected text loses its spaces and regains them after commas to match parse(): "90 3C
    // 40, 80 3C 00" becomes "903C40, 803C00".
    for (const auto& c : cases)
        EXPECT_EQ (parse (c.stream), juce::String (c.messages).removeCharacters (" ").replace (",", ", ")) << c.what;
}

TEST (MidiByteStreamParser, DropsAnOversizedSysExAndCarriesOn)
{
    MidiByteStreamParser parser;
    std::vector<juce::uint8> stream { 0xf0 };
    // The body runs ten bytes past the limit; the expected sizes are 1 for the FE after the F7 and
    // 3 for F0 02 F7, so the oversized SysEx itself yields nothing.
    stream.insert (stream.end(), MidiByteStreamParser::maxSysExSize + 10, 0x01);
    stream.insert (stream.end(), { 0xf7, 0xfe, 0xf0, 0x02, 0xf7 });

    std::vector<int> sizes;
    parser.feed (stream.data(), stream.size(), [&] (const juce::MidiMessage& m) { sizes.push_back (m.getRawDataSize()); });
    EXPECT_EQ (sizes, (std::vector<int> { 1, 3 }));
}
