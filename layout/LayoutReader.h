#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PluginUI;

// Turns a layout document into the host's pages and controls. Errors in the document show
// only as a missing page or control: malformed XML, a root other than Product or an
// unknown Type builds nothing for that part and never fails.
class LayoutReader
{
public:
    struct Platform
    {
        bool isStandaloneApp = true;
        juce::String restrictionWords; // see LayoutRestriction::platformString

        static Platform current();
    };

    LayoutReader (PluginUI& host, Platform platform);

    void read (const juce::String& xmlText);

private:
    void readPanel (const juce::XmlElement& panel);
    void readParameter (juce::Component& page, const juce::XmlElement& parameter);
    bool isRestrictedAway (const juce::XmlElement& parameter) const;

    PluginUI& host;
    Platform platform;
};
