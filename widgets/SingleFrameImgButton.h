#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A picture stretched over its bounds that reports a click through one function object.
class SingleFrameImgButton : public juce::Component
{
public:
    SingleFrameImgButton (const juce::Image& image, float opacity);
    ~SingleFrameImgButton() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;
    juce::Image image;
    float opacity;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SingleFrameImgButton)
};
