#include "app/DisplayCheck.h"

#if KESTAL_CHECKS_DISPLAY

namespace
{
    // The variable comes from outside: control characters would break the one line.
    juce::String printable (const juce::String& text)
    {
        juce::String shown;
        for (const auto c : text)
            shown += (c < 0x20 || c == 0x7f) ? (juce::juce_wchar) '?' : c;
        return shown;
    }
}

juce::String DisplayCheck::whyNoDisplay()
{
    constexpr const char* needed = "The editor needs a display for its window: ";

    // JUCE would try ":0.0" in its place, a display the user did not name.
    const auto named = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    if (named.isEmpty())
        return juce::String (needed) + "DISPLAY is not set";

    // JUCE opens the display it names here, and lists no screen when that fails.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return juce::String (needed) + "DISPLAY=" + printable (named) + " cannot be opened";

    return {};
}

#endif
