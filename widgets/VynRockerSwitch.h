#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle button drawn as an 80-pixel two-half switch whose lit half carries the label
// of the current state.
class VynRockerSwitch : public juce::ToggleButton
{
public:
    explicit VynRockerSwitch (const juce::String& buttonText);
    ~VynRockerSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::String offLabel { "OFF" };
    juce::String onLabel { "ON" };

    static constexpr int switchWidth = 80;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynRockerSwitch)
};
