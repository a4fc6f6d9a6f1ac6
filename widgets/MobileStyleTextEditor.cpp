/*
 * Shows a fading overlay for editing one line of text. show lays out a title, the clear-button
 * editor and a freshly made OK button, installs the stored length and character filter, and
 * selects the given text. Return and the OK button both go through ConfirmChange, which hands the
 * text to onConfirm and then fades out. Escape, or a click outside the editor, fades out without
 * confirming. A restriction from the constructor or setInputRestriction takes effect only at the
 * next show, where the filter is built.
 */
#include "widgets/MobileStyleTextEditor.h"
#include "widgets/CallbackCopy.h"
#include "widgets/ContrastingColour.h"
#include "widgets/KeyboardFocusRule.h"

#include <cmath>

namespace
{
constexpr float fontHeightRatio = 0.85f;
constexpr float titleCentreX = 0.5f;
constexpr float titleCentreY = 0.05f;
constexpr float editorCentreX = 0.46f;
constexpr float editorCentreY = 0.16f;
constexpr int fadeMs = 200;
constexpr int okButtonGap = 5;
constexpr int okButtonWidth = 80;
constexpr float clearButtonInset = 6.0f;
constexpr float crossInset = 5.0f;
constexpr float crossThickness = 1.5f;
constexpr juce::uint8 clearButtonAlpha = 0x59;
const juce::Colour defaultFill { 0xFF000000 };

} // namespace

MobileStyleTextEditor::TextEditorWithClearButton::TextEditorWithClearButton() = default;
MobileStyleTextEditor::TextEditorWithClearButton::~TextEditorWithClearButton() = default;

void MobileStyleTextEditor::TextEditorWithClearButton::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The button is a square inset on every side within the height-by-height slot at the right
    // end. For a 200 by 30 editor, side is 18 and the area spans x 176 to 194, y 6 to 24. Heights
    // under 12 give an empty area.
    const auto side = juce::jmax (height - 2.0f * clearButtonInset, 0.0f);
    clearButtonArea = { width - height + clearButtonInset, clearButtonInset, side, side };
    juce::TextEditor::resized();
}

void MobileStyleTextEditor::TextEditorWithClearButton::paint (juce::Graphics& g)
{
    const auto circle = contrastingColour (findColour (juce::TextEditor::backgroundColourId))
                            .withAlpha (clearButtonAlpha);
    g.setColour (circle);
    g.fillEllipse (clearButtonArea);

    // The cross contrasts with the circle's opaque colour, so it stays readable whatever the
    // circle's alpha. It runs corner to corner, 5 pixels inside the circle's box.
    g.setColour (contrastingColour (circle.withAlpha ((juce::uint8) 0xFF)));
    const auto a = clearButtonArea.getX() + crossInset;
    const auto b = clearButtonArea.getY() + crossInset;
    const auto dx = juce::jmax (clearButtonArea.getWidth() - 2.0f * crossInset, 0.0f);
    const auto dy = juce::jmax (clearButtonArea.getHeight() - 2.0f * crossInset, 0.0f);
    g.drawLine (a, b, a + dx, b + dy, crossThickness);
    g.drawLine (a + dx, b, a, b + dy, crossThickness);

    juce::TextEditor::paint (g);
}

void MobileStyleTextEditor::TextEditorWithClearButton::mouseUp (const juce::MouseEvent& e)
{
    // A release inside the circle empties the text without a change message; the base class still
    // gets the release.
    if (clearButtonArea.toNearestInt().contains (e.getPosition()))
        setText ({}, false);

    juce::TextEditor::mouseUp (e);
}

MobileStyleTextEditor::MobileStyleTextEditor (int maxLengthToUse, const juce::String& allowedCharsToUse)
    : maxLength (maxLengthToUse), allowedChars (allowedCharsToUse)
{
    // This is the overlay's own fill, which paint uses; the editor's colours come from the look
    // and feel at each show instead.
    setColour (juce::Label::backgroundColourId, defaultFill);
    // Opened by the user's double click on what is to be typed: the keys are aimed at it.
    KeyboardFocusRule::markOpensToBeTypedInto (editor);
}

MobileStyleTextEditor::~MobileStyleTextEditor() = default;

void MobileStyleTextEditor::setInputRestriction (int maxLengthToUse, const juce::String& allowedCharsToUse)
{
    maxLength = maxLengthToUse;
    allowedChars = allowedCharsToUse;
}

void MobileStyleTextEditor::ShowHide (bool shouldShow, const juce::String& title, const juce::String& text, int w, int h)
{
    if (shouldShow)
        show (title, text, w, h);
    else
        hide();
}

void MobileStyleTextEditor::show (const juce::String& title, const juce::String& text, int w, int h)
{
    const juce::Font font ((float) h * fontHeightRatio, juce::Font::plain);

    addAndMakeVisible (titleLabel);
    titleLabel.setText (title, juce::dontSendNotification);
    // Sized to exactly the title's width in the font used, so centring the label centres the text;
    // h = 40 gives a 34 pixel font.
    titleLabel.setSize ((int) std::ceil (font.getStringWidthFloat (title)), h);
    titleLabel.setFont (font);
    titleLabel.setCentreRelative (titleCentreX, titleCentreY);
    titleLabel.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (editor);
    editor.setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maxLength, allowedChars), true);
    editor.setSize (w, h);
    editor.setFont (font);
    editor.setCentreRelative (editorCentreX, editorCentreY);

    const auto lookAndFeelFill = getLookAndFeel().findColour (juce::Label::backgroundColourId);
    editor.setColour (juce::TextEditor::backgroundColourId, lookAndFeelFill);
    editor.setColour (juce::TextEditor::textColourId, contrastingColour (lookAndFeelFill));

    editor.onReturnKey = [this] { ConfirmChange(); };
    editor.onEscapeKey = [this] { hide(); };

    editor.setText (text, false);
    editor.selectAll();

    // Each show makes a new button, and the unique_ptr deletes the previous one. It sits 5 pixels
    // right of the editor, at the editor's height.
    okButton = std::make_unique<juce::TextButton> ("OK");
    addAndMakeVisible (okButton.get());
    okButton->setBounds (editor.getRight() + okButtonGap, editor.getY(), okButtonWidth, editor.getHeight());
    okButton->onClick = [this] { ConfirmChange(); };
    okButton->setColour (juce::TextButton::buttonColourId, lookAndFeelFill);

    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);

    // At once, once the fade has made the overlay visible: keys typed right after the click
    // that opened it belong to it, not to whatever is under it.
    editor.grabKeyboardFocus();
}

void MobileStyleTextEditor::hide()
{
    // Fades only while showing; hides in any case.
    juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);
}

void MobileStyleTextEditor::ConfirmChange()
{
    // onConfirm may delete the overlay; the safe pointer then turns null, and hide is skipped.
    const juce::Component::SafePointer<MobileStyleTextEditor> self (this);
    callCopyOf (onConfirm, editor.getText());

    if (self != nullptr)
        hide();
}

void MobileStyleTextEditor::mouseUp (const juce::MouseEvent& e)
{
    // Clicks on the OK button stay with the button. The title ignores clicks, so a click on it
    // also hides the overlay.
    if (! editor.getBounds().contains (e.getPosition()))
        hide();
}

void MobileStyleTextEditor::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Label::backgroundColourId));
}
