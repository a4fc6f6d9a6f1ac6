/*
 * Builds a white label on a transparent background, placed at the given point and sized to its
 * text.
 */
#include "widgets/QuickLabel.h"

#include <cmath>

namespace
{
constexpr float verticalPadding = 2.0f;
} // namespace

QuickLabel::QuickLabel (const juce::String& text, int x, int y)
    : juce::Label (juce::String(), juce::String())
{
    setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    setText (text, juce::dontSendNotification);

    const auto font = getFont();
    // Width is the text's width in the label's font, rounded up; height is the font height plus 2,
    // truncated.
    setBounds (x, y,
               (int) std::ceil (font.getStringWidthFloat (text)),
               (int) (font.getHeight() + verticalPadding));
    setDescription (text);
}

QuickLabel::~QuickLabel() = default;
