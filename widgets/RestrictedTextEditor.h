#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text editor on which input that its filter refuses whole changes nothing. The framework's
// own editor deletes the selected text first and then puts nothing in its place, so a letter
// typed into a field of digits would wipe out the value shown.
class RestrictedTextEditor : public juce::TextEditor
{
public:
    using juce::TextEditor::TextEditor;

    void insertTextAtCaret (const juce::String& text) override
    {
        if (auto* filter = getInputFilter(); filter != nullptr && text.isNotEmpty()
                                             && filter->filterNewText (*this, text).isEmpty())
            return;

        juce::TextEditor::insertTextAtCaret (text);
    }
};
