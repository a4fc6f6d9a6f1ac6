/*
 * Helpers for widget tests. TestMouse builds mouse events and calls a component's handlers
 * directly, while TestWindow puts a component on the desktop and sends clicks through its peer, so
 * the framework does the dispatching. The film strip gives each frame a known colour, and
 * paintToImage renders a component offscreen so tests can read its pixels. pump runs the message
 * loop for a while; the window calls it after it is shown and, when asked, between press and
 * release.
 */
#include "WidgetTestSupport.h"

namespace TestMouse
{
juce::MouseEvent event (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods, int clicks,
                        bool dragged)
{
    // One timestamp serves as both the event time and the mouse-down time, so the event looks like
    // a press that began now. Pressure is 1 and the other pen fields are zero.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), mods, 1.0f, 0.0f,
                             0.0f, 0.0f, 0.0f, &component, &component, now, position.toFloat(), now, clicks, dragged);
}

void click (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods, int clicks, bool dragged)
{
    // mouseDown may delete the component; the safe pointer then becomes null and mouseUp is
    // skipped. The press is always sent as not dragged, and only the release carries the dragged
    // flag.
    juce::Component::SafePointer<juce::Component> target (&component);
    component.mouseDown (event (component, position, mods, clicks, false));
    if (target != nullptr)
        component.mouseUp (event (component, position, mods, clicks, dragged));
}
} // namespace TestMouse

// content is held by reference, so the caller owns it and it must outlive the window; the
// destructor takes it back off the desktop.
TestWindow::TestWindow (juce::Component& c) : content (c)
{
    content.setOpaque (true);
    content.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    content.setVisible (true);
    // Gives the new window 50 ms of message handling before a test uses it.
    pump (50);
}

TestWindow::~TestWindow()
{
    content.removeFromDesktop();
}

bool TestWindow::hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void TestWindow::click (juce::Point<int> position, int pauseMs)
{
    auto* peer = content.getPeer();
    // Without a peer the click is dropped without any sign.
    if (peer == nullptr)
        return;

    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressure = juce::MouseInputSource::defaultPressure;
    const auto orientation = juce::MouseInputSource::defaultOrientation;
    const auto at = position.toFloat();
    const auto pressed = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // A move with no buttons comes first, so the peer sees the pointer at the spot before the
    // press. The optional pause lets timers and repaints run while the button is held.
    peer->handleMouseEvent (source, at, {}, pressure, orientation, juce::Time::currentTimeMillis());
    peer->handleMouseEvent (source, at, pressed, pressure, orientation, juce::Time::currentTimeMillis());
    if (pauseMs > 0)
        pump (pauseMs);
    peer->handleMouseEvent (source, at, {}, pressure, orientation, juce::Time::currentTimeMillis());
}

juce::Colour frameColour (int frame)
{
    static const juce::uint32 colours[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF };
    // The six colours repeat, so frame 7 gets the same colour as frame 1.
    return juce::Colour (colours[frame % 6]);
}

juce::Image makeFilmStrip (int frameCount, int w, int h)
{
    // Frames are stacked top to bottom: frame k fills rows k*h to k*h+h-1. With h = 20, frame 2
    // covers rows 40 to 59.
    juce::Image strip (juce::Image::ARGB, w, h * frameCount, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frameCount; ++k)
    {
        g.setColour (frameColour (k));
        g.fillRect (0, k * h, w, h);
    }
    return strip;
}

juce::Image paintToImage (juce::Component& component)
{
    // jmax keeps a zero-size component from giving an empty image; it gets 1 x 1 instead.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
