#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A vertical slider drawn as one thumb picture that moves up and down.
class ImgVerticalSlider : public juce::Slider
{
public:
    ImgVerticalSlider();
    ~ImgVerticalSlider() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    juce::String getTextFromValue (double value) override;

    // A value that is not a number (set from outside) maps to the start of the range.
    double valueToProportionOfLength (double value) override;

    // Takes the thumb and measures its travel against the slider's current height.
    void setThumbImage (const juce::Image& thumb);

    // Top edge of the thumb for the current value.
    int getThumbY();

    juce::Image thumbImage;
    int travel = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgVerticalSlider)
};
