#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// A one-line text entry with a caption on its left, forwarding the entry's events to
// function objects that its owner sets.
class TextFieldWithLabel : public juce::Component
{
public:
    TextFieldWithLabel (const juce::String& name, const juce::String& labelText, const juce::String& text,
                        int labelWidth, int width, int height);
    ~TextFieldWithLabel() override;

    std::function<void (const juce::String&)> onTextChanged;
    std::function<void()> onReturn;
    std::function<void()> onEscape;
    std::function<void()> onFocusLost;

    // Declared in this order so that the editor is deleted first.
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextEditor> editor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextFieldWithLabel)
};
