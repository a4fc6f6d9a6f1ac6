// Counts the colours that a window shows on the screen, up to 1000: one or two for a window
// left blank, many for one that shows its pages. Read from the screen (the root window), so
// an OpenGL window inside it counts as shown. For the tests of the real program, whose
// components they cannot reach. Usage: screen_colours <window ID>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs ("usage: screen_colours <window ID>\n", stderr);
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fputs ("screen_colours: no display\n", stderr);
        return 1;
    }

    const Window window = (Window) std::strtoul (argv[1], nullptr, 0);
    const Window root = DefaultRootWindow (display);
    XWindowAttributes attributes {};
    Window child = None;
    int x = 0, y = 0;
    if (XGetWindowAttributes (display, window, &attributes) == 0
        || ! XTranslateCoordinates (display, window, root, 0, 0, &x, &y, &child))
    {
        std::fputs ("screen_colours: no such window\n", stderr);
        return 1;
    }

    XImage* image = XGetImage (display, root, x, y, (unsigned) attributes.width, (unsigned) attributes.height,
                               AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        std::fputs ("screen_colours: the window is not on the screen\n", stderr);
        return 1;
    }

    constexpr size_t enough = 1000;
    std::set<unsigned long> colours;
    for (int row = 0; row < image->height && colours.size() < enough; ++row)
        for (int column = 0; column < image->width && colours.size() < enough; ++column)
            colours.insert (XGetPixel (image, column, row));

    std::printf ("%zu\n", colours.size());
    XDestroyImage (image);
    XCloseDisplay (display);
    return 0;
}
