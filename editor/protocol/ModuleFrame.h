#pragma once

#include "editor/protocol/ModuleCommand.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>

// A received system-exclusive message that passed the protocol's acceptance test: its
// command byte and a view of its data bytes (everything between the command and the
// message's last byte). The view does not own the bytes: it lives no longer than the message.
class ModuleFrame
{
public:
    // Accepted when at least five bytes lie between F0 and the last byte (header, command
    // and one data byte) and the header is the module's.
    static std::optional<ModuleFrame> accept (const juce::uint8* message, int size) noexcept;
    static std::optional<ModuleFrame> accept (const juce::MidiMessage& message) noexcept;

    juce::uint8 getCommand() const noexcept       { return command; }
    int getDataSize() const noexcept              { return dataSize; }

    // Data byte Dn; callers check the size first.
    juce::uint8 operator[] (int n) const noexcept { jassert (n >= 0 && n < dataSize); return data[n]; }

    // A 14-bit number from Dn (high) and Dn+1 (low).
    int number14At (int n) const noexcept;

    // One-byte-per-character text from Dn up to the first 00 or through the last data byte.
    // `next` is where the following field starts (past the 00, or the data size).
    struct Text
    {
        juce::String text;
        int next = 0;
    };
    Text textAt (int n) const;

    // Two-byte characters from D1 on; the count is the last data byte. Only the characters
    // that lie before the last data byte are decoded.
    juce::String wideText() const;

private:
    ModuleFrame (juce::uint8 commandByte, const juce::uint8* dataBytes, int size) noexcept
        : command (commandByte), data (dataBytes), dataSize (size) {}

    juce::uint8 command = 0;
    const juce::uint8* data = nullptr;
    int dataSize = 0;
};
