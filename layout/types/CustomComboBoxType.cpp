// The layout Type CustomComboBox.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"
#include "layout/types/LayoutCaption.h"
#include "widgets/TruncatedInt.h"

using namespace LayoutValues;

namespace
{
// A colour attribute that is absent or empty leaves the box's colour unset.
void setColourIfGiven (VynCustomComboBox& box, const juce::XmlElement& element, const char* attribute, int colourId)
{
    // Only a non-empty value is read, so without one the box keeps the colour its look and feel
    // gives.
    if (element.getStringAttribute (attribute).isNotEmpty())
        box.setColour (colourId, colourAttribute (element, attribute));
}
} // namespace

void buildCustomComboBox (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;

    // The box is built with its animation time and with DrawArrow, which defaults to true, and the
    // host's customComboBoxes array keeps it.
    auto& box = spec.place (spec.host.customComboBoxes,
                            std::make_unique<VynCustomComboBox> (integerAttribute (element, "AnimationTime"),
                                                                 booleanAttribute (element, "DrawArrow", true)));

    setColourIfGiven (box, element, "BackgroundColor", juce::ComboBox::backgroundColourId);
    setColourIfGiven (box, element, "LabelBackgroundColor", juce::Label::backgroundColourId);
    setColourIfGiven (box, element, "TextColor", juce::ComboBox::textColourId);
    setColourIfGiven (box, element, "OutlineColor", juce::ComboBox::outlineColourId);

    // A zero or negative ItemWidth or ItemHeight keeps the box's own item size.
    if (const auto width = extentAttribute (element, "ItemWidth"); width > 0)
        box.itemWidth = width;
    if (const auto height = extentAttribute (element, "ItemHeight"); height > 0)
        box.itemHeight = height;
    box.forceOpenBelow = booleanAttribute (element, "ForceOpenBelow", false);
    const auto typeface = loadTypeface (element.getStringAttribute ("FontFace"));
    // When FontFace gives no loadable typeface, the box falls back to the default font.
    box.setFont (typeface != nullptr ? juce::Font (typeface) : juce::Font());

    // The closure reports the selected ID as a double under the spec's ID; the box it refers to is
    // held in the host's array.
    box.onChange = [host = &spec.host, id = spec.id, &box] { host->reportValue (id, (double) box.selectedId); };

    // Only Item children become entries, and each one is enabled with a default colour.
    for (auto* item : element.getChildIterator())
        if (item->getTagName() == "Item")
            box.addItem (item->getStringAttribute ("Text"), integerAttribute (*item, "ID"), true, juce::Colour());

    box.setSelectedId (truncatedToInt (spec.defaultValue));

    // A box with an empty Label gets no caption. LabelPosition Top puts the caption above, and any
    // other value, or none, puts it to the left.
    if (spec.label.isNotEmpty())
        addAttachedCaption (spec, box, element.getStringAttribute ("LabelPosition") == "Top");
}
