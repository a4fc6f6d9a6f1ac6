/*
 * Draws a toggle button as an 80-pixel outlined box that lights its right half when on and its
 * left half when off. The lit half carries onLabel or offLabel, and everything is drawn at half
 * opacity when the button is disabled. mouseUp flips the state itself, with notification, unless
 * isPopupClick reports the release.
 */
#include "widgets/VynRockerSwitch.h"

#include "widgets/PopupClick.h"

namespace
{
constexpr juce::uint32 litColour = 0xFFA0A0A0;
constexpr juce::uint32 labelColour = 0xFF000000;
constexpr float maxFontHeight = 15.0f;
constexpr float fontHeightPerHeight = 0.75f;
constexpr float disabledOpacity = 0.5f;
}

VynRockerSwitch::VynRockerSwitch (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
}

VynRockerSwitch::~VynRockerSwitch() = default;

void VynRockerSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (! isPopupClick (e))
        setToggleState (! getToggleState(), juce::sendNotification);
}

void VynRockerSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const int height = getHeight();
    constexpr int halfWidth = switchWidth / 2;

    // The font is three quarters of the height, capped at 15: a 16-pixel switch gets 12 and a
    // 30-pixel one gets 15.
    g.setFont (juce::Font (juce::jmin (fontHeightPerHeight * (float) height, maxFontHeight)));
    // isEnabled() is false also when a parent is disabled.
    const float opacity = isEnabled() ? 1.0f : disabledOpacity;

    g.setColour (juce::Colour (litColour).withMultipliedAlpha (opacity));
    g.drawRect (0, 0, switchWidth, height, 1);

    const bool on = getToggleState();
    // When on, the lit area is x 40 to 80, and when off, x 0 to 40.
    const juce::Rectangle<int> lit (on ? halfWidth : 0, 0, halfWidth, height);
    g.fillRect (lit);
    g.setColour (juce::Colour (labelColour).withMultipliedAlpha (opacity));
    g.drawText (on ? onLabel : offLabel, lit, juce::Justification::centred, true);
}
