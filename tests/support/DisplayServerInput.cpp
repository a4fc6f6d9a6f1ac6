#include "tests/support/DisplayServerInput.h"
#include "tests/support/MessagePump.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace testsupport
{
namespace
{
Display* x11 (void* d)  { return static_cast<Display*> (d); }

juce::Point<int> physicalScreenPoint (juce::Component& component, juce::Point<int> position)
{
    const auto logical = component.localPointToGlobal (position.toFloat());
    return juce::Desktop::getInstance().getDisplays().logicalToPhysical (logical).roundToInt();
}

// Notes where the window last saw the pointer.
struct PointerWatch : juce::MouseListener
{
    void mouseMove (const juce::MouseEvent& e) override  { seen = e.getScreenPosition(); }
    void mouseDrag (const juce::MouseEvent& e) override  { seen = e.getScreenPosition(); }

    juce::Point<int> seen;
};
} // namespace

DisplayServerInput::DisplayServerInput()
{
    auto* d = XOpenDisplay (nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (d != nullptr && ! XTestQueryExtension (d, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (d);
        d = nullptr;
    }
    display = d;
}

DisplayServerInput::~DisplayServerInput()
{
    // A key left down would go on repeating into whatever runs next on the display.
    for (const auto& key : juce::StringArray (keysDown))
        releaseKey (key.toRawUTF8());
    // The keyboard focus outlives every window it was given to (it falls back to the root,
    // not to the pointer's window as on a fresh server): what runs next on the display would
    // find its windows never focused and its menus closing at once.
    if (display != nullptr && movedFocus)
        XSetInputFocus (x11 (display), (::Window) focusBefore, revertBefore, CurrentTime);
    if (display != nullptr && otherApplicationsWindow != 0)
        XDestroyWindow (x11 (display), otherApplicationsWindow);
    if (display != nullptr)
        XCloseDisplay (x11 (display));
}

void DisplayServerInput::click (juce::Component& component, juce::Point<int> position)
{
    if (display == nullptr)
        return;

    const auto at = physicalScreenPoint (component, position);
    XTestFakeMotionEvent (x11 (display), -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent (x11 (display), Button1, True, CurrentTime);
    XTestFakeButtonEvent (x11 (display), Button1, False, CurrentTime);
    XSync (x11 (display), False);
}

void DisplayServerInput::typeKey (const char* keyName)
{
    sendKey (keyName, true);
    sendKey (keyName, false);
}

void DisplayServerInput::pressKey (const char* keyName)
{
    keysDown.addIfNotAlreadyThere (keyName);
    sendKey (keyName, true);
}

void DisplayServerInput::releaseKey (const char* keyName)
{
    keysDown.removeString (keyName);
    sendKey (keyName, false);
}

void DisplayServerInput::sendKey (const char* keyName, bool down)
{
    if (display == nullptr)
        return;

    const auto code = XKeysymToKeycode (x11 (display), XStringToKeysym (keyName));
    XTestFakeKeyEvent (x11 (display), code, down ? True : False, CurrentTime);
    XSync (x11 (display), False);
}

bool DisplayServerInput::giveFocusTo (juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer != nullptr && giveFocusTo ((unsigned long) (::Window) (juce::pointer_sized_uint) peer->getNativeHandle());
}

bool DisplayServerInput::giveFocusToAnotherApplication()
{
    if (display == nullptr)
        return false;

    if (otherApplicationsWindow == 0)
    {
        auto* d = x11 (display);
        otherApplicationsWindow = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, 200, 100, 0, 0, 0);
        XMapRaised (d, otherApplicationsWindow);
    }
    return giveFocusTo (otherApplicationsWindow);
}

bool DisplayServerInput::giveFocusTo (unsigned long window)
{
    if (display == nullptr)
        return false;

    // The server refuses the focus to a window not yet on screen (the window's own client
    // may not have sent its mapping yet), with an error that ends the program.
    auto* d = x11 (display);
    const auto viewable = [&]
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (d, window, &attributes) != 0 && attributes.map_state == IsViewable;
    };
    if (! pumpUntil (viewable))
        return false;

    if (! movedFocus)
    {
        ::Window focused = 0;
        XGetInputFocus (d, &focused, &revertBefore);
        focusBefore = (unsigned long) focused;
        movedFocus = true;
    }
    XSetInputFocus (d, window, RevertToParent, CurrentTime);
    XSync (d, False);
    return true;
}

bool DisplayServerInput::waitUntilHandled (juce::Component& component, int timeoutMs)
{
    if (display == nullptr)
        return false;

    ::Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer (x11 (display), DefaultRootWindow (x11 (display)), &root, &child, &x, &y, &windowX, &windowY, &mask);

    // Back and forth, so the pointer stays where the test put it.
    nudge = -nudge;
    const juce::Point<int> target { x + nudge, y };
    auto* window = component.getTopLevelComponent();
    PointerWatch watch;
    window->addMouseListener (&watch, true);
    XTestFakeMotionEvent (x11 (display), -1, target.x, target.y, CurrentTime);
    XSync (x11 (display), False);

    const auto logicalTarget = juce::Desktop::getInstance().getDisplays().physicalToLogical (target);
    const bool seen = pumpUntil ([&] { return watch.seen == logicalTarget; }, timeoutMs);
    window->removeMouseListener (&watch);
    return seen;
}
} // namespace testsupport
