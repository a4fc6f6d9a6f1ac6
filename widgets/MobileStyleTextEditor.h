#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/RestrictedTextEditor.h"

#include <functional>
#include <memory>

// A full-size overlay for entering one line of text in a large, touch-friendly form: a
// title, an editor with a clear button and an OK button over the owner's area.
class MobileStyleTextEditor : public juce::Component
{
public:
    // A single-line editor with a round clear button drawn at its right end.
    class TextEditorWithClearButton : public RestrictedTextEditor
    {
    public:
        TextEditorWithClearButton();
        ~TextEditorWithClearButton() override;

        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Rectangle<float> clearButtonArea;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEditorWithClearButton)
    };

    MobileStyleTextEditor (int maxLength, const juce::String& allowedChars);
    ~MobileStyleTextEditor() override;

    // What typing and pasting may put in from the next show on: at most maxLength characters
    // (0 or less: any number), only those of allowedChars (empty: any).
    void setInputRestriction (int maxLength, const juce::String& allowedChars);

    // Shows the overlay with the text selected, so what is typed first replaces it.
    void ShowHide (bool show, const juce::String& title, const juce::String& text, int w, int h);
    void ConfirmChange();

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void (const juce::String&)> onConfirm;
    juce::Label titleLabel;
    TextEditorWithClearButton editor;
    std::unique_ptr<juce::TextButton> okButton;

private:
    void show (const juce::String& title, const juce::String& text, int w, int h);
    void hide();

    int maxLength;
    juce::String allowedChars;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MobileStyleTextEditor)
};
