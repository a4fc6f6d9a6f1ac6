#pragma once

#include <juce_core/juce_core.h>

// Opens web addresses of the help page in the system's default browser. Only plain
// "http://" and "https://" addresses are handed over, and on Linux and macOS without a
// shell: the address is one argument of the desktop's launcher (xdg-open, open).
class SystemBrowser
{
public:
    // True for an address that starts with "http://" or "https://" (any case), has more
    // after it, and holds no whitespace, control character, quote, backtick, "$" or backslash.
    static bool isSafeAddress (const juce::String& address);

    // Launches the browser for a safe address; false when refused or the launch failed.
    static bool open (const juce::String& address);
};
