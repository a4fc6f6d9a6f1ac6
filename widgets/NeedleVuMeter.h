#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An analogue meter: a background picture and the needle frame that the value selects.
class NeedleVuMeter : public juce::Component
{
public:
    NeedleVuMeter (const juce::Image& background, const juce::Image& needleStrip, int frames);
    ~NeedleVuMeter() override;

    void paint (juce::Graphics& g) override;

    // Selects frame (frames - 1) x value; values outside 0 ... 1 select frames past either
    // end of the strip, which show no needle.
    void setValue (float value);

    juce::Image backgroundImage;
    juce::Image needleImage;
    int numFrames = 1;
    int currentFrame = 0;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NeedleVuMeter)
};
