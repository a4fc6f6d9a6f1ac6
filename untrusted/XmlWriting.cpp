#include "untrusted/XmlWriting.h"

namespace
{
// Written as references, as JUCE's writer writes them: the controls (XML forbids most of
// them, and an attribute would read tab and line ends as spaces), DEL and the C1 controls,
// which XML allows but discourages, and the two noncharacters XML forbids. The reader turns
// those XML forbids back into their characters (see CharacterPlaceholders).
bool isWrittenAsReference (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffe || c == 0xffff;
}

// A string may hold a surrogate or a code past Unicode (JUCE decodes them from bad UTF-8, a
// port's name for one): they have no place in XML nor in UTF-8 text.
bool isNoCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff;
}

const char* const replacementCharacter = "\xef\xbf\xbd";
} // namespace

void appendEscapedXmlText (juce::MemoryOutputStream& out, const juce::String& text)
{
    // Runs of characters that stand as they are are copied as the string's own UTF-8.
    auto p = text.getCharPointer();
    auto runStart = p.getAddress();
    while (! p.isEmpty())
    {
        const auto here = p.getAddress();
        const auto c = p.getAndAdvance();
        // '>' too, as JUCE's writer writes it: so no "]]>" stands in text.
        const char* escaped = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;"
                            : isNoCharacter (c) ? replacementCharacter : nullptr;
        if (escaped == nullptr && ! isWrittenAsReference (c))
            continue;

        out.write (runStart, (size_t) (here - runStart));
        if (escaped != nullptr)
            out << escaped;
        else
            out << "&#" << (int) c << ';';
        runStart = p.getAddress();
    }
    out.write (runStart, (size_t) (p.getAddress() - runStart));
}

namespace
{
void appendXmlOf (juce::MemoryOutputStream& out, const UntrustedXmlElement& element)
{
    if (element.isTextElement())
    {
        appendEscapedXmlText (out, element.getText());
        return;
    }

    out << '<' << element.getTagName();
    for (const auto& [name, value] : element.getAttributes())
    {
        out << ' ' << name << "=\"";
        appendEscapedXmlText (out, value);
        out << '"';
    }

    if (element.getChildren().empty())
    {
        out << "/>";
        return;
    }

    out << '>';
    // As deep as the reader let the document nest.
    for (const auto& child : element.getChildren())
        appendXmlOf (out, child);
    out << "</" << element.getTagName() << '>';
}
} // namespace

juce::String singleLineXmlOf (const UntrustedXmlElement& element)
{
    juce::MemoryOutputStream out;
    appendXmlOf (out, element);
    return out.toUTF8();
}
