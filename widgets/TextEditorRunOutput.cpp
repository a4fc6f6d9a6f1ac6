#include "widgets/TextEditorRunOutput.h"

#include "widgets/InstalledTypeface.h"

TextEditorRunOutput::TextEditorRunOutput (juce::TextEditor& editorToFill)
    : editor (editorToFill),
      currentFont (editorToFill.getFont()),
      currentColour (editorToFill.findColour (juce::TextEditor::textColourId))
{
}

void TextEditorRunOutput::setFont (const juce::Font& font)
{
    currentFont = font;
}

void TextEditorRunOutput::setTextColour (juce::Colour colour)
{
    currentColour = colour;
}

void TextEditorRunOutput::appendText (const juce::String& text)
{
    if (text.isEmpty())
        return;

    if (! pending.isEmpty() && (pendingFont != currentFont || pendingColour != currentColour))
        flush();

    if (pending.isEmpty())
    {
        pendingFont = currentFont;
        pendingColour = currentColour;
    }

    pending.add (text);
}

void TextEditorRunOutput::flush()
{
    if (! pending.isEmpty())
    {
        editor.setFont (withInstalledTypeface (pendingFont));
        editor.setColour (juce::TextEditor::textColourId, pendingColour);
        insertAtEnd (pending.joinIntoString ({}));
        pending.clearQuick();
    }

    editor.setFont (withInstalledTypeface (currentFont));
    editor.setColour (juce::TextEditor::textColourId, currentColour);
}

void TextEditorRunOutput::insertAtEnd (const juce::String& text)
{
    editor.moveCaretToEnd();

    // The editor turns a CR LF inside one insert into a single LF, which would leave it a
    // character short of the renderer's count; a CR and its LF therefore go in apart.
    auto rest = text;

    for (auto pair = rest.indexOf ("\r\n"); pair >= 0; pair = rest.indexOf ("\r\n"))
    {
        editor.insertTextAtCaret (rest.substring (0, pair + 1));
        rest = rest.substring (pair + 1);
    }

    editor.insertTextAtCaret (rest);
}
