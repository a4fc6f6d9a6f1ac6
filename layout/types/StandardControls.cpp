// The layout Types built from the framework's own widgets: Slider, ComboBox, ToggleButton,
// TextButton, Label and TextEditor. (Group needs no Type element and is built by the reader.)
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"
#include "layout/types/LayoutCaption.h"
#include "widgets/InstalledTypeface.h"
#include "widgets/TruncatedInt.h"

using namespace LayoutValues;

namespace
{
// The width of the text box beside a horizontal slider.
constexpr int sliderTextBoxWidth = 40;
// A slider with no step, that is interval 0, shows two decimals.
constexpr int decimalsForContinuousSlider = 2;
} // namespace

void buildSlider (const LayoutControlSpec& spec)
{
    const auto orientation = spec.typeElement.getStringAttribute ("Orientation");
    const auto showLabel = spec.typeElement.getStringAttribute ("ShowLabel");
    const auto labelWidth = positionAttribute (spec.typeElement, "LabelWidth");

    // Position comes last, once the orientation is known.
    auto& slider = spec.place (spec.host.sliders, std::make_unique<juce::Slider>(), 0);

    // IncDec and Vertical are matched exactly; any other value, or none, gives a horizontal
    // slider.
    if (orientation == "IncDec")
        slider.setSliderStyle (juce::Slider::IncDecButtons);
    else if (orientation == "Vertical")
        slider.setSliderStyle (juce::Slider::LinearVertical);
    else
        slider.setSliderStyle (juce::Slider::LinearHorizontal);

    slider.setComponentID (spec.id);
    slider.setName (spec.label);
    // Alt-double-click returns the slider to the spec's default value.
    slider.setDoubleClickReturnValue (true, spec.defaultValue, juce::ModifierKeys::altModifier);

    // The range is set before the value, so the default is not clamped into the slider's previous
    // range.
    spec.setSliderRange (slider);
    slider.setValue (spec.defaultValue, juce::dontSendNotification);
    if (slider.getInterval() == 0.0)
        slider.setNumDecimalPlacesToDisplay (decimalsForContinuousSlider);

    slider.addListener (&spec.host);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xFFFFFFFF));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xFF555555));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xFF555555));
    // The slider draws with the host's look and feel, which has to outlive it.
    slider.setLookAndFeel (&spec.host.lookAndFeel);

    const bool vertical = orientation == "Vertical";
    // Every Slider gets a caption, even with an empty Label. A vertical slider has its caption
    // above; a horizontal one has it above only when ShowLabel is Top, and to the left otherwise.
    addAttachedCaption (spec, slider, vertical || showLabel == "Top");

    if (vertical)
    {
        // A vertical slider takes the whole area and has no text box.
        slider.setBounds (spec.bounds());
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    }
    else
    {
        // LabelWidth is cut from the left for the caption. For example, posX 10, width 200 and
        // LabelWidth 60 give x 70 and width 140; a LabelWidth wider than the slider leaves width
        // 0.
        slider.setBounds (spec.posX + labelWidth, spec.posY, juce::jmax (0, spec.width - labelWidth), spec.height);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, sliderTextBoxWidth, spec.height);
    }
}

void buildComboBox (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    // LabelPosition defaults to Top.
    const auto labelPosition = element.getStringAttribute ("LabelPosition", "Top");

    auto& comboBox = spec.place (spec.host.comboBoxes, std::make_unique<juce::ComboBox>());
    // Editable counts as true whenever it contains "true" in any case, such as "TRUE".
    comboBox.setEditableText (element.getStringAttribute ("Editable").containsIgnoreCase ("true"));
    comboBox.setLookAndFeel (&spec.host.lookAndFeel);
    comboBox.addListener (&spec.host);

    for (auto* item : element.getChildIterator())
    {
        const auto text = item->getStringAttribute ("Text");
        const auto itemId = integerAttribute (*item, "ID");
        // The framework refuses an item without text or with ID 0.
        if (item->getTagName() == "Item" && text.isNotEmpty() && itemId != 0)
            comboBox.addItem (text, itemId);
    }

    // The selection is set silently, so building the box reports no change to the host.
    comboBox.setSelectedId (truncatedToInt (spec.defaultValue), juce::dontSendNotification);
    // Every ComboBox gets a caption.
    addAttachedCaption (spec, comboBox, labelPosition == "Top");
}

