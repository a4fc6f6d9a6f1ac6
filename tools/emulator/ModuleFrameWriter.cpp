/*
 * Builds the module's outgoing frames and takes apart the ones it receives. A ModuleFrameWriter
 * lays down the header and the 7-bit command, chained calls append data bytes, and finish() adds
 * F7 and moves the bytes out, so each writer gives one frame and is not reused after finish().
 * ReceivedRequest::parse checks the header and F7, keeps the bytes between them, and its accessors
 * read those data bytes back, with -1 standing for a frame too short.
 */
#include "tools/emulator/ModuleFrameWriter.h"

namespace
{
    constexpr juce::uint8 frameStart[] = { 0xf0, 0x75, 0x26, 0x10 };
    constexpr juce::uint8 frameEnd = 0xf7;
    constexpr int maxTextCount = 0x7f;

    juce::uint8 sevenBitCharacter (juce::juce_wchar c)
    {
        // NUL and every character from 0x80 up become '?', so each character fits in one 7-bit
        // byte.
        return (c > 0 && c < 0x80) ? (juce::uint8) c : (juce::uint8) '?';
    }
}

ModuleFrameWriter::ModuleFrameWriter (int command)
{
    bytes.assign (std::begin (frameStart), std::end (frameStart));
    bytes.push_back ((juce::uint8) (command & 0x7f));
}

ModuleFrameWriter& ModuleFrameWriter::byte (int value)
{
    jassert (value >= 0 && value <= 0x7f);
    bytes.push_back ((juce::uint8) juce::jlimit (0, 0x7f, value));
    return *this;
}

ModuleFrameWriter& ModuleFrameWriter::number14 (int value)
{
    jassert (value >= 0 && value <= 0x3fff);
    value = juce::jlimit (0, 0x3fff, value);
    // High seven bits first: 300 goes out as 02 2C (300 >> 7 = 2, 300 & 0x7f = 0x2C).
    bytes.push_back ((juce::uint8) (value >> 7));
    bytes.push_back ((juce::uint8) (value & 0x7f));
    return *this;
}

ModuleFrameWriter& ModuleFrameWriter::text (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        bytes.push_back (sevenBitCharacter (p.getAndAdvance()));
    bytes.push_back (0);
    return *this;
}

ModuleFrameWriter& ModuleFrameWriter::wideTextWithCount (const juce::String& text)
{
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && count < maxTextCount; ++count)
    {
        const auto c = p.getAndAdvance();
        // 'é' (0xE9) gives high 0, low 0xE9, which is above 0x7f, so it leaves as 00 3F; U+0100
        // gives 01 00 and travels as it is.
        const auto code = c <= 0x3fff ? (int) c : (int) '?';
        // Both halves must stay 7-bit: codes above 0x7f travel as high * 256 + low only
        // when the low half is below 0x80.
        const int high = code >> 8, low = code & 0xff;
        if (high > 0x7f || low > 0x7f)
        {
            bytes.push_back (0);
            bytes.push_back ('?');
        }
        else
        {
            bytes.push_back ((juce::uint8) high);
            bytes.push_back ((juce::uint8) low);
        }
    }
    // The loop stops at maxTextCount, so the count fits one 7-bit byte and any characters past 127
    // are dropped.
    bytes.push_back ((juce::uint8) count);
    return *this;
}

FrameBytes ModuleFrameWriter::finish()
{
    bytes.push_back (frameEnd);
    return std::move (bytes);
}

bool ReceivedRequest::parse (const FrameBytes& message, ReceivedRequest& request)
{
    const size_t headerAndCommand = std::size (frameStart) + 1;
    // Header, command and F7 make at least 6 bytes; a frame with no data bytes is still accepted.
    if (message.size() < headerAndCommand + 1 || message.back() != frameEnd)
        return false;
    if (! std::equal (std::begin (frameStart), std::end (frameStart), message.begin()))
        return false;

    request.command = message[std::size (frameStart)];
    request.data.assign (message.begin() + (long) headerAndCommand, message.end() - 1);
    return true;
}

int ReceivedRequest::number14At (int n) const
{
    const int high = byteAt (n), low = byteAt (n + 1);
    if (high < 0 || low < 0)
        return -1;
    // Reverses number14: 02 2C reads as 2 * 128 + 44 = 300.
    return high * 128 + low;
}

juce::String ReceivedRequest::textAt (int n, int& next) const
{
    juce::String text;
    int i = n;
    while (i < (int) data.size() && data[(size_t) i] != 0)
        text += (juce::juce_wchar) data[(size_t) i++];

    // A text the frame does not end with 00 is not complete.
    next = i < (int) data.size() ? i + 1 : -1;
    return text;
}
