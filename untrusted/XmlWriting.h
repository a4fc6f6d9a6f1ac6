#pragma once

#include "untrusted/UntrustedXml.h"

// Writing XML that the reader of outside XML reads back as it was written.

// The element as XML on one line, without a declaration: attributes and text escaped as
// appendEscapedXmlText escapes them, so that parseUntrustedXml (keeping text) reads back the
// same element.
juce::String singleLineXmlOf (const UntrustedXmlElement& element);

// Text as an attribute value or element text in XML. Characters beyond ASCII are written as
// UTF-8, as they are; only markup characters and the characters XML forbids or an attribute
// would not keep are references (see the writer), so a text grows only by its markup and
// control characters.
void appendEscapedXmlText (juce::MemoryOutputStream& out, const juce::String& text);
