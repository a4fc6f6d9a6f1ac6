/*
 * Finds a control of the host's interface by component ID and returns the first match in array
 * order, or null when none matches. Sliders are searched before image knobs, so a slider hides an
 * image knob that has the same ID.
 */
#include "layout/PluginUI.h"

namespace
{
template <typename ControlType>
ControlType* firstWithID (const juce::OwnedArray<ControlType>& array, const juce::String& controlID)
{
    for (auto* control : array)
        if (control->getComponentID() == controlID)
            return control;
    return nullptr;
}
} // namespace

juce::Slider* PluginUI::getSliderByID (const juce::String& controlID) const
{
    if (auto* slider = firstWithID (sliders, controlID))
        return slider;
    return firstWithID (imgKnobs, controlID);
}

juce::Label* PluginUI::getLabelByID (const juce::String& controlID) const
{
    return firstWithID (labels, controlID);
}

VynTableList* PluginUI::getTableByID (const juce::String& controlID) const
{
    return firstWithID (tableLists, controlID);
}
