#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// On Linux the window needs an X display, and JUCE goes on without one until laying out the
// first window crashes. Elsewhere the system always provides the screen.
#if JUCE_LINUX || JUCE_BSD
 #define KESTAL_CHECKS_DISPLAY 1
#else
 #define KESTAL_CHECKS_DISPLAY 0
#endif

#if KESTAL_CHECKS_DISPLAY

// Tells, before any window is made, whether the editor has a display to show its window on.
namespace DisplayCheck
{
    // Why there is no display, as one line for the standard error; empty when there is one.
    juce::String whyNoDisplay();

    // "DISPLAY=<the display named>", as the lines about the display show it.
    juce::String displayNamed();
}

#endif
