#pragma once

#include "tests/support/Display.h"
#include "tests/support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

// Driving and looking at components in tests: synthetic mouse events, pictures of what they
// paint, colour comparison, film strips with one flat colour per frame, and a window on the
// (virtual) display for what needs one.
namespace testsupport
{
const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys ctrlLeftButton { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

// A mouse event as the framework would deliver it to `c`, at `position` in its own
// coordinates, for a press that started at `downPosition`, `heldMs` earlier. `dragged` is the
// framework's flag, which a move of 4 pixels and a press held longer than 300 ms both set.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods = leftButton,
                                 bool dragged = false, juce::Point<float> downPosition = {}, int clicks = 1,
                                 int heldMs = 0)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition,
                             now - juce::RelativeTime::milliseconds (heldMs), clicks, dragged);
}

// mouseDown then mouseUp on the component itself, pressed where the event is; `dragged`
// releases it 10 pixels further right, as the end of a drag.
void click (juce::Component& component, juce::Point<int> position = {}, juce::ModifierKeys mods = leftButton,
            int clicks = 1, bool dragged = false);

// mouseDown then mouseUp on the component itself for a press held `heldMs` and released
// `moveBy` away from `position`, flagged as the framework flags it.
void press (juce::Component& component, int heldMs, juce::Point<int> moveBy = {}, juce::Point<int> position = {});

// The clock JUCE stamps the window system's pointer events on. On Linux it is the X server's
// time plus an offset fixed when the run's first pointer event was handled, so it runs late
// against Time::currentTimeMillis() by as long as that event waited: seconds, in some runs.
// The events a test makes are stamped on it, as late as the slowest start seen unless the
// program takes the lateness its window system's own events show, the same for the whole
// run, as JUCE's is. A stamp is never ahead of it: no window system hands over an event
// before it was made.
juce::int64 eventClockNow();
void setEventClockLateBy (juce::int64 ms);

// A mouse event through the peer of the window that shows `component`, as the window system
// hands one over: the framework finds the component under the point, counts multiple clicks
// and tells long presses by the event's time, and moves the keyboard focus. `position` is in
// the component's own coordinates; `buttons` are those held (none for a release or a move).
void mouseThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons,
                         juce::int64 timeMs);
// The same, made now.
void mouseThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons);

// Waits until a press at the point would count as a click of its own, not as part of a
// multiple click with the last one there. False if it waited in vain.
bool awaitAClickOfItsOwn (juce::Component& component, juce::Point<float> position);

// The framework's snapshot of the component: opaque components come back without alpha.
inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

// The component painted into an ARGB image of its own size (at least one pixel), alpha kept.
juce::Image paintToImage (juce::Component& component);

// Every channel, alpha included, within the tolerance.
inline bool coloursWithin (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto close = [tolerance] (int x, int y) { return std::abs (x - y) <= tolerance; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed())
        && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
}

inline ::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    if (coloursWithin (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                         << " but expected " << expected.toDisplayString (true);
}

// Whether any pixel of the image is (nearly) the given colour.
bool imageContains (const juce::Image& image, juce::Colour colour, int tolerance = 3);

// Distinct for every frame up to 256, so a picture shows which frame was drawn. The first
// six are pure primaries and mixes, which tests of blended drawing check channel by channel.
inline juce::Colour frameColour (int frame)
{
    static const juce::uint32 primaries[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF };
    if (frame >= 0 && frame < 6)
        return juce::Colour (primaries[frame]);
    return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 0x40);
}

// frames pictures of frameWidth x frameHeight, frame k filled with frameColour (k), stacked
// vertically (or side by side).
juce::Image makeFilmStrip (int frameWidth, int frameHeight, int frames, bool sideBySide = false);

juce::Image makeSolid (int width, int height, juce::Colour colour);

// The framework finds what lies under a point only inside a window, so a control whose
// mouse handling looks up positions is put on the (virtual) desktop.
inline void putOnDesktop (juce::Component& c)
{
    c.setVisible (true);
    c.addToDesktop (0);
}

// A top-level window on the (virtual) display around a component, for tests that need the
// framework's own mouse dispatch or keyboard focus.
struct TestWindow
{
    explicit TestWindow (juce::Component& content);
    ~TestWindow();

    // A press and release at a position inside the window, through the window's peer.
    void click (juce::Point<int> position, int pauseMs = 0);

    juce::Component& content;
};
} // namespace testsupport
