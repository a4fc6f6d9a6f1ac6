// Clicks the left button at a point of the screen through X's test extension, as a user's
// click reaches a window, and first gives the keyboard focus to the top-level window there as
// a window manager does on a click (the tests' display runs none; a JUCE popup menu closes
// at once in an application that has no focus). For the tests of the real program, whose
// components they cannot reach. Usage: pointer_click <x> <y>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs ("usage: pointer_click <x> <y>\n", stderr);
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr || ! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        std::fputs ("pointer_click: no display with the X test extension\n", stderr);
        return 1;
    }

    const int x = std::atoi (argv[1]), y = std::atoi (argv[2]);
    const Window root = DefaultRootWindow (display);
    Window topLevel = None;
    int windowX = 0, windowY = 0;
    XTranslateCoordinates (display, root, root, x, y, &windowX, &windowY, &topLevel);
    if (topLevel != None)
        XSetInputFocus (display, topLevel, RevertToParent, CurrentTime);

    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
