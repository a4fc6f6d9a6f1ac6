#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A popup click is the right button or a click with Ctrl held, on every platform
// (JUCE's own test on Linux accepts only the right button).
inline bool isPopupClick (const juce::ModifierKeys& modifiers)
{
    return modifiers.isRightButtonDown() || modifiers.isCtrlDown();
}

inline bool isPopupClick (const juce::MouseEvent& event)
{
    return isPopupClick (event.mods);
}