void buildToggleButton (const LayoutControlSpec& spec)
{
    auto& button = spec.place (spec.host.toggleButtons, std::make_unique<juce::ToggleButton> (spec.label));
    button.addListener (&spec.host);
    // Any default above zero starts the button on.
    button.setToggleState (spec.defaultValue > 0.0, juce::dontSendNotification);
}

void buildTextButton (const LayoutControlSpec& spec)
{
    auto& button = spec.place (spec.host.textButtons, std::make_unique<juce::TextButton> (spec.label));
    button.addListener (&spec.host);
    button.setColour (juce::TextButton::buttonColourId, colourAttribute (spec.typeElement, "Color"));
}

void buildLabel (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    // The text is the Parameter element's whole inner text, trimmed, with its tabs removed.
    const auto text = spec.parameter.getAllSubText().trim().removeCharacters ("\t");

    auto id = spec.id;
    // A label without an ID is named after the host's current label count, captions included: with
    // three labels already present it becomes _unnamed_label_3.
    if (id.isEmpty())
        id = "_unnamed_label_" + juce::String (spec.host.labels.size());

    std::unique_ptr<juce::Label> label;
    // With Mouse set to true, the label is clickable and reports 0.0 under its ID on each click.
    if (booleanAttribute (element, "Mouse", false))
    {
        auto clickable = std::make_unique<PluginUI::ClickableLabel> (id, text);
        clickable->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        clickable->onClick = [host = &spec.host, id] (const juce::MouseEvent&) { host->reportValue (id, 0.0); };
        label = std::move (clickable);
    }
    else
    {
        label = std::make_unique<juce::Label> (id, text);
        // Clicks go to whatever lies beneath a plain label.
        label->setInterceptsMouseClicks (false, false);
    }
    // The ID is set here because place is given only the bounds flag.
    label->setComponentID (id);

    auto& placed = spec.place (spec.host.labels, std::move (label), LayoutControlSpec::setsBounds);

    const auto typeface = loadTypeface (element.getStringAttribute ("FontFace"));
    const bool embeddedFace = typeface != nullptr;
    juce::Font font = embeddedFace ? juce::Font (typeface) : juce::Font();
    // The point height is three quarters of the height less 4, where that height is at least 8: a
    // 24-pixel label gets (24 - 4) × 0.75 = 15, and a 10-pixel label gets 8 × 0.75 = 6.
    font = font.withPointHeight ((float) juce::jmax (spec.height - 4, 8) * 0.75f);

    const auto style = element.getStringAttribute ("Style");
    // An empty Style leaves the font as it is. A non-empty Style sets both bold and italic, so
    // "Bold" alone also clears italic.
    if (style.isNotEmpty())
    {
        font.setBold (style.containsIgnoreCase ("Bold"));
        font.setItalic (style.containsIgnoreCase ("Italic"));
    }
    // The system may lack the typeface or name its italic face "Oblique"; an embedded face is never installed.
    placed.setFont (embeddedFace ? font : withInstalledTypeface (font));
    placed.setColour (juce::Label::textColourId, colourAttribute (element, "Color"));

    // Only a Justify containing "Centered", in any case, changes the label's justification.
    if (element.getStringAttribute ("Justify").containsIgnoreCase ("Centered"))
        placed.setJustificationType (juce::Justification::centred);
}

void buildTextEditor (const LayoutControlSpec& spec)
{
    // ReadOnly defaults to false.
    const auto readOnly = booleanAttribute (spec.typeElement, "ReadOnly", false);

    auto& editor = spec.place (spec.host.textEditors, std::make_unique<juce::TextEditor> (spec.id),
                               LayoutControlSpec::setsComponentID | LayoutControlSpec::setsBounds);
    editor.setColour (juce::TextEditor::backgroundColourId, colourAttribute (spec.typeElement, "Color"));
    // The editor is multi-line and wraps words.
    editor.setMultiLine (true, true);
    // A read-only editor neither takes Return as a new line nor shows a caret.
    editor.setReturnKeyStartsNewLine (! readOnly);
    editor.setReadOnly (readOnly);
    editor.setCaretVisible (! readOnly);
}
