/*
 * Overlay dialog drawn entirely in paint: Show sets the mode and callback, redoes the square
 * layout through resized, stores the text and fades the component in when it is hidden. resized
 * derives both squares from the height, and paint and layOutMessage read them, so the layout must
 * be current before a repaint. Any mouse release fades the dialog out and passes a copy of the
 * callback whether the release landed in the right square.
 */
#include "widgets/CoveringBigDialog.h"
#include "widgets/CallbackCopy.h"
#include "widgets/CurtailedText.h"

namespace
{
constexpr juce::uint32 veilColour = 0xF7101010;
constexpr juce::uint32 noColour = 0xF0FF1010;
constexpr juce::uint32 okColour = 0xF0E0E0E0;
constexpr juce::uint32 yesColour = 0xF010FF10;
constexpr juce::uint32 messageColour = 0xF0FAFAFA;
constexpr juce::uint32 squareTextColour = 0xF00A0A0A;
constexpr float cornerRadius = 5.0f;
constexpr int textMargin = 10;
}

CoveringBigDialog::CoveringBigDialog()
{
    // Hidden until the first Show, which fades in only a component that is not yet visible.
    setVisible (false);
}

CoveringBigDialog::~CoveringBigDialog() = default;

void CoveringBigDialog::Show (const juce::String& text, bool shouldBeQuestion, std::function<void (bool)> callback)
{
    isQuestion = shouldBeQuestion;
    onClose = std::move (callback);
    // isQuestion moves the left square, so the layout is redone before the repaint.
    resized();

    // The text always follows the latest Show: a result arriving while a question is up
    // must not be shown under the question's text.
    message = text;
    repaint();

    if (! isVisible())
    {
        toFront (true);
        juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);
    }
}

void CoveringBigDialog::mouseUp (const juce::MouseEvent& e)
{
    juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);

    // The callback may show the next message, which replaces onClose while it runs.
    callCopyOf (onClose, rightButton.contains (e.getPosition()));
}

void CoveringBigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    squareSize = h / 4;
    const int offset = h / 8;
    const int top = h / 2 - offset;

    // With h = 400 and w = 800: squareSize 100, offset 50, top 150; the right square sits at x
    // 700, the left one at 0 for a question or at 350 (centred) for a message.
    rightButton = { w - squareSize, top, squareSize, squareSize };
    leftButton = isQuestion ? juce::Rectangle<int> (0, top, squareSize, squareSize)
                            : juce::Rectangle<int> (w / 2 - offset, top, squareSize, squareSize);
}

juce::Font CoveringBigDialog::messageFont() const
{
    return juce::Font ((float) (squareSize / 4));
}

juce::GlyphArrangement CoveringBigDialog::layOutMessage() const
{
    // A reply from the service may be long: it stays above the squares and inside the dialog.
    const auto area = juce::Rectangle<int>::leftTopRightBottom (textMargin, textMargin, getWidth() - textMargin,
                                                                 leftButton.getY() - textMargin);
    // The first baseline sits squareSize above the middle (100 for a height of 400), and the area
    // ends 10 above the squares.
    return layOutCurtailedText (messageFont(), message, area.toFloat(), (float) (getHeight() / 2 - squareSize));
}

void CoveringBigDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (veilColour));

    g.setColour (juce::Colour (isQuestion ? noColour : okColour));
    g.fillRoundedRectangle (leftButton.toFloat(), cornerRadius);
    if (isQuestion)
    {
        g.setColour (juce::Colour (yesColour));
        g.fillRoundedRectangle (rightButton.toFloat(), cornerRadius);
    }

    g.setFont (messageFont());
    g.setColour (juce::Colour (messageColour));
    layOutMessage().draw (g);

    g.setColour (juce::Colour (squareTextColour));
    if (isQuestion)
    {
        g.drawFittedText ("NO", leftButton, juce::Justification::centred, 1);
        g.drawFittedText ("YES", rightButton, juce::Justification::centred, 1);
    }
    else
    {
        g.drawFittedText ("OK", leftButton, juce::Justification::centred, 1);
    }
}
