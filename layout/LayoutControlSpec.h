#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PluginUI;

// One Parameter of a layout panel as the reader has read it: the attributes every control
// shares, the Type element with the control's own settings, and where the control goes.
struct LayoutControlSpec
{
    PluginUI& host;
    juce::Component& page;
    const juce::XmlElement& parameter;
    // The Type element; an empty element when the Parameter has none, so that every Type
    // attribute reads as absent.
    const juce::XmlElement& typeElement;

    juce::String id, label, type;
    // Bounded as LayoutValues bounds positions and sizes, so they add up without overflowing.
    int posX = 0, posY = 0, width = 0, height = 0;
    double min = 0.0, max = 0.0, step = 0.0, defaultValue = 0.0;

    juce::Rectangle<int> bounds() const { return { posX, posY, width, height }; }

    // Min, Max and Step as the slider Types take them. An empty or reversed range would
    // divide by zero when a slider maps its value, so it becomes Min ... Min + 1; a negative
    // Step becomes 0, a continuous slider.
    void setSliderRange (juce::Slider& slider) const
    {
        slider.setRange (min, max > min ? max : min + 1.0, juce::jmax (0.0, step));
    }

    // Which of the common steps a control takes after it is appended to its array.
    enum CommonStep
    {
        setsComponentID   = 1 << 0,
        setsNameFromLabel = 1 << 1,
        setsBounds        = 1 << 2,
        allCommonSteps    = setsComponentID | setsNameFromLabel | setsBounds
    };

    // The steps every control shares, in order: append to its host array, make visible, add
    // to the page, component ID, component name, bounds.
    template <typename ControlType>
    ControlType& place (juce::OwnedArray<ControlType>& array, std::unique_ptr<ControlType> control,
                        int steps = allCommonSteps) const
    {
        auto& placed = *array.add (control.release());
        placed.setVisible (true);
        page.addAndMakeVisible (placed);
        if ((steps & setsComponentID) != 0)
            placed.setComponentID (id);
        if ((steps & setsNameFromLabel) != 0)
            placed.setName (label);
        if ((steps & setsBounds) != 0)
            placed.setBounds (bounds());
        return placed;
    }
};
