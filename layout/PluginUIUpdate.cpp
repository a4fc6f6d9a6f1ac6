/*
 * Pushes one value from outside onto the host's controls that match an ID. Each kind of control
 * reads that value its own way: buttons turn on for any value above zero, combo boxes take the
 * value as a truncated item ID, meters and animations take it as a float, and sliders and knobs
 * ignore NaN. No listener is notified, so setting a control does not report the value back to the
 * host.
 */
#include "layout/PluginUI.h"

#include "widgets/TruncatedInt.h"

namespace
{
// Every entry of an array whose component ID is controlID, in array order.
template <typename ControlType, typename Setter>
void setMatching (juce::OwnedArray<ControlType>& array, const juce::String& controlID, Setter&& set)
{
    for (auto* control : array)
        if (control->getComponentID() == controlID)
            set (*control);
}
} // namespace

void PluginUI::Update (const juce::String& controlID, double value)
{
    // Every match of every array is set, silently, in this order of arrays.
    const bool toggleOn = value > 0.0;
    const int itemId = truncatedToInt (value);
    // A NaN leaves every slider and knob where it is, but buttons, boxes, meters and animations
    // still take it.
    const bool isNumber = ! std::isnan (value);

    setMatching (imgButtons, controlID, [&] (juce::Button& b) { b.setToggleState (toggleOn, juce::dontSendNotification); });
    setMatching (toggleButtons, controlID, [&] (juce::Button& b) { b.setToggleState (toggleOn, juce::dontSendNotification); });
    setMatching (imgKnobs, controlID, [&] (juce::Slider& s) { if (isNumber) s.setValue (value, juce::dontSendNotification); });
    setMatching (imgSliders, controlID, [&] (juce::Slider& s) { if (isNumber) s.setValue (value, juce::dontSendNotification); });
    setMatching (sliders, controlID, [&] (juce::Slider& s) { if (isNumber) s.setValue (value, juce::dontSendNotification); });
    setMatching (comboBoxes, controlID, [&] (juce::ComboBox& c) { c.setSelectedId (itemId, juce::dontSendNotification); });
    setMatching (customComboBoxes, controlID, [&] (VynCustomComboBox& c) { c.setSelectedId (itemId); });
    setMatching (needleVuMeters, controlID, [&] (NeedleVuMeter& m) { m.setValue ((float) value); });
    setMatching (slideSelectors, controlID, [&] (VynImageSlideSelector& s)
    {
        // A selector is set only when the value maps to an index other than the one it shows.
        if (const auto index = s.indexForValue (value); index != s.currentIndex)
            s.setSelectedIndex (index);
    });
    setMatching (imgAnimations, controlID, [&] (ImgAnimation& a) { a.setValue ((float) value); });
}
