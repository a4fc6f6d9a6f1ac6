#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A white caption on a transparent background that sizes itself to its text.
class QuickLabel : public juce::Label
{
public:
    QuickLabel (const juce::String& text, int x, int y);
    ~QuickLabel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickLabel)
};
