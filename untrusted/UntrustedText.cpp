/*
 * Decides whether outside bytes are strict UTF-8 and turns them into a juce::String either way.
 * isStrictUtf8 decodes each sequence in full and rejects overlong forms, surrogates and code
 * points past U+10FFFF. untrustedTextOf calls it first: bytes that pass are decoded as UTF-8, and
 * any others are re-encoded one byte per Latin-1 character before JUCE reads them.
 */
#include "untrusted/UntrustedText.h"

bool isStrictUtf8 (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra;
        juce::uint32 codePoint, lowest;
        if ((lead & 0xe0) == 0xc0)       { extra = 1; codePoint = lead & 0x1fu; lowest = 0x80; }
        else if ((lead & 0xf0) == 0xe0)  { extra = 2; codePoint = lead & 0x0fu; lowest = 0x800; }
        else if ((lead & 0xf8) == 0xf0)  { extra = 3; codePoint = lead & 0x07u; lowest = 0x10000; }
        else                             return false;

        // Fewer than `extra` bytes left after the lead means the sequence is cut off at the end.
        if (size - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + k];
            if ((next & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        // C0 80 decodes to 0, below lowest 0x80, so the overlong form fails; ED A0 80 decodes to
        // U+D800, a surrogate.
        if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

juce::String untrustedTextOf (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (isStrictUtf8 (data, size))
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) size);

    // Each byte as the character of that code (Latin-1), written out as UTF-8 in one pass
    // and made a string once: appending characters one at a time measures the string anew
    // on every append.
    std::string utf8;
    // No byte grows to more than two UTF-8 bytes, so one reservation covers the whole output.
    utf8.reserve (size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = bytes[i];
        if (byte == 0)
            continue;
        if (byte < 0x80)
        {
            utf8 += (char) byte;
            continue;
        }
        // A byte from 0x80 up becomes two bytes: 0xE9 gives C3 A9.
        utf8 += (char) (0xc0 | (byte >> 6));
        utf8 += (char) (0x80 | (byte & 0x3f));
    }
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}
