#pragma once

#include "tests/support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Input made by the display server itself (X's test extension), for what only the window
// system's own events show: a click that activates a window and the focus change that
// follows it, keys going to the window that holds the focus, and a key held down, which the
// server repeats.
namespace testsupport
{
class DisplayServerInput
{
public:
    DisplayServerInput();
    ~DisplayServerInput();

    // False without a display that offers the extension.
    bool isAvailable() const noexcept { return display != nullptr; }

    // A press and release of the left button at a point of the component as the screen shows it.
    void click (juce::Component& component, juce::Point<int> position);
    void click (juce::Component& component)  { click (component, component.getLocalBounds().getCentre()); }

    // A key pressed and released, named as X names it ("x", "Return").
    void typeKey (const char* keyName);

    // A key pressed and left down (the server repeats it), and its release. A key still down
    // when this object goes is released then.
    void pressKey (const char* keyName);
    void releaseKey (const char* keyName);

    // Gives the keyboard focus to the window showing the component, as a window manager does
    // when the user clicks into it or switches to it. False if that window cannot be seen.
    bool giveFocusTo (juce::Component& component);

    // Shows a window of another client of the display (another application's) and gives it
    // the keyboard focus as giveFocusTo does: the keys typed next go to it. It goes when this
    // object goes.
    bool giveFocusToAnotherApplication();

    // Waits until the window showing the component has handled every event the server sent
    // it before the call: the pointer moves by a pixel, and the window's sight of that move
    // comes after all of them. The pointer must lie over that window.
    bool waitUntilHandled (juce::Component& component, int timeoutMs = stateDeadlineMs);

private:
    void sendKey (const char* keyName, bool down);
    bool giveFocusTo (unsigned long window);

    void* display = nullptr;
    unsigned long otherApplicationsWindow = 0;
    // Where the server sent the keyboard before this object moved it, given back at the end.
    unsigned long focusBefore = 0;
    int revertBefore = 0;
    bool movedFocus = false;
    int nudge = 1;
    juce::StringArray keysDown;

    JUCE_DECLARE_NON_COPYABLE (DisplayServerInput)
};
} // namespace testsupport
