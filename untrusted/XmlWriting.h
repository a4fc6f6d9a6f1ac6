#pragma once

#include "untrusted/UntrustedXml.h"

// Writing XML that the reader of outside XML reads back as it was written.

// The element as XML on one line, without a declaration: attributes and text escaped so
// that parseUntrustedXml (keeping text) reads back the same element. Every character that is
// not printable ASCII is written as a reference, as JUCE's writer writes it.
juce::String singleLineXmlOf (const UntrustedXmlElement& element);

// Text as an attribute value or element text in XML: markup characters and every character
// that is not printable ASCII as references.
void appendEscapedXmlText (juce::MemoryOutputStream& out, const juce::String& text);
