#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One module parameter on the Edit Engine or Edit Effects page: a text line with the
// parameter's name and the module's text for its value, over a flat track and thumb.
// A horizontal drag moves the value (relative to where it was); a drag that goes vertical
// first is left to the page's viewport, which scrolls. A press alone moves nothing. A click
// toggles a two-state parameter; a double click on the text line of a 0..127 parameter asks
// for a typed value.
class VynKestalParamSlider : public juce::Slider
{
public:
    static constexpr int sliderHeight = 55;
    static constexpr int textHeight = 20;
    static constexpr int dragThreshold = 2;        // pixels before a drag picks its direction
    static constexpr int valueEntryMaximum = 127;  // only such parameters take typed values

    enum DragDirection
    {
        undecided = 0,
        vertical = 1,
        horizontal = 2
    };

    VynKestalParamSlider (int width, int maxValue, int paramIndex, juce::String parameterId, juce::String name);
    ~VynKestalParamSlider() override;

    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The framework's drag maps the value at the press to a share of the track and back, so a
    // press, or a drag back to where it began, can land a hair off the integer it started on
    // (29 of 0..100 comes back as 28.999...), which truncation would send and show as 28. A
    // value that close to an integer is taken as the integer.
    double snapValue (double attemptedValue, DragMode dragMode) override;

    // The module reported a value and its text: shown without calling onValueChange, so
    // nothing goes back to the module. Repaints only when something visible changed.
    void showReportedValue (int value, const juce::String& text);

    // The user set a value (a drag, a click on a switch, a typed value): the text line shows
    // that number until the module reports its own text for the parameter.
    void showValueSet (int value);

    // Where the thumb's left edge stands for the shown value (a maximum of 0 or less, and
    // any value outside the range, keep it on the track).
    int thumbX() const noexcept;
    juce::Rectangle<int> trackBounds() const noexcept;
    // Whether the value can move at all (a parameter with maximum 0 or less cannot).
    bool hasRange() const noexcept  { return maxValue > 0; }

    const int paramIndex;
    const int maxValue;
    const juce::String displayName;
    juce::String valueText;
    int shownValue = 0;
    juce::Colour barColour { 0xffa0a0a0 };
    const int barWidth;
    const int thumbWidth;
    const juce::Rectangle<int> textArea;
    int dragDirection = undecided;

    std::function<void (int value, const juce::String& name)> onValueBoxDoubleClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynKestalParamSlider)
};
