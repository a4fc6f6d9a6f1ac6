#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's modal information alert, shown over a window of the editor's that may hold
// the keyboard: once the alert has gone, typing goes where it went before, to the field the
// user was in.
//
// The alert takes the keyboard as it opens, before the window system tells the window that
// it lost it, so the framework never learns what had the keyboard in the window and, when
// the window is activated again, hands it to the window itself, where every key is lost.
// Here the window lets the keyboard go first, as it does for any other window that takes the
// keyboard; when it is activated again, the keyboard goes back as after that other window.
void showKeyboardKeepingAlert (juce::Component* window, const juce::String& title, const juce::String& text);
