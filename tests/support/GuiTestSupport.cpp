/*
 * Drives components in tests in two ways: by calling a component's own mouseDown and mouseUp with
 * events built by mouseAt, or by handing events to a window's peer so the framework dispatches
 * them, stamped on eventClockNow. It also paints components into images, scans images for a
 * colour, and builds film strips and solid pictures. The lateness in eventClockLatenessMs is state
 * shared by the whole run: setEventClockLateBy changes it, and every stamp read afterwards carries
 * it.
 */
#include "tests/support/GuiTestSupport.h"

namespace testsupport
{
void click (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods, int clicks, bool dragged)
{
    constexpr float dragLength = 10.0f;
    const auto at = position.toFloat();
    // mouseDown may delete the component, so mouseUp is sent only while the SafePointer still
    // points at it.
    juce::Component::SafePointer<juce::Component> target (&component);
    component.mouseDown (mouseAt (component, at, mods, false, at, clicks));
    if (target != nullptr)
        component.mouseUp (mouseAt (component, dragged ? at.translated (dragLength, 0.0f) : at, mods, dragged, at, clicks));
}

void press (juce::Component& component, int heldMs, juce::Point<int> moveBy, juce::Point<int> position)
{
    constexpr int longPressMs = 300;     // the framework's
    constexpr float dragDistance = 4.0f; // the framework's
    const auto at = position.toFloat();
    const auto releasedAt = (position + moveBy).toFloat();
    // For example, heldMs 400 is flagged because it exceeds 300; moveBy (3, 0) is not flagged,
    // being 3 pixels away, while (0, 4) is.
    const bool flagged = heldMs > longPressMs || releasedAt.getDistanceFrom (at) >= dragDistance;

    juce::Component::SafePointer<juce::Component> target (&component);
    component.mouseDown (mouseAt (component, at, leftButton, false, at));
    if (target != nullptr)
        component.mouseUp (mouseAt (component, releasedAt, leftButton, flagged, at, 1, heldMs));
}

namespace
{
// As late as the slowest start measured (a pointer event the first of its run handled 3.9 s late).
juce::int64 eventClockLatenessMs = 3900;
} // namespace

juce::int64 eventClockNow()
{
    // With the default lateness, a stamp made at currentTimeMillis 10000 reads 13900.
    return juce::Time::currentTimeMillis() + eventClockLatenessMs;
}

void setEventClockLateBy (juce::int64 ms)
{
    eventClockLatenessMs = ms;
}

bool awaitAClickOfItsOwn (juce::Component& component, juce::Point<float> position)
{
    constexpr float sameSpot = 8.0f; // the framework's, for a mouse
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto screen = component.localPointToGlobal (position);
    const auto last = source.getLastMouseDownPosition();
    // A last press 8 or more pixels away on either axis cannot join a multiple click with one
    // here, so there is nothing to wait for.
    if (std::abs (last.x - screen.x) >= sameSpot || std::abs (last.y - screen.y) >= sameSpot)
        return true;

    // The framework stops counting at the first press before that does not count with it.
    const auto countsAlone = source.getLastMouseDownTime().toMilliseconds() + juce::MouseEvent::getDoubleClickTimeout();
    return pumpUntil ([countsAlone] { return eventClockNow() >= countsAlone; });
}

void mouseThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons)
{
    mouseThroughWindow (component, position, buttons, eventClockNow());
}

void mouseThroughWindow (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons,
                         juce::int64 timeMs)
{
    // ASSERT_NE fails the test and returns from this function when there is no peer, so no event
    // is sent.
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr) << "the component is in no window";
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            peer->getComponent().getLocalPoint (&component, position), buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, timeMs);
}

juce::Image paintToImage (juce::Component& component)
{
    // A component of zero width or height still gives a 1 x 1 image, cleared to transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

bool imageContains (const juce::Image& image, juce::Colour colour, int tolerance)
{
    // Scans row by row and stops at the first matching pixel; an empty image yields false.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (coloursWithin (image.getPixelAt (x, y), colour, tolerance))
                return true;

    return false;
}

juce::Image makeFilmStrip (int frameWidth, int frameHeight, int frames, bool sideBySide)
{
    // For example, 20 x 10 frames, 3 of them, stacked give a 20 x 30 image in which frame 1 fills
    // rows 10 to 19.
    juce::Image strip (juce::Image::ARGB, sideBySide ? frameWidth * frames : frameWidth,
                       sideBySide ? frameHeight : frameHeight * frames, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColour (k));
        if (sideBySide)
            g.fillRect (k * frameWidth, 0, frameWidth, frameHeight);
        else
            g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }

    return strip;
}

juce::Image makeSolid (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    // Filling the whole image with the colour replaces the transparent clear that the constructor
    // made.
    image.clear (image.getBounds(), colour);
    return image;
}

TestWindow::TestWindow (juce::Component& c) : content (c)
{
    content.setOpaque (true);
    // windowIsTemporary is the only style flag set; the component becomes its own top-level
    // window.
    content.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    content.setVisible (true);
    // The message loop is pumped for 50 ms before the test goes on, so messages that the new
    // window posts are handled first.
    pumpFor (50);
}

TestWindow::~TestWindow()
{
    content.removeFromDesktop();
}

void TestWindow::click (juce::Point<int> position, int pauseMs)
{
    auto* peer = content.getPeer();
    // Without a peer the click is dropped without any report.
    if (peer == nullptr)
        return;

    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressure = juce::MouseInputSource::defaultPressure;
    const auto orientation = juce::MouseInputSource::defaultOrientation;
    const auto at = position.toFloat();
    const auto pressed = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // A move with no buttons comes first, so the framework sees the pointer at the point before
    // the press.
    peer->handleMouseEvent (source, at, {}, pressure, orientation, eventClockNow());
    peer->handleMouseEvent (source, at, pressed, pressure, orientation, eventClockNow());
    // Each event is stamped when it is sent, so a pause of 400 ms makes the press about 400 ms
    // long on the event clock, enough to read as a long press.
    if (pauseMs > 0)
        pumpFor (pauseMs);
    peer->handleMouseEvent (source, at, {}, pressure, orientation, eventClockNow());
}
} // namespace testsupport
