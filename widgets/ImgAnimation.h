#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shows the frame of a vertical film strip that a value between 0 and 1 selects; takes no input.
class ImgAnimation : public juce::Component
{
public:
    ImgAnimation (const juce::Image& filmStrip, int frames);
    ~ImgAnimation() override;

    void paint (juce::Graphics& g) override;

    void setValue (float value);

    juce::Image image;
    int numFrames = 1;
    int currentFrame = 0;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgAnimation)
};
