#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A framework combo box that also reports a choice in its list of the item already
// selected, which the framework passes over as no change (onChange and the listeners hear
// changes only, as ever): for lists where choosing again means something.
class ComboBoxReportingEveryChoice : public juce::ComboBox
{
public:
    void showPopup() override;

    // The item already selected was chosen in the list again.
    std::function<void()> onChosenAgain;
};
