// JUCE's own X declarations (its window system, with its display) come with its header only
// when asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "tests/support/KeyReleasesToTheWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlibint.h>

namespace testsupport
{
namespace
{
using WireToEvent = Bool (*) (Display*, XEvent*, xEvent*);

::Display* display = nullptr;
WireToEvent handOn = nullptr;
int releases = 0;

// Xlib's conversion of every key release read from the server, before anyone sees the event.
Bool countRelease (Display* d, XEvent* event, xEvent* wire)
{
    const auto converted = handOn (d, event, wire);
    if (event->type == KeyRelease)
        ++releases;
    return converted;
}
} // namespace

KeyReleasesToTheWindows::KeyReleasesToTheWindows()
{
    jassert (display == nullptr);
    releases = 0;
    if (auto* windowSystem = juce::XWindowSystem::getInstance())
        display = windowSystem->getDisplay();
    if (display == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    handOn = XESetWireToEvent (display, KeyRelease, countRelease);
}

KeyReleasesToTheWindows::~KeyReleasesToTheWindows()
{
    if (display != nullptr)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XESetWireToEvent (display, KeyRelease, handOn);
    }
    display = nullptr;
    handOn = nullptr;
}

int KeyReleasesToTheWindows::count() const
{
    return releases;
}
} // namespace testsupport
