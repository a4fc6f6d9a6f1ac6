#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// A two-axis controller: a knob picture dragged over a background, reporting x and y as 0 ... 1.
class VynPadXY : public juce::Component
{
public:
    VynPadXY (const juce::Image& background, const juce::Image& knob, int marginX, int marginY);
    ~VynPadXY() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Centres the knob under the mouse, within its travel, and reports both values.
    void setKnobPosition (const juce::MouseEvent& e);

    // Places the knob for the two values without reporting them.
    void setValues (float x, float y);

    std::function<void (float x, float y)> onValueChange;
    std::function<void (const juce::MouseEvent&)> onMouseDownUp;
    juce::Image backgroundImage;
    juce::Image knobImage;
    int knobX = 0;
    int knobY = 0;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    int knobWidth = 0;
    int knobHeight = 0;
    float valueX = 0.0f;
    float valueY = 0.0f;
    int marginX = 0;
    int marginY = 0;

private:
    // Travel of the knob's top-left corner along one axis: from margin to margin + span.
    // Computed in 64 bits: the margins come from the layout and 3 x margin may not fit an int.
    struct Axis
    {
        juce::int64 margin;
        juce::int64 span;
    };

    Axis horizontalAxis() const noexcept;
    Axis verticalAxis() const noexcept;
    static int clampedToTravel (int position, Axis axis) noexcept;
    float valueAt (int position, Axis axis) const noexcept;
    int positionFor (float value, Axis axis) const noexcept;
    float withinRange (float value) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynPadXY)
};
