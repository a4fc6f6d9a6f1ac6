#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Picks one of several slides laid side by side in one image by swiping the strip sideways;
// shortly after the strip comes to rest it glides to the nearest whole slide.
class VynImageSlideSelector : public juce::Viewport,
                              public juce::Timer
{
public:
    VynImageSlideSelector (const juce::Image& strip, int slides);
    ~VynImageSlideSelector() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintOverChildren (juce::Graphics& g) override;
    void visibleAreaChanged (const juce::Rectangle<int>& visibleArea) override;
    void timerCallback() override;

    // Moves to a slide without reporting it; an index past either end of the strip is
    // taken as that end.
    void setSelectedIndex (int index);

    // The current slide as 0 ... 1, first to last. A single slide is 0.
    double getSelectionValue() const noexcept;

    // The slide that a value 0 ... 1 selects: (slides - 1) x value, truncated.
    int indexForValue (double value) const noexcept;

    std::function<void (int index)> onSelectionChanged;
    int currentIndex = 0;
    int numSlides = 1;
    bool userScrolled = true;
    bool showArrows = false;
    juce::Colour arrowColour { 0xFFFFFFFF };
    juce::ImageComponent imageComponent;
    juce::ComponentAnimator animator;

    static constexpr int restBeforeGlideMs = 200;
    static constexpr int glideMs = 200;

private:
    int clampedIndex (int index) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynImageSlideSelector)
};
