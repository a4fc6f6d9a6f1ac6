/*
 * Tests a composite of a caption label and a single-line text editor laid side by side, and how it
 * passes the editor's events to four std::function members on the owner. The layout test checks
 * IDs, child names, bounds, font heights and colours derived from the constructor's arguments. The
 * event tests type and press keys on the editor and pump posted messages before counting, so that
 * notifications delivered asynchronously are counted too.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/TextFieldWithLabel.h"

using namespace testsupport;

TEST (TextFieldWithLabel, LaysOutCaptionAndEditorFromItsSizes)
{
    // fontHeight is the font height expected for the row height. Heights 25 and 32 give 19 and 26,
    // which is height minus 6, while 14 and 10 both give 8, so the font never goes below 8.
    struct Case { int labelWidth; int width; int height; float fontHeight; };
    const Case cases[] = {
        { 100, 200, 25, 19.0f },   // the text form's fields
        { 120, 360, 32, 26.0f },   // the exchange upload form's fields
        { 0,   150, 14, 8.0f },    // no caption; small heights keep a readable font
        { 80,  200, 10, 8.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.labelWidth) + "/" + juce::String (c.width) + "/" + juce::String (c.height));
        TextFieldWithLabel field ("UserName", "User Name:", "guest", c.labelWidth, c.width, c.height);

        EXPECT_EQ (field.getComponentID(), "UserName");
        // The component spans caption plus editor. With labelWidth 0 the caption gets zero width
        // and the editor starts at x = 0.
        EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (0, 0, c.labelWidth + c.width, c.height));
        // Both child names are built from the ID, with lbl_ for the caption and txe_ for the
        // editor.
        EXPECT_EQ (field.label->getName(), "lbl_UserName");
        EXPECT_EQ (field.label->getText(), "User Name:");
        EXPECT_EQ (field.label->getBounds(), juce::Rectangle<int> (0, 0, c.labelWidth, c.height));
        EXPECT_FLOAT_EQ (field.label->getFont().getHeight(), c.fontHeight);
        EXPECT_EQ (field.editor->getName(), "txe_UserName");
        EXPECT_EQ (field.editor->getBounds(), juce::Rectangle<int> (c.labelWidth, 0, c.width, c.height));
        EXPECT_FLOAT_EQ (field.editor->getFont().getHeight(), c.fontHeight);
        EXPECT_EQ (field.editor->getText(), "guest");
        EXPECT_FALSE (field.editor->isMultiLine());
        EXPECT_TRUE (field.label->isVisible() && field.editor->isVisible());
        EXPECT_EQ (field.editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF000000));
        EXPECT_EQ (field.editor->findColour (juce::TextEditor::outlineColourId), juce::Colour (0xFFADD8E6));
        EXPECT_EQ (field.editor->findColour (juce::TextEditor::focusedOutlineColourId), juce::Colour (0xFFFFFFFF));
    }
}

TEST (TextFieldWithLabel, ForwardsEditorEventsToTheOwner)
{
    TextFieldWithLabel field ("FileName", "File Name:", "bank", 120, 360, 32);
    juce::StringArray changes;
    int returns = 0, escapes = 0, focusLosses = 0;
    field.onTextChanged = [&] (const juce::String& text) { changes.add (text); };
    field.onReturn = [&] { ++returns; };
    field.onEscape = [&] { ++escapes; };
    field.onFocusLost = [&] { ++focusLosses; };

    // The initial text announces nothing, even once the loop has handled what was posted.
    pumpPostedMessages();
    EXPECT_TRUE (changes.isEmpty());

    // Typing reports the whole text, once per change.
    field.editor->moveCaretToEnd();
    // Inserting at the caret counts as an edit, unlike the constructor's text. The caret is moved
    // to the end first so that the result is "bank1" and not "1bank".
    field.editor->insertTextAtCaret ("1");
    pumpPostedMessages();
    EXPECT_EQ (changes, juce::StringArray ("bank1"));

    // Return and Escape report only themselves and leave the text alone.
    field.editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    field.editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpPostedMessages();
    EXPECT_EQ (returns, 1);
    EXPECT_EQ (escapes, 1);
    EXPECT_EQ (field.editor->getText(), "bank1");
    // There is still only one change, because Return and Escape did not alter the text and so sent
    // no second notification.
    EXPECT_EQ (changes.size(), 1);

    // focusLost is called directly with a reason, so no real focus change or window is needed.
    field.editor->focusLost (juce::Component::focusChangedDirectly);
    pumpPostedMessages();
    EXPECT_EQ (focusLosses, 1);
}

TEST (TextFieldWithLabel, EmptyHandlersAreSkipped)
{
    TextFieldWithLabel field ("Description", "Description:", "", 120, 360, 32);
    // Every event fires with all four handlers left empty. Calling an empty std::function throws
    // std::bad_function_call, so the component must check each handler before calling it.
    field.editor->insertTextAtCaret ("x");
    field.editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    field.editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    field.editor->focusLost (juce::Component::focusChangedDirectly);
    pumpPostedMessages();
    EXPECT_EQ (field.editor->getText(), "x");
}
