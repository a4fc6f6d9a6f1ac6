#include "app/LostDisplay.h"

#if KESTAL_CHECKS_DISPLAY

#include <atomic>
#include <string>
#include <unistd.h>

#include <X11/Xlib.h>

namespace
{
    // Set before the display can go, and not changed afterwards: the handler makes nothing.
    void (*workBeforeTheEnd)() = nullptr;
    std::string endLine;
    std::atomic<bool> ending { false };

    int endEditor (Display*)
    {
        // Two threads may notice; the first ends the process, the other waits for that. Its
        // return would end the process at once, with status 1 but before the first is done.
        if (ending.exchange (true))
            for (;;)
                ::pause();

        if (workBeforeTheEnd != nullptr)
            workBeforeTheEnd();

        [[maybe_unused]] const auto written = ::write (STDERR_FILENO, endLine.data(), endLine.size());
        // Nothing of the usual end: JUCE's would close windows on a display that is gone.
        ::_exit (1);
    }
}

void LostDisplay::endEditorWhenLost (void (*lastWork)(), const juce::String& line)
{
    workBeforeTheEnd = lastWork;
    endLine = line.toStdString() + "\n";
    XSetIOErrorHandler (endEditor);
}

#endif
