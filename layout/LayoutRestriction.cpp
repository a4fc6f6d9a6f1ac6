/*
 * Builds the platform word string and decides from a Restriction's token lists whether a control
 * is hidden on that platform.
 */
#include "layout/LayoutRestriction.h"

juce::String LayoutRestriction::platformString (bool isStandaloneApp, juce::SystemStats::OperatingSystemType os)
{
    juce::String platform;
    if (isStandaloneApp)
        platform << "Standalone ";

    if (os == juce::SystemStats::iOS)
        platform << "iOS ";
    else if (os == juce::SystemStats::Android)
        platform << "Android ";
    else
    {
        // The OS type is a set of bit flags, so every Mac or Windows version matches.
        if ((os & juce::SystemStats::MacOSX) != 0)
            platform << "Mac ";
        if ((os & juce::SystemStats::Windows) != 0)
            platform << "Windows ";
    }
    return platform;
}

juce::StringArray LayoutRestriction::tokenise (const juce::String& list)
{
    juce::StringArray tokens;
    tokens.addTokens (list, " \n\r\t", "\"");
    tokens.trim();
    tokens.removeEmptyStrings();
    return tokens;
}

bool LayoutRestriction::isHidden (const juce::String& showIf, const juce::String& hideIf, const juce::String& platform)
{
    bool hidden = true;
    for (const auto& token : tokenise (showIf))
        if (platform.contains (token))
            hidden = false;
    for (const auto& token : tokenise (hideIf))
        if (platform.contains (token))
            hidden = true;
    return hidden;
}
