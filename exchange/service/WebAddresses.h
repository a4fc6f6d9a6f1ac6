#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// Every address on the maker's web host, derived from one web base: scheme, host and
// optional port ("https://www.kestal.example", "http://127.0.0.1:8123").
struct WebAddresses
{
    juce::String webBase;
    // The exchange service's one script.
    juce::String cloudUrl;
    // The editor's version text.
    juce::String editorVersionUrl;
    // The module firmware's version check.
    juce::String firmwareVersionUrl;
    // The host (and port) as the update message names it.
    juce::String hostName;

    static WebAddresses fromBase (const juce::String& webBase);

    // From the environment variable KESTAL_WEB_BASE when it holds a web base, else from the
    // build's default; read once.
    static const WebAddresses& forThisRun();
};

// Whether text is a web base: http or https, a host name or address, an optional port and
// nothing else (a trailing "/" allowed).
bool isWebBase (const juce::String& text);

// The environment's value when it is a web base, else the build's default; without a
// trailing "/" and with the scheme in lower case. A value that is set but refused is reported
// on `report`, in one line.
juce::String chooseWebBase (const juce::String& environmentValue, const juce::String& buildDefault, std::ostream& report);

// The host and port of an address: "www.kestal.example" of "https://www.kestal.example/a.txt".
juce::String hostNameOf (const juce::String& url);
