#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Input made by the display server itself (X's test extension), for what only the window
// system's own events show: a click that activates a window and the focus change that
// follows it, and keys going to the window that holds the focus.
//
// JUCE reads the server's events only when its connection becomes readable, but any round
// trip it makes meanwhile (its tooltip asks where the pointer is ten times a second) takes
// the events that came before the reply into Xlib's queue, where they wait for the next
// event. A user's hand makes that event soon; a test's input would wait for ever. So while
// this object lives, a timer on the message thread touches a property of every window of
// the application now and then: the property's notice wakes JUCE's reading, which empties
// the queue.
namespace testsupport
{
class DisplayServerInput : private juce::Timer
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

    // Waits until the window showing the component has handled every event the server sent
    // it before the call: the pointer moves by a pixel, and the window's sight of that move
    // comes after all of them. The pointer must lie over that window.
    bool waitUntilHandled (juce::Component& component, int timeoutMs = 10000);

private:
    static constexpr int wakeIntervalMs = 50;

    void timerCallback() override;

    void* display = nullptr;
    unsigned long wakeProperty = 0;
    long wakeCount = 0;
    int nudge = 1;

    JUCE_DECLARE_NON_COPYABLE (DisplayServerInput)
};
} // namespace testsupport
