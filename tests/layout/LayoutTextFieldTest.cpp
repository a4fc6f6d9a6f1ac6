/*
 * Checks the TextField parameter type. It is built on the Main page with a caption label of
 * LabelWidth, followed by an editor of Width. It keeps whatever the user types without reporting
 * it, ignores Update, and keeps its sizes at zero or more when given nonsense values.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"

namespace
{
// Builds a TextField parameter from raw attribute text, with an optional type element inside.
juce::String textField (const juce::String& attributes, const juce::String& content = {})
{
    return "<Parameter Type=\"TextField\" " + attributes + ">" + content + "</Parameter>";
}
} // namespace

TEST (LayoutTextField, BuildsALabelledFieldAtItsOwnSize)
{
    LoadedLayout layout (layoutWithParameters (
        textField ("ID=\"txt_User\" Label=\"User:\" PosX=\"10\" PosY=\"20\" Width=\"200\" Height=\"25\"",
                   "<TextField LabelWidth=\"80\"/>")
        + textField ("ID=\"txt_Bare\" Label=\"Bare\" PosX=\"0\" PosY=\"100\" Width=\"150\" Height=\"14\"")
        + textField ("ID=\"txt_Case\" Label=\"Case\" PosX=\"5\" PosY=\"200\" Width=\"100\" Height=\"32\"",
                     "<textfield LabelWidth=\"30\"/>")));
    auto& host = layout.host;
    auto* page = host.tabs->getTabContentComponentByTabName ("Main");
    ASSERT_NE (page, nullptr);
    ASSERT_EQ (host.textFields.size(), 3);

    struct Expected { const char* id; const char* caption; juce::Rectangle<int> bounds; int labelWidth; float fontHeight; };
    // The field is LabelWidth plus Width wide: 80 + 200 = 280, and 30 + 100 = 130. Its editor
    // starts at LabelWidth. The editor font is 6 below the height: 25 gives 19, 14 gives 8 and 32
    // gives 26.
    const Expected expected[] = {
        { "txt_User", "User:", { 10, 20, 280, 25 },  80, 19.0f },   // Width is the editor's alone
        { "txt_Bare", "Bare",  { 0, 100, 150, 14 },  0,  8.0f },    // no TextField element: no caption width
        { "txt_Case", "Case",  { 5, 200, 130, 32 },  30, 26.0f },   // the element's name is matched ignoring case
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.id);
        auto* field = findByID (host.textFields, e.id);
        ASSERT_NE (field, nullptr);
        EXPECT_EQ (field->getParentComponent(), page);
        EXPECT_TRUE (field->isVisible());
        EXPECT_EQ (field->getBounds(), e.bounds);
        EXPECT_EQ (field->getName(), "");
        EXPECT_EQ (field->label->getText(), e.caption);
        EXPECT_EQ (field->label->getWidth(), e.labelWidth);
        EXPECT_EQ (field->editor->getX(), e.labelWidth);
        EXPECT_FLOAT_EQ (field->editor->getFont().getHeight(), e.fontHeight);
        EXPECT_EQ (field->editor->getText(), "");
    }
}

// Typing text and pressing Return must report no value, even after posted messages run. Update on
// the field's ID must not replace what was typed.
TEST (LayoutTextField, ReportsNothingAndIsNotSetByUpdate)
{
    LoadedLayout layout (layoutWithParameters (
        textField ("ID=\"txt_Name\" Label=\"Name\" Width=\"200\" Height=\"25\"", "<TextField LabelWidth=\"80\"/>")));
    ValueRecorder recorder (layout.host);
    auto& field = *findByID (layout.host.textFields, "txt_Name");

    field.editor->insertTextAtCaret ("Lead");
    field.editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpPostedMessages();
    layout.host.Update ("txt_Name", 1.0);

    EXPECT_TRUE (recorder.calls.empty());
    EXPECT_EQ (field.editor->getText(), "Lead");
}

// Negative sizes clamp to 0, so "negative" ends at an empty rectangle at 0, 0. Values past int
// must not wrap to negative widths or offsets.
TEST (LayoutTextField, NonsenseSizesStayInBounds)
{
    LoadedLayout layout (layoutWithParameters (
        textField ("ID=\"negative\" Width=\"-50\" Height=\"-5\"", "<TextField LabelWidth=\"-10\"/>")
        + textField ("ID=\"huge\" Width=\"99999999999\" Height=\"99999999999\"", "<TextField LabelWidth=\"99999999999\"/>")));

    for (auto* field : layout.host.textFields)
    {
        SCOPED_TRACE (field->getComponentID());
        EXPECT_GE (field->getWidth(), 0);
        EXPECT_GE (field->getHeight(), 0);
        EXPECT_GE (field->label->getWidth(), 0);
        EXPECT_GE (field->editor->getX(), 0);
    }
    EXPECT_EQ (findByID (layout.host.textFields, "negative")->getBounds(), juce::Rectangle<int> (0, 0, 0, 0));
}
