#include "app/DisplayCheck.h"

#if KESTAL_CHECKS_DISPLAY

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace
{
    constexpr const char* needed = "The editor needs a display for its window: ";

    juce::String named()
    {
        return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    }

    // The variable comes from outside: control characters would break the one line.
    juce::String printable (const juce::String& text)
    {
        juce::String shown;
        for (const auto c : text)
            shown += (c < 0x20 || c == 0x7f) ? (juce::juce_wchar) '?' : c;
        return shown;
    }

    // Whether the display takes a connection. A server that refuses one (another user's, or
    // one that asks for a key the user lacks) has its reason written to the standard error,
    // once for each try and JUCE tries twice: the editor says it in its own line instead. The
    // standard error goes nowhere meanwhile; no other thread of the editor runs yet.
    bool takesAConnection (const juce::String& display)
    {
        // As JUCE does before it opens its own: Xlib is used from more than one thread.
        XInitThreads();

        std::fflush (stderr);
        const int kept = ::dup (STDERR_FILENO);
        const int nowhere = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
        const bool silenced = kept >= 0 && nowhere >= 0 && ::dup2 (nowhere, STDERR_FILENO) >= 0;

        auto* const connection = XOpenDisplay (display.toRawUTF8());

        if (silenced)
            ::dup2 (kept, STDERR_FILENO);
        for (const auto handle : { kept, nowhere })
            if (handle >= 0)
                ::close (handle);

        if (connection == nullptr)
            return false;
        XCloseDisplay (connection);
        return true;
    }
}

juce::String DisplayCheck::displayNamed()
{
    return "DISPLAY=" + printable (named());
}

juce::String DisplayCheck::whyNoDisplay()
{
    // JUCE would try ":0.0" in its place, a display the user did not name.
    const auto display = named();
    if (display.isEmpty())
        return juce::String (needed) + "DISPLAY is not set";

    // JUCE opens the display it names here, and lists no screen when that fails (as it may
    // still, should the display go between the two).
    if (! takesAConnection (display) || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return juce::String (needed) + displayNamed() + " cannot be opened";

    return {};
}

#endif
