#include "exchange/service/UntrustedXml.h"

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return {};

    return juce::XmlDocument::parse (text);
}
