/*
 * Screens outside XML text before JUCE parses it. It refuses a document type declaration in any
 * letter case, and any "<?" after an opening XML declaration.
 */
#include "exchange/service/UntrustedXml.h"

namespace
{
constexpr juce::juce_wchar byteOrderMark = 0xfeff;

// Whether "<?" stands anywhere past the XML declaration that may open the text.
bool hasProcessingInstruction (const juce::String& text)
{
    int start = 0;
    // Skips a byte order mark and whitespace, so "  <?xml ...?>" still counts as the declaration
    // at the start.
    for (auto p = text.getCharPointer(); *p == byteOrderMark || p.isWhitespace(); ++p)
        ++start;

    int from = start;
    if (text.indexOf (start, "<?xml") == start)
    {
        const int declarationEnd = text.indexOf (start, "?>");
        // An XML declaration that never closes is refused.
        if (declarationEnd < 0)
            return true;
        from = declarationEnd + 2;
    }
    return text.indexOf (from, "<?") >= 0;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE") || hasProcessingInstruction (text))
        return {};

    return juce::XmlDocument::parse (text);
}
