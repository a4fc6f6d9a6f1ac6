#pragma once

#include "widgets/HtmlRunOutput.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Writes rendered HTML runs into a text editor. Neighbouring runs of one font and colour are
// joined and inserted together, since the editor lays out its whole text on every insert.
// A typeface that the system lacks is replaced by the default one (see withInstalledTypeface).
class TextEditorRunOutput final : public HtmlRunOutput
{
public:
    explicit TextEditorRunOutput (juce::TextEditor& editorToFill);

    void setFont (const juce::Font& font) override;
    void setTextColour (juce::Colour colour) override;
    void appendText (const juce::String& text) override;

    // Inserts what is still collected and leaves the editor set to the current style.
    void flush();

private:
    void insertAtEnd (const juce::String& text);

    juce::TextEditor& editor;
    juce::Font currentFont;
    juce::Colour currentColour;

    juce::StringArray pending;
    juce::Font pendingFont;
    juce::Colour pendingColour;

    JUCE_DECLARE_NON_COPYABLE (TextEditorRunOutput)
};
