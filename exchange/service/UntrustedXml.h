#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The document element of XML that came from outside, or null. Two kinds of text are
// refused unparsed, since JUCE's parser cannot be trusted with them and no document of the
// exchange has them: a document type declaration (the parser expands the entities it
// defines without limit, and recursively defined ones never end), and a processing
// instruction other than the XML declaration at the start (the parser never returns from
// one that is followed by text inside an element).
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);
