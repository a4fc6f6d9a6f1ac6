#pragma once

#include <juce_core/juce_core.h>

// Decides whether a layout control is built on this platform, from the ShowIf and HideIf
// token lists of its Restriction element.
class LayoutRestriction
{
public:
    // "Standalone " when running as a standalone application, then the platform words:
    // "iOS ", "Android ", "Mac " and/or "Windows ".
    static juce::String platformString (bool isStandaloneApp, juce::SystemStats::OperatingSystemType os);

    // A token ends at a blank, LF, CR or TAB, except inside double quotes (which stay part
    // of the token). Empty tokens are dropped: they would match every platform.
    static juce::StringArray tokenise (const juce::String& list);

    // ShowIf must name a word of the platform string for the control to appear; HideIf wins.
    static bool isHidden (const juce::String& showIf, const juce::String& hideIf, const juce::String& platform);
};
