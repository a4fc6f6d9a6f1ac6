#include "widgets/SquareButton.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PressMovement.h"

namespace
{
constexpr float cornerRadius = 2.0f;
constexpr float maxFontHeight = 14.0f;
constexpr float fontHeightRatio = 0.6f;
const juce::Colour onFill { 0xFFFFFAFA };
const juce::Colour offFill { 0xFF404244 };
const juce::Colour disabledText { 0xFF808080 };
const juce::Colour onTextColour { 0xFF000000 };
const juce::Colour offTextColour { 0xFFFFFFFF };
} // namespace

SquareButton::SquareButton (juce::String text, int)
    : juce::Button (text), onText (text), offText (text)
{
    setButtonText (text);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The button acts on the mouse alone; as a focus target it would only swallow Return,
    // which then never reaches the dialog or page that holds it.
    setWantsKeyboardFocus (false);
}

SquareButton::~SquareButton() = default;

void SquareButton::setText (const juce::String& newText)
{
    setTexts (newText, newText);
}

void SquareButton::setTexts (const juce::String& newOffText, const juce::String& newOnText)
{
    offText = newOffText;
    onText = newOnText.isEmpty() ? newOffText : newOnText;
    repaint();
}

void SquareButton::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void SquareButton::setOnState (bool shouldBeOn)
{
    isOn = shouldBeOn ? 1 : 0;
    repaint();
}

void SquareButton::mouseUp (const juce::MouseEvent& e)
{
    // isEnabled() is false when any parent is disabled too. The rest of a double click is
    // no second click: a preset or a sound of a grid, a DSP, is chosen once.
    if (! isEnabled() || pressWasDragged (e) || e.getNumberOfClicks() > 1)
        return;

    // The handler may delete this button (a page rebuilt from a click).
    const juce::Component::SafePointer<SquareButton> self (this);

    callCopyOf (onClick, e);

    if (self != nullptr)
        repaint();
}

void SquareButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (isOn != 0 ? onFill : offFill);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);

    // The text is centred beside the icon of a wide button, so a long name never runs over it.
    auto textArea = getLocalBounds();
    if (image.isValid())
    {
        const auto side = juce::jmin (width, height);
        g.drawImage (image, 0, 0, side, side, 0, 0, image.getWidth(), image.getHeight());
        if (width > height)
            textArea.removeFromLeft (side);
    }

    g.setFont (juce::Font (juce::jmin (fontHeightRatio * (float) height, maxFontHeight)));

    if (! isEnabled())
        g.setColour (disabledText);
    else
        g.setColour (isOn != 0 ? onTextColour : offTextColour);

    g.drawFittedText (isOn != 0 ? onText : offText, textArea, juce::Justification::centred, 1);
}
