#include "untrusted/CharacterPlaceholders.h"

#include <algorithm>
#include <cstring>

namespace
{
// The block U+10FF00 + index, index 0 to 63, is F4 8F BC (80 + index) in UTF-8. Its
// characters cannot stand in a name, so expat passes them only in values and text.
constexpr juce::uint8 blockLead[] = { 0xf4, 0x8f, 0xbc };
constexpr size_t placeholderBytes = 4;
constexpr juce::int64 firstOfBlock = 0x10ff00, lastOfBlock = 0x10ff3f;
// Placed before a character of the block that stands for itself.
constexpr int markIndex = 0;
// A control character's placeholder has its code as index; the two noncharacters take the
// last two.
constexpr juce::int64 nonCharacterFFFE = 0xfffe, nonCharacterFFFF = 0xffff;
constexpr int indexOfFFFE = 62, indexOfFFFF = 63;
// Above every character: a reference's digits are counted no further.
constexpr juce::int64 beyondUnicode = 0x110000;

bool isForbiddenReference (juce::int64 code) noexcept
{
    const bool allowedControl = code == '\t' || code == '\n' || code == '\r';
    return (code >= 1 && code < 0x20 && ! allowedControl) || code == nonCharacterFFFE || code == nonCharacterFFFF;
}

int placeholderIndexFor (juce::int64 code) noexcept
{
    if (code == nonCharacterFFFE) return indexOfFFFE;
    if (code == nonCharacterFFFF) return indexOfFFFF;
    return (int) code;
}

// The character a placeholder stands for; 0 for an index that is never placed alone.
juce::juce_wchar characterFor (int index) noexcept
{
    if (index == indexOfFFFE) return (juce::juce_wchar) nonCharacterFFFE;
    if (index == indexOfFFFF) return (juce::juce_wchar) nonCharacterFFFF;
    return isForbiddenReference (index) ? (juce::juce_wchar) index : 0;
}

bool isPlaceholderAt (const char* text, size_t size, size_t i) noexcept
{
    return (juce::uint8) text[i] == blockLead[0] && size - i >= placeholderBytes && std::memcmp (text + i, blockLead, sizeof (blockLead)) == 0
           && ((juce::uint8) text[i + 3] & 0xc0) == 0x80;
}

// The first place at or after i where a placeholder's lead byte stands, or size. memchr, not
// memmem: it is many times faster on long texts and costs little on short ones.
size_t nextLeadByte (const char* text, size_t size, size_t i) noexcept
{
    const auto* found = static_cast<const char*> (std::memchr (text + i, blockLead[0], size - i));
    return found != nullptr ? (size_t) (found - text) : size;
}

bool holdsCharacterReference (const char* text, size_t size) noexcept
{
    for (const char* p = text; (p = static_cast<const char*> (std::memchr (p, '&', size - (size_t) (p - text)))) != nullptr; ++p)
        if ((size_t) (p + 1 - text) < size && p[1] == '#')
            return true;
    return false;
}

// Outside comments, sections and instructions only markup, references and placeholders'
// lead bytes need a look; everything between them is copied as it stands.
struct InterestingBytes
{
    bool table[256] {};

    InterestingBytes()
    {
        table[(juce::uint8) '<'] = table[(juce::uint8) '&'] = table[blockLead[0]] = true;
    }
};
const InterestingBytes interestingInMarkup;

void appendPlaceholder (std::string& out, int index)
{
    out.append (reinterpret_cast<const char*> (blockLead), sizeof (blockLead));
    out += (char) (0x80 + index);
}

bool startsWith (const char* text, size_t size, size_t i, const char* prefix) noexcept
{
    const auto length = std::strlen (prefix);
    return size - i >= length && std::memcmp (text + i, prefix, length) == 0;
}

int digitValue (char c, bool hex) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code of the character reference ("&#N;" or "&#xH;") at i and its length in bytes, or
// -1 when none stands there. Codes past Unicode count as beyondUnicode.
juce::int64 referenceAt (const char* text, size_t size, size_t i, size_t& length) noexcept
{
    if (! startsWith (text, size, i, "&#"))
        return -1;

    size_t k = i + 2;
    const bool hex = k < size && text[k] == 'x';
    if (hex)
        ++k;

    const auto firstDigit = k;
    juce::int64 code = 0;
    for (int digit; k < size && (digit = digitValue (text[k], hex)) >= 0; ++k)
        code = std::min (code * (hex ? 16 : 10) + digit, beyondUnicode);

    if (k == firstDigit || k >= size || text[k] != ';')
        return -1;

    length = k + 1 - i;
    return code;
}

// Where references are no references: the text of these runs until their end.
struct Run
{
    const char* start;
    const char* end;
};
constexpr Run runsWithoutReferences[] = { { "<!--", "-->" }, { "<![CDATA[", "]]>" }, { "<?", "?>" } };
} // namespace

