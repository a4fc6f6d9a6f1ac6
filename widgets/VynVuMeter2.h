#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A vertical bar of coloured LED segments with an optional held peak; its owner writes
// level (0 ... 1) and repaints.
class VynVuMeter2 : public juce::Component
{
public:
    VynVuMeter2();
    ~VynVuMeter2() override;

    void paint (juce::Graphics& g) override;

    // The bar from its base: green, then yellow, then red segments.
    void setSpecs (int green, int yellow, int red);

    static juce::Colour greenSegmentColour();
    static juce::Colour yellowSegmentColour();
    static juce::Colour redSegmentColour();

    juce::Array<juce::Colour> segmentColours;
    bool linearScale = false;
    bool reversed = false;
    bool holdPeak = false;
    float peakLevel = 0.0f;
    float peakY = 0.0f;
    float level = 0.0f;
    float dbMin = -60.0f;
    float dbMax = 0.0f;
    juce::Colour backgroundColour { 0xFF000000 };
    juce::Colour peakColour;
    int holdCounter = 0;
    int holdTime = 25;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynVuMeter2)
};
