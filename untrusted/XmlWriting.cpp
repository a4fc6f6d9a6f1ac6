#include "untrusted/XmlWriting.h"

void appendEscapedXmlText (juce::MemoryOutputStream& out, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '<': out << "&lt;"; break;
            case '>': out << "&gt;"; break;
            case '"': out << "&quot;"; break;
            default:
                if (c >= 0x20 && c < 0x7f)
                    out << (char) c;
                else
                    out << "&#" << (int) c << ';';
        }
    }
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