namespace CharacterPlaceholders
{
std::optional<std::string> place (const char* text, size_t size)
{
    // Most documents hold no character reference at all.
    if (! holdsCharacterReference (text, size))
        return std::nullopt;

    std::string out;
    size_t copied = 0;
    const auto replace = [&] (size_t from, size_t length, int index, const char* marked)
    {
        if (out.empty())
            out.reserve (size + size / 16);
        out.append (text + copied, from - copied);
        appendPlaceholder (out, index);
        if (marked != nullptr)
            out.append (marked, placeholderBytes);
        copied = from + length;
    };

    const Run* inside = nullptr;
    for (size_t i = 0; i < size;)
    {
        if (inside == nullptr)
            while (i < size && ! interestingInMarkup.table[(juce::uint8) text[i]])
                ++i;
        if (i == size)
            break;

        // A character of the block, in any run, is marked so that it reads as itself.
        if (isPlaceholderAt (text, size, i))
        {
            replace (i, placeholderBytes, markIndex, text + i);
            i += placeholderBytes;
            continue;
        }

        if (inside != nullptr)
        {
            if (startsWith (text, size, i, inside->end))
            {
                i += std::strlen (inside->end);
                inside = nullptr;
            }
            else
            {
                ++i;
            }
            continue;
        }

        if (text[i] == '<')
        {
            for (const auto& run : runsWithoutReferences)
                if (inside == nullptr && startsWith (text, size, i, run.start))
                    inside = &run;
            i += inside != nullptr ? std::strlen (inside->start) : 1;
            continue;
        }

        size_t length = 0;
        const auto code = text[i] == '&' ? referenceAt (text, size, i, length) : -1;
        if (isForbiddenReference (code))
        {
            replace (i, length, placeholderIndexFor (code), nullptr);
        }
        else if (code >= firstOfBlock && code <= lastOfBlock)
        {
            std::string character;
            appendPlaceholder (character, (int) (code - firstOfBlock));
            replace (i, length, markIndex, character.data());
        }
        i += std::max<size_t> (length, 1);
    }

    if (copied == 0)
        return std::nullopt;

    out.append (text + copied, size - copied);
    return out;
}

juce::String restore (const char* text, size_t size)
{
    const auto first = nextLeadByte (text, size, 0);
    if (first == size)
        return juce::String::fromUTF8 (text, (int) size);

    std::string out;
    out.reserve (size);
    size_t copied = 0;
    for (auto i = first; i < size;)
    {
        if (! isPlaceholderAt (text, size, i))
        {
            i = nextLeadByte (text, size, i + 1);
            continue;
        }

        out.append (text + copied, i - copied);
        const int index = (juce::uint8) text[i + 3] - 0x80;
        const auto character = characterFor (index);
        if (index == markIndex && isPlaceholderAt (text, size, i + placeholderBytes))
        {
            out.append (text + i + placeholderBytes, placeholderBytes);
            i += 2 * placeholderBytes;
        }
        else if (character != 0)
        {
            char utf8[4];
            const auto length = juce::CharPointer_UTF8 (utf8).getBytesRequiredFor (character);
            juce::CharPointer_UTF8 (utf8).write (character);
            out.append (utf8, length);
            i += placeholderBytes;
        }
        else
        {
            out.append (text + i, placeholderBytes);
            i += placeholderBytes;
        }
        copied = i;
    }

    out.append (text + copied, size - copied);
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}
} // namespace CharacterPlaceholders
