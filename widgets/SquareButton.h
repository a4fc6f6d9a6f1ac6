#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A flat rounded button with an optional icon and an on-state set by its owner; it reports
// a click through onClick alone (a double click once) and paints itself, ignoring the
// framework button's state.
class SquareButton : public juce::Button
{
public:
    SquareButton (juce::String text, int unused);
    ~SquareButton() override;

    // Both the off-state and the on-state text.
    void setText (const juce::String& newText);
    void setTexts (const juce::String& newOffText, const juce::String& newOnText);
    void setImage (const juce::Image& newImage);
    void setOnState (bool shouldBeOn);

    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    // Owners may write these directly and repaint.
    std::function<void (const juce::MouseEvent&)> onClick;
    int isOn = 0;
    juce::Image image;
    juce::String onText;
    juce::String offText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SquareButton)
};
