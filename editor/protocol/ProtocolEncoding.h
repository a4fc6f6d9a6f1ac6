#pragma once

#include "editor/protocol/ModuleCommand.h"

#include <juce_core/juce_core.h>

#include <string>

// The number and text encodings shared by the module's requests and replies.
namespace ProtocolEncoding
{
    // Every byte inside a system-exclusive frame must stay below 0x80.
    constexpr bool isDataByte (int value) noexcept   { return value >= 0 && value <= ModuleProtocol::maxDataByte; }
    constexpr bool is14Bit (int value) noexcept      { return value >= 0 && value <= ModuleProtocol::max14Bit; }

    // 14-bit numbers travel as two 7-bit bytes, high part first.
    constexpr juce::uint8 high7 (int value) noexcept { return (juce::uint8) ((value >> 7) & 0x7f); }
    constexpr juce::uint8 low7 (int value) noexcept  { return (juce::uint8) (value & 0x7f); }
    constexpr int decode14 (juce::uint8 high, juce::uint8 low) noexcept { return high * 128 + low; }

    // Text goes to the module as the low 8 bits of each character. A character whose low
    // bits could not travel inside a frame (0x80 and above) or would end the text early
    // (00) is sent as '?'.
    constexpr juce::uint8 textByteFor (juce::juce_wchar character) noexcept
    {
        const auto low = (int) (character & 0xff);
        return (low == 0 || low > 0x7f) ? (juce::uint8) '?' : (juce::uint8) low;
    }

    // Hands each byte the module receives for the text, in order, to `add`: what a frame
    // carries and what the editor shows as stored come from this one walk.
    template <typename AddByte>
    void forEachTextByte (const juce::String& text, AddByte&& add)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            add (textByteFor (p.getAndAdvance()));
    }

    // The text as the module receives and stores it: each character as its byte. Made as
    // bytes and turned into a string once; appending to a string measures it every time.
    inline juce::String textAsSent (const juce::String& text)
    {
        std::string sent;
        sent.reserve ((size_t) text.length());
        forEachTextByte (text, [&sent] (juce::uint8 byte) { sent += (char) byte; });
        // Every byte is below 0x80: the string is ASCII.
        return juce::String (sent.data(), sent.size());
    }
}
