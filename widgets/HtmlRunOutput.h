#pragma once

#include <juce_graphics/juce_graphics.h>

// A link of a rendered page: its address and the characters of its text (end exclusive).
struct HtmlLink
{
    juce::String href;
    juce::Range<int> range;
};

// Where the HTML subset renderer writes its styled text. Calls come in document order;
// a font or colour applies to the text appended after it.
class HtmlRunOutput
{
public:
    virtual ~HtmlRunOutput() = default;

    virtual void setFont (const juce::Font& font) = 0;
    virtual void setTextColour (juce::Colour colour) = 0;

    // Appends one run of text behind everything appended so far.
    virtual void appendText (const juce::String& text) = 0;
};
