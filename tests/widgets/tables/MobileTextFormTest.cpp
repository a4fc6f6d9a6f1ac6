/*
 * Tests the layout and submission of a form of labelled rows that the form stacks top-down, with
 * OK and Cancel squares at its right edge. StoreForm builds two text rows with addField, then adds
 * a drop-down by hand to the same fields array, with a caption attached to its left. Submitting
 * gathers one value per row, keyed by component ID, and Return in a text row submits in a later
 * message.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/MobileTextForm.h"
#include "widgets/TextFieldWithLabel.h"
#include "widgets/VynCustomComboBox.h"

using namespace testsupport;

namespace
{
// The store-preset form as the editor builds it: two text rows and a drop-down list.
struct StoreForm
{
    explicit StoreForm (int height = 660)
    {
        form.addField ("Name", "Name:");
        form.addField ("Desc", "Description:");
        auto* box = new VynCustomComboBox (150, true);
        box->setComponentID ("Location");
        box->addItem ("001 Init", 1, true, {});
        box->addItem ("002 Pad", 2, true, {});
        box->setSelectedId (2);
        form.fields.add (box);
        form.addAndMakeVisible (box);
        auto* caption = form.captions.add (new juce::Label ({}, "Preset Destination #:"));
        caption->attachToComponent (box, true);
        form.setSize (800, height);
        form.setVisible (true);
    }

    // Valid only for indices 0 and 1: index 2 holds the drop-down, whose dynamic_cast gives null.
    TextFieldWithLabel& field (int index) { return *dynamic_cast<TextFieldWithLabel*> (form.fields[index]); }

    MobileTextForm form;
};
} // namespace

TEST (MobileTextForm, RowsAreLaidOutTopDownWithWholeEditors)
{
    StoreForm f;
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE (row);
        auto& field = f.field (row);
        // At 660 pixels the rows are 50 apart, less than the 660 / 2 / 3 = 110 that an even share
        // of half the height would give.
        EXPECT_EQ (field.getPosition(), juce::Point<int> (10, 10 + 50 * row));
        EXPECT_EQ (field.getHeight(), 40);
        EXPECT_EQ (field.editor->getBounds(), juce::Rectangle<int> (200, 0, 400, 40));
        EXPECT_TRUE (field.getLocalBounds().contains (field.editor->getBounds())); // the editor shows whole
        EXPECT_EQ (field.editor->getFont().getHeight(), 30.0f);
        EXPECT_EQ (field.label->getRight(), field.editor->getX()); // the caption follows its editor
        EXPECT_EQ (field.label->getY(), 0);
    }
    // The attached caption sits to the left of the drop-down and ends at its x of 210, as the
    // captions check below confirms.
    EXPECT_EQ (f.form.fields[2]->getBounds(), juce::Rectangle<int> (210, 110, 400, 40));
    // Both squares sit 80 pixels in from the right edge: 800 - 80 = 720, and 300 - 80 = 220 for
    // the empty form.
    EXPECT_EQ (f.form.okButton->getBounds(), juce::Rectangle<int> (720, 10, 64, 64));
    EXPECT_EQ (f.form.cancelButton->getBounds(), juce::Rectangle<int> (720, 100, 64, 64));
    EXPECT_EQ (f.form.captions[0]->getRight(), 210);

    // Many rows share half the height; small rows keep an 18-pixel editor font.
    MobileTextForm crowded;
    for (int i = 0; i < 8; ++i)
        crowded.addField ("f" + juce::String (i), "F:");
    auto* stranger = crowded.fields.add (new juce::Component());
    crowded.addAndMakeVisible (stranger);
    stranger->setBounds (1, 2, 3, 4);
    crowded.setSize (400, 400);
    auto& last = *dynamic_cast<TextFieldWithLabel*> (crowded.fields[7]);
    // Nine entries share 400 / 2 = 200 pixels, so the pitch is 22, which shows the plain component
    // takes a row's share. Each row is 22 - 10 = 12 tall.
    EXPECT_EQ (last.getY(), 7 * 22 + 10);
    EXPECT_EQ (last.getHeight(), 12);
    EXPECT_EQ (last.editor->getFont().getHeight(), 18.0f);
    // The plain component in fields keeps the bounds it was given.
    EXPECT_EQ (stranger->getBounds(), juce::Rectangle<int> (1, 2, 3, 4));

    MobileTextForm empty;
    empty.setSize (300, 200);
    EXPECT_EQ (empty.okButton->getBounds(), juce::Rectangle<int> (220, 10, 64, 64));
}

TEST (MobileTextForm, OkSubmitsEveryRowByIDAndCancelOnlyTells)
{
    StoreForm f;
    auto* stranger = f.form.fields.add (new juce::Label ("Other", "ignored"));
    stranger->setComponentID ("Other");

    // With no onSubmit set, clicking OK must not fail.
    click (*f.form.okButton); // nobody listens: nothing happens

    juce::StringPairArray submitted;
    int submits = 0, cancels = 0;
    f.form.onSubmit = [&] (const juce::HashMap<juce::String, juce::String>& values)
    {
        ++submits;
        for (juce::HashMap<juce::String, juce::String>::Iterator i (values); i.next();)
            submitted.set (i.getKey(), i.getValue());
    };
    f.form.onCancel = [&] { ++cancels; };

    f.field (0).editor->setText ("Warm Pad");
    click (*f.form.okButton);
    ASSERT_EQ (submits, 1);
    // The label with ID Other is left out, so only the two text rows and the drop-down are
    // submitted, the drop-down giving its selected text.
    EXPECT_EQ (submitted.size(), 3);
    EXPECT_EQ (submitted["Name"], "Warm Pad");
    EXPECT_EQ (submitted["Desc"], "");
    EXPECT_EQ (submitted["Location"], "002 Pad");

    click (*f.form.cancelButton);
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (submits, 1);
    // Cancel only calls onCancel: it neither submits nor hides the form.
    EXPECT_TRUE (f.form.isVisible());

    // Return in either text row is OK's click.
    for (int row : { 0, 1 })
    {
        f.field (row).editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The submission comes only after messages are pumped, not during keyPressed.
        EXPECT_TRUE (pumpUntil ([&] { return submits == 2 + row; })) << row;
    }
    EXPECT_EQ (submitted["Name"], "Warm Pad");
}

TEST (MobileTextForm, TypingIsLimitedTo64AllowedCharacters)
{
    StoreForm f;
    auto& editor = *f.field (0).editor;
    editor.insertTextAtCaret ("Pad #1 (warm)");
    // The hash and the brackets are dropped, while letters, digits and spaces stay.
    EXPECT_EQ (editor.getText(), "Pad 1 warm");

    editor.setText ({});
    editor.insertTextAtCaret (juce::String::repeatedString ("ab", 40));
    // Eighty characters are cut to 64, and a further character is refused.
    EXPECT_EQ (editor.getText().length(), 64);
    editor.insertTextAtCaret ("z");
    EXPECT_EQ (editor.getText().length(), 64);
}
