/*
 * Decodes a reply body. Bytes that pass the strict UTF-8 check go to JUCE's UTF-8 reader, and any
 * other body maps each byte to the code point of the same value.
 */
#include "exchange/service/ReplyText.h"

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
        // The lead byte gives the number of continuation bytes and the smallest code point that
        // length may encode; e.g. 0xC0 0x80 decodes to 0, below 0x80, and is refused as overlong.
        if ((lead & 0xe0) == 0xc0)       { extra = 1; codePoint = lead & 0x1fu; lowest = 0x80; }
        else if ((lead & 0xf0) == 0xe0)  { extra = 2; codePoint = lead & 0x0fu; lowest = 0x800; }
        else if ((lead & 0xf8) == 0xf0)  { extra = 3; codePoint = lead & 0x07u; lowest = 0x10000; }
        else                             return false;

        // size - i counts the lead byte as well, so a value equal to extra means the sequence is
        // one byte short.
        if (size - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + k];
            if ((next & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        // Refuses code points that are overlong, above U+10FFFF or UTF-16 surrogates.
        if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

juce::String replyTextOf (const void* data, size_t size)
{
    const auto* chars = static_cast<const char*> (data);
    if (isStrictUtf8 (data, size))
        return juce::String::fromUTF8 (chars, (int) size);

    juce::String text;
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) chars[i]);
    return text;
}
