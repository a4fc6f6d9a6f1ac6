/*
 * Reads the module's system-exclusive frames. accept checks the start byte and the three header
 * bytes, then builds a frame from the command byte and the data bytes up to the last byte. The
 * readers decode that data as a 14-bit number, a NUL-ended byte text, or a counted text of
 * two-byte characters.
 */
#include "editor/protocol/ModuleFrame.h"
#include "editor/protocol/ProtocolEncoding.h"

namespace
{
    constexpr int minimumBetweenStartAndLast = ModuleProtocol::headerSize + 2; // header, command, one data byte
    constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    bool isPrintableCodePoint (juce::juce_wchar c) noexcept
    {
        return c != 0 && ! (c >= 0xd800 && c <= 0xdfff);
    }

    juce::String stringFromCodePoints (const juce::juce_wchar* start, int count)
    {
        return juce::String (juce::CharPointer_UTF32 (start), juce::CharPointer_UTF32 (start + count));
    }
}

std::optional<ModuleFrame> ModuleFrame::accept (const juce::uint8* message, int size) noexcept
{
    // At least seven bytes: start, header, command, one data byte and the last byte, which the
    // data leaves out.
    if (message == nullptr || size - 2 < minimumBetweenStartAndLast || message[0] != ModuleProtocol::sysExStart)
        return std::nullopt;

    for (int i = 0; i < ModuleProtocol::headerSize; ++i)
        if (message[1 + i] != ModuleProtocol::header[i])
            return std::nullopt;

    const auto first = ModuleProtocol::firstDataPosition;
    // Example: a seven-byte message has its command at position 4 and one data byte at position 5.
    return ModuleFrame (message[first - 1], message + first, size - first - 1);
}

std::optional<ModuleFrame> ModuleFrame::accept (const juce::MidiMessage& message) noexcept
{
    return accept (message.getRawData(), message.getRawDataSize());
}

int ModuleFrame::number14At (int n) const noexcept
{
    jassert (n >= 0 && n + 1 < dataSize);
    return ProtocolEncoding::decode14 (data[n], data[n + 1]);
}

ModuleFrame::Text ModuleFrame::textAt (int n) const
{
    jassert (n >= 0);
    // Outside the data, the text is empty and the next position is the end, so a caller reading
    // fields in turn reads nothing more.
    if (n < 0 || n >= dataSize)
        return { {}, dataSize };

    int end = n;
    bool ascii = true;
    for (; end < dataSize && data[end] != 0; ++end)
        ascii = ascii && data[end] <= 0x7f;

    // Example: data 'A','B',0,'C' read from 0 gives "AB" and next 3; with no NUL, next is the end
    // of the data.
    const int next = end < dataSize ? end + 1 : dataSize;
    const int length = end - n;

    if (ascii)
        return { juce::String (reinterpret_cast<const char*> (data + n), (size_t) length), next };

    // Each byte is the character's code.
    juce::HeapBlock<juce::juce_wchar> codes ((size_t) length);
    for (int i = 0; i < length; ++i)
        codes[i] = data[n + i];
    return { stringFromCodePoints (codes.get(), length), next };
}

juce::String ModuleFrame::wideText() const
{
    if (dataSize < 1)
        return {};

    // The last data byte announces the count. Characters are byte pairs, high byte first, starting
    // after the first data byte, so at most (dataSize - 2) / 2 are present; six data bytes
    // announcing 3 read only 2.
    const int announced = data[dataSize - 1];
    const int present = juce::jmax (0, (dataSize - 2) / 2);
    const int count = juce::jmin (announced, present);

    // At least one slot, so a zero count still allocates.
    juce::HeapBlock<juce::juce_wchar> codes ((size_t) juce::jmax (1, count));
    int length = 0;
    for (int i = 0; i < count; ++i)
    {
        const auto code = (juce::juce_wchar) (data[1 + 2 * i] * 256 + data[2 + 2 * i]);
        if (code == 0)
            continue; // a string cannot hold NUL

        // Surrogate halves are not characters on their own and become U+FFFD.
        codes[length++] = isPrintableCodePoint (code) ? code : replacementCharacter;
    }
    return stringFromCodePoints (codes.get(), length);
}
