/*
 * A caption and a one-line text entry side by side, both in one font sized from the height, with
 * the entry's text changes, Return, Escape and focus loss forwarded to function objects its owner
 * sets; the component ID is the given name.
 */
#include "widgets/TextFieldWithLabel.h"
#include "widgets/CallbackCopy.h"

namespace
{
constexpr int fontHeightInset = 6;
constexpr int minimumFontHeight = 8;
const juce::Colour editorBackground { 0xFF000000 };
const juce::Colour editorOutline { 0xFFADD8E6 };
const juce::Colour editorFocusedOutline { 0xFFFFFFFF };
} // namespace

TextFieldWithLabel::TextFieldWithLabel (const juce::String& name, const juce::String& labelText,
                                        const juce::String& text, int labelWidth, int width, int height)
{
    // The caption fills the left labelWidth pixels and the entry the rest: labelWidth 80 and width
    // 200 make a field 280 wide.
    setSize (labelWidth + width, height);
    setComponentID (name);

    // Height less the inset, never under 8: height 24 gives an 18-point font, height 12 gives 8.
    const juce::Font font ((float) juce::jmax (height - fontHeightInset, minimumFontHeight), juce::Font::plain);

    label = std::make_unique<juce::Label> ("lbl_" + name, labelText);
    label->setBounds (0, 0, labelWidth, height);
    label->setFont (font);
    addAndMakeVisible (label.get());

    editor = std::make_unique<juce::TextEditor> ("txe_" + name);
    editor->setBounds (labelWidth, 0, width, height);
    editor->setFont (font);
    editor->setScrollbarsShown (false);
    editor->setText (text, false);
    editor->setColour (juce::TextEditor::backgroundColourId, editorBackground);
    editor->setColour (juce::TextEditor::outlineColourId, editorOutline);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, editorFocusedOutline);
    addAndMakeVisible (editor.get());

    // Connected only now, so the initial text reports nothing.
    editor->onTextChange = [this] { callCopyOf (onTextChanged, editor->getText()); };
    editor->onReturnKey  = [this] { callCopyOf (onReturn); };
    editor->onEscapeKey  = [this] { callCopyOf (onEscape); };
    editor->onFocusLost  = [this] { callCopyOf (onFocusLost); };
}

TextFieldWithLabel::~TextFieldWithLabel() = default;
