#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The document element of XML that came from outside, or null. Text with a document type
// declaration is refused unparsed: JUCE's parser expands the entities it defines without
// limit (recursively defined ones never end), and no document of the exchange has one.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);
