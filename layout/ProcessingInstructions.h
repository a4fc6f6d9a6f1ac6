#pragma once

#include <juce_core/juce_core.h>

// The text of an XML document without processing instructions ("<?...?>", the XML
// declaration included), which the layout reads none of: the framework's parser never
// returns from one that is followed by text inside an element. Every one goes, wherever it
// stands, also one that the removal of another brings together; only an unterminated one
// stays, which the parser reads as the end of the text.
juce::String withoutProcessingInstructions (const juce::String& xmlText);
