#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A toggle button drawn from a vertical film strip: latching (off, pressed and on
// pictures) or momentary (released and pressed pictures).
class ImgToggleButton : public juce::ToggleButton
{
public:
    // A frame count below 1 is taken as 1; a momentary button always cuts its strip in two.
    ImgToggleButton (const juce::Image& filmStrip, int frameCount, bool latching, bool reversed);
    ~ImgToggleButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The frame that paint draws: currentFrame, mirrored when the strip is reversed.
    int getFrameToDraw() const noexcept;

    std::function<void()> onPopupClick;
    bool isLatch;
    bool isPressed = false;
    bool isReversed;
    juce::Image image;
    int numFrames;
    int currentFrame = 0;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImgToggleButton)
};
