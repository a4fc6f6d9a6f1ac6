#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider drawn as the frame of a vertical film strip that its value selects.
class ImgRotaryKnob : public juce::Slider
{
public:
    ImgRotaryKnob (const juce::Image& filmStrip, int frames);
    ~ImgRotaryKnob() override;

    void paint (juce::Graphics& g) override;
    juce::String getTextFromValue (double value) override;

    // A value that is not a number (set from outside) maps to the start of the range, so a
    // drag from it moves from the minimum instead of reporting NaN.
    double valueToProportionOfLength (double value) override;

    // The frame that the current value selects.
    int getFrameIndex();

    juce::Image image;
    int numFrames = 1;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgRotaryKnob)
};
