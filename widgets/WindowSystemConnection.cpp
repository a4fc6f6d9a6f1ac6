// JUCE's own X declarations (its window system and its Xlib entry points) come with its
// header only when asked for, and only in this file.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/WindowSystemConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace WindowSystemConnection
{
namespace
{
::Display* juceDisplay()
{
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        return windowSystem->getDisplay();
    return nullptr;
}
} // namespace

bool hasUnhandledEvents()
{
    auto* display = juceDisplay();
    if (display == nullptr)
        return false;

    // QueuedAlready: only what Xlib holds, without reading or flushing the connection.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) > 0;
}

void handleUnhandledEvents()
{
    auto* display = juceDisplay();
    if (display == nullptr)
        return;

    int connection = -1;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        connection = juce::X11Symbols::getInstance()->xConnectionNumber (display);
    }
    // The callback JUCE registered for its connection: it handles every queued event.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}

void repeatHeldKeysWithoutReleases()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    static ::Display* askedFor = nullptr;
    if (display == nullptr || display == askedFor)
        return;

    askedFor = display;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    Bool supported = False;
    XkbSetDetectableAutoRepeat (display, True, &supported);
}

bool offersOpenGL()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    int opcode = 0, firstEvent = 0, firstError = 0;
    return juce::X11Symbols::getInstance()->xQueryExtension (display, "GLX", &opcode, &firstEvent, &firstError) != False;
}
} // namespace WindowSystemConnection

#else

namespace WindowSystemConnection
{
bool hasUnhandledEvents()            { return false; }
void handleUnhandledEvents()         {}
void repeatHeldKeysWithoutReleases() {}
bool offersOpenGL()                  { return true; }
} // namespace WindowSystemConnection

#endif
