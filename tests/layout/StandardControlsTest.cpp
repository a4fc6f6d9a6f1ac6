/*
 * Builds small layouts from Parameter XML and checks how the standard JUCE controls come out of
 * them: bounds, styles, captions, fonts and colours, and which actions reach the host's value
 * callback. Each test joins parameters with layoutWithParameters, loads them into a LoadedLayout
 * and finds controls in the host's typed lists by component ID. A ValueRecorder attached to the
 * host collects each reported call, so tests can expect user actions to show up in order while
 * host.Update calls show up not at all.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"

namespace
{
// Wraps attributes and optional child markup into one Parameter element; callers quote the
// attribute values themselves and concatenate the results to list several parameters.
juce::String parameter (const juce::String& attributes, const juce::String& content = {})
{
    return "<Parameter " + attributes + ">" + content + "</Parameter>";
}

// Sends a press and then a release at the label's origin, with click count 1 and no drag, straight
// to the label rather than through the desktop, so any callback runs before this returns and needs
// no message pumping.
void clickLabel (juce::Label& label)
{
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &label, &label, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
    // Calling through a Component reference uses the base class's public declarations, while
    // virtual dispatch still runs the label's own overrides.
    auto& component = static_cast<juce::Component&> (label);
    component.mouseDown (event);
    component.mouseUp (event);
}
} // namespace

// Drives each control kind as a user would and expects one report per action, in order, each with
// the host's product code, the control's ID and a value; a combo reports the selected item ID,
// while a text button and a clickable label report 0.
TEST (StandardControls, EveryUserChangeReachesTheValueCallback)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"sld\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\" Default=\"2\"", "<Slider/>")
        + parameter ("ID=\"cmb\" Type=\"ComboBox\" Default=\"1\"", "<ComboBox><Item ID=\"1\" Text=\"one\"/><Item ID=\"7\" Text=\"seven\"/></ComboBox>")
        + parameter ("ID=\"tgl\" Type=\"ToggleButton\" Default=\"0\"")
        + parameter ("ID=\"btn\" Type=\"TextButton\" Label=\"Go\"", "<TextButton/>")
        + parameter ("ID=\"clk\" Type=\"Label\"", "<Label Mouse=\"true\"/>Click me")
        + parameter ("ID=\"plain\" Type=\"Label\"", "<Label/>Just text")));
    auto& host = layout.host;
    ValueRecorder recorder (host);

    // Slider and combo notify synchronously, so their reports are recorded before the next line
    // without pumping.
    findByID (host.sliders, "sld")->setValue (5.0, juce::sendNotificationSync);
    findByID (host.comboBoxes, "cmb")->setSelectedId (7, juce::sendNotificationSync);
    // triggerClick posts the click asynchronously, so messages are pumped after each one; the
    // toggle reports 1 when turned on and 0 when turned off again.
    findByID (host.toggleButtons, "tgl")->triggerClick();
    pumpPostedMessages();
    findByID (host.toggleButtons, "tgl")->triggerClick();
    pumpPostedMessages();
    findByID (host.textButtons, "btn")->triggerClick();
    pumpPostedMessages();
    clickLabel (*findByID (host.labels, "clk"));

    const std::vector<std::pair<juce::String, double>> expected {
        { "sld", 5.0 }, { "cmb", 7.0 }, { "tgl", 1.0 }, { "tgl", 0.0 }, { "btn", 0.0 }, { "clk", 0.0 },
    };
    ASSERT_EQ (recorder.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (recorder.calls[i].productCode, "Qzed");
        EXPECT_EQ (recorder.calls[i].controlID, expected[i].first);
        EXPECT_EQ (recorder.calls[i].value, expected[i].second);
    }

    // Both flags start true so the check means something: a label without Mouse must clear them,
    // letting clicks pass through it.
    bool interceptsClicks = true, childrenIntercept = true;
    findByID (host.labels, "plain")->getInterceptsMouseClicks (interceptsClicks, childrenIntercept);
    EXPECT_FALSE (interceptsClicks);
    EXPECT_FALSE (childrenIntercept);
}

// Checks that host.Update sets every slider, toggle and combo sharing the ID, each by its own
// rule, and never reports back through the callback.
TEST (StandardControls, BuildingAndUpdatingSendNothing)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"x\" Type=\"Slider\" Min=\"0\" Max=\"100\" Step=\"1\" Default=\"3\"", "<Slider/>")
        + parameter ("ID=\"x\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\" Default=\"4\"", "<Slider/>")
        + parameter ("ID=\"x\" Type=\"ToggleButton\" Default=\"0\"")
        + parameter ("ID=\"x\" Type=\"ComboBox\"", "<ComboBox><Item ID=\"2\" Text=\"two\"/></ComboBox>")
        + parameter ("ID=\"x\" Type=\"Label\"", "<Label/>keep")
        + parameter ("ID=\"other\" Type=\"Slider\" Min=\"0\" Max=\"10\" Default=\"1\"", "<Slider/>")));
    auto& host = layout.host;
    ValueRecorder recorder (host);

    // 7.5 snaps both sliders to their step of 1, giving 8 in either range, turns the toggle on,
    // and leaves the combo empty because it has only item 2; the label text and the slider with
    // another ID stay as they were.
    host.Update ("x", 7.5);
    EXPECT_EQ (host.sliders[0]->getValue(), 8.0); // snapped to the interval
    EXPECT_EQ (host.sliders[1]->getValue(), 8.0);
    EXPECT_TRUE (host.toggleButtons[0]->getToggleState());
    EXPECT_EQ (host.comboBoxes[0]->getSelectedId(), 0);
    EXPECT_EQ (findByID (host.labels, "x")->getText(), "keep");
    EXPECT_EQ (findByID (host.sliders, "other")->getValue(), 1.0);

    // The combo drops the fraction, so 2.9 selects item 2; -0.7 selects nothing, turns the toggle
    // off and clamps the first slider to its minimum 0.
    host.Update ("x", 2.9);
    EXPECT_EQ (host.comboBoxes[0]->getSelectedId(), 2);
    host.Update ("x", -0.7);
    EXPECT_EQ (host.comboBoxes[0]->getSelectedId(), 0);
    EXPECT_FALSE (host.toggleButtons[0]->getToggleState());
    EXPECT_EQ (host.sliders[0]->getValue(), 0.0);

    // IDs match exactly, so wrong case or a trailing space reaches no control, and a NaN value is
    // ignored, leaving the slider at 0.
    host.Update ("X", 9.0);
    host.Update ("x ", 9.0);
    host.Update ("x", std::nan (""));
    EXPECT_EQ (host.sliders[0]->getValue(), 0.0);

    EXPECT_TRUE (recorder.calls.empty());
}

TEST (StandardControls, SliderPlacementOfTheTwoShippedForms)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"h\" Label=\"MIDI Channel\" Type=\"Slider\" Min=\"1\" Max=\"16\" Step=\"1\" Default=\"1\" PosX=\"20\" PosY=\"100\" Width=\"300\" Height=\"30\"",
                   "<Slider Orientation=\"Horizontal\" ShowLabel=\"Top\" LabelWidth=\"0\"/>")
        + parameter ("ID=\"t\" Label=\"Tuning A=440Hz\" Type=\"Slider\" Min=\"430\" Max=\"450\" Step=\"1\" Default=\"440\" PosX=\"10\" PosY=\"240\" Width=\"290\" Height=\"30\"",
                     "<Slider Orientation=\"IncDec\" ShowLabel=\"Left\" LabelWidth=\"115\"/>")
        + parameter ("ID=\"low\" Label=\"c\" Type=\"Slider\" Min=\"0\" Max=\"1\" Step=\"0\" Default=\"5\" PosX=\"0\" PosY=\"300\" Width=\"200\" Height=\"30\"",
                     "<Slider ShowLabel=\"top\"/>")
        + parameter ("ID=\"neg\" Label=\"n\" Type=\"Slider\" Min=\"0\" Max=\"1\" Step=\"-0.5\" Default=\"0\"", "<Slider/>")));
    auto& host = layout.host;

    auto* horizontal = findByID (host.sliders, "h");
    // With ShowLabel Top the caption sits outside, so the slider keeps its full declared bounds;
    // LabelWidth 0 changes nothing here.
    EXPECT_EQ (horizontal->getBounds(), juce::Rectangle<int> (20, 100, 300, 30));
    EXPECT_EQ (horizontal->getSliderStyle(), juce::Slider::LinearHorizontal);
    // A horizontal slider shows its value in a 40-pixel box on the right, and the Label attribute
    // becomes the slider's name.
    EXPECT_EQ (horizontal->getTextBoxPosition(), juce::Slider::TextBoxRight);
    EXPECT_EQ (horizontal->getTextBoxWidth(), 40);
    EXPECT_EQ (horizontal->getName(), "MIDI Channel");
    // A step of 1 displays whole numbers, so 3.0 reads "3".
    EXPECT_EQ (horizontal->getTextFromValue (3.0), "3");

    auto* incDec = findByID (host.sliders, "t");
    // A left caption of LabelWidth 115 takes its room from the declared box: x is 10 + 115 = 125
    // and width 290 - 115 = 175.
    EXPECT_EQ (incDec->getBounds(), juce::Rectangle<int> (125, 240, 175, 30));
    EXPECT_EQ (incDec->getSliderStyle(), juce::Slider::IncDecButtons);
    EXPECT_EQ (incDec->getValue(), 440.0);

    auto* continuous = findByID (host.sliders, "low");
    EXPECT_EQ (continuous->getValue(), 1.0); // the default outside the range starts at its nearest end
    // Step 0 makes the slider continuous, shown with two decimals.
    EXPECT_EQ (continuous->getTextFromValue (0.5), "0.50");
    EXPECT_EQ (findByID (host.sliders, "neg")->getTextFromValue (0.5), "0.50"); // a negative step is continuous too

    // Captions: above for "Top", to the left otherwise (case-sensitive).
    for (auto* caption : host.labels)
    {
        // Each label here is attached to one of the four sliders; captions carry no component ID
        // or name, so findByID among labels never lands on one, and "low" gets a left caption
        // although it asks for "top".
        auto* owner = caption->getAttachedComponent();
        ASSERT_NE (owner, nullptr);
        EXPECT_EQ (caption->getComponentID(), "");
        EXPECT_EQ (caption->getName(), "");
        EXPECT_EQ (caption->isAttachedOnLeft(), owner != horizontal) << caption->getText();
    }
}

TEST (StandardControls, ComboBoxItemsSelectionAndCaption)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"a\" Label=\"A\" Type=\"ComboBox\" Default=\"2.9\"",
                   "<ComboBox Editable=\"TRUE\"><Item ID=\"1\" Text=\"one\"/><Item ID=\"2\" Text=\"two\"/>"
                   "<item ID=\"3\" Text=\"three\"/><Item ID=\"0\" Text=\"zero\"/><Item ID=\"4\" Text=\"\"/></ComboBox>")
        + parameter ("ID=\"b\" Label=\"B\" Type=\"ComboBox\" Default=\"0\"", "<ComboBox LabelPosition=\"\" Editable=\"untrue\"/>")));
    auto& host = layout.host;

    auto* a = findByID (host.comboBoxes, "a");
    // Only Item elements with a nonzero ID and nonempty text are added, so the lowercase item, ID
    // 0 and the empty text are dropped, leaving 2; the default 2.9 drops its fraction and selects
    // item 2.
    EXPECT_EQ (a->getNumItems(), 2);
    EXPECT_EQ (a->getSelectedId(), 2);
    EXPECT_TRUE (a->isTextEditable());
    EXPECT_EQ (a->getName(), "A");

    auto* b = findByID (host.comboBoxes, "b");
    EXPECT_EQ (b->getSelectedId(), 0);
    // "untrue" is expected to make the box editable too, just as "TRUE" does for "a".
    EXPECT_TRUE (b->isTextEditable());

    // One caption per labelled box, in parameter order.
    ASSERT_EQ (host.labels.size(), 2);
    EXPECT_FALSE (host.labels[0]->isAttachedOnLeft()); // no LabelPosition: above
    EXPECT_TRUE (host.labels[1]->isAttachedOnLeft());  // empty LabelPosition: left

    ValueRecorder recorder (host);
    // Text that matches no item is reported once, as value 0.
    a->setText ("not an item", juce::sendNotificationSync);
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].value, 0.0);
}

TEST (StandardControls, ToggleAndTextButtons)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"half\" Label=\"Half\" Type=\"ToggleButton\" Default=\"0.5\"")
        + parameter ("ID=\"neg\" Type=\"ToggleButton\" Default=\"-1\"")
        + parameter ("ID=\"plainButton\" Label=\"Go\" Type=\"TextButton\" PosX=\"1\" PosY=\"2\" Width=\"30\" Height=\"40\"", "<TextButton/>")
        + parameter ("ID=\"coloured\" Type=\"TextButton\"", "<TextButton Color=\"0xFF181210\"/>")));
    auto& host = layout.host;

    // A default above zero such as 0.5 starts the toggle on and a negative one starts it off; the
    // Label attribute becomes the button text.
    EXPECT_TRUE (findByID (host.toggleButtons, "half")->getToggleState());
    EXPECT_EQ (findByID (host.toggleButtons, "half")->getButtonText(), "Half");
    EXPECT_FALSE (findByID (host.toggleButtons, "neg")->getToggleState());

    auto* plain = findByID (host.textButtons, "plainButton");
    EXPECT_EQ (plain->getButtonText(), "Go");
    EXPECT_EQ (plain->getBounds(), juce::Rectangle<int> (1, 2, 30, 40));
    // Without Color the button colour is transparent black; with it, the hex value is read as
    // ARGB.
    EXPECT_EQ (plain->findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));
    EXPECT_EQ (findByID (host.textButtons, "coloured")->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF181210));
}

TEST (StandardControls, LabelTextIdsFontsAndColours)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"s\" Type=\"Slider\"", "<Slider/>")
        + parameter ("Type=\"Label\" Height=\"35\"", "\r\n\t\t<Label Color=\"0xFFF0F0F0\" Style=\"Bold Italic\" Justify=\"centered\"/>A\tB\r\n\t")
        + parameter ("Type=\"Label\" Height=\"12\"", "<Label Style=\"Normal\"/>second")
        + parameter ("ID=\"twenty\" Type=\"Label\" Height=\"20\"", "<Label/>x")));
    auto& host = layout.host;

    // A label without ID gets a generated name and component ID, numbered from 1 in the order
    // unnamed labels appear.
    auto* first = findByID (host.labels, "_unnamed_label_1");
    ASSERT_NE (first, nullptr);
    // Line breaks, tabs and surrounding whitespace in the content are all removed, even the tab
    // between A and B.
    EXPECT_EQ (first->getText(), "AB");
    EXPECT_EQ (first->getName(), "_unnamed_label_1");
    EXPECT_TRUE (first->getFont().isBold());
    EXPECT_TRUE (first->getFont().isItalic());
    // The point height follows the Height attribute: 35 gives 23.25, 12 gives 6 and 20 gives 12.
    EXPECT_NEAR (first->getFont().getHeightInPoints(), 23.25f, 0.01f);
    // Drawn with a face the system has, so the style shows (DejaVu names its italic "Oblique").
    const auto font = first->getFont();
    EXPECT_TRUE (juce::Font::findAllTypefaceStyles (font.getTypefacePtr()->getName()).contains (font.getTypefaceStyle()))
        << font.getTypefaceStyle();
    EXPECT_EQ (first->findColour (juce::Label::textColourId), juce::Colour (0xFFF0F0F0));
    // "centered" maps to centred, and a label without Justify is centred left.
    EXPECT_EQ (first->getJustificationType(), juce::Justification::centred);

    auto* second = findByID (host.labels, "_unnamed_label_2");
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (second->getFont().isBold());
    EXPECT_NEAR (second->getFont().getHeightInPoints(), 6.0f, 0.01f);
    EXPECT_EQ (second->getJustificationType(), juce::Justification::centredLeft);

    EXPECT_NEAR (findByID (host.labels, "twenty")->getFont().getHeightInPoints(), 12.0f, 0.01f);
}

TEST (StandardControls, FontFaceThatIsNoFontLeavesTheDefaultFont)
{
    // Embedded files that are no font once crashed the reader in the framework's font code.
    for (const auto* face : { "bkg.png", "help.htm", "KestalEditor.xml", "missing.ttf" })
    {
        // Names the file in any failure from this pass of the loop.
        SCOPED_TRACE (face);
        const juce::String fontFace = juce::String ("FontFace=\"") + face + "\"";
        LoadedLayout layout (layoutWithParameters (
            parameter ("ID=\"plain\" Type=\"Label\" Height=\"20\"", "<Label/>x")
            + parameter ("ID=\"faced\" Type=\"Label\" Height=\"20\"", "<Label " + fontFace + "/>x")
            + parameter ("ID=\"box\" Type=\"CustomComboBox\" Height=\"30\"", "<CustomComboBox " + fontFace + "/>")));
        auto& host = layout.host;

        ASSERT_EQ (host.customComboBoxes.size(), 1);
        // A face that names no usable font leaves both a custom combo box and a label with the
        // default font, the same as an unfaced label.
        EXPECT_EQ (host.customComboBoxes[0]->font.getTypefaceName(), juce::Font().getTypefaceName());
        EXPECT_EQ (findByID (host.labels, "faced")->getFont(), findByID (host.labels, "plain")->getFont());
    }
}

TEST (StandardControls, ClickableLabelReportsEveryReleaseOnlyWithACallback)
{
    LoadedLayout layout (layoutWithParameters (parameter ("ID=\"lnk\" Type=\"Label\"", "<Label Mouse=\"yes\"/>Link")));
    // Mouse="yes" builds a ClickableLabel, so the cast must succeed; its cursor is the pointing
    // hand.
    auto* label = dynamic_cast<PluginUI::ClickableLabel*> (findByID (layout.host.labels, "lnk"));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    clickLabel (*label); // no callback installed: nothing happens

    ValueRecorder recorder (layout.host);
    // Each press-and-release pair gives exactly one report, so two clicks make two calls.
    clickLabel (*label);
    clickLabel (*label);
    EXPECT_EQ (recorder.calls.size(), 2u);
}

TEST (StandardControls, TextEditorReadOnlyAndColour)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"ro\" Label=\"ignored\" Type=\"TextEditor\"", "<TextEditor Color=\"FF203040\" ReadOnly=\"true\"/>")
        + parameter ("ID=\"rw\" Type=\"TextEditor\"", "<TextEditor/>")));
    auto& host = layout.host;

    auto* readOnly = findByID (host.textEditors, "ro");
    // A text editor is named by its ID; its Label attribute is not used for the name.
    EXPECT_EQ (readOnly->getName(), "ro");
    EXPECT_TRUE (readOnly->isReadOnly());
    // Read-only hides the caret, and the editor is multi-line.
    EXPECT_FALSE (readOnly->isCaretVisible());
    EXPECT_TRUE (readOnly->isMultiLine());
    // The colour without a 0x prefix is still read as an ARGB background.
    EXPECT_EQ (readOnly->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF203040));

    auto* editable = findByID (host.textEditors, "rw");
    EXPECT_FALSE (editable->isReadOnly());
    // An editable editor is multi-line and Return inserts a new line.
    EXPECT_TRUE (editable->getReturnKeyStartsNewLine());
}
