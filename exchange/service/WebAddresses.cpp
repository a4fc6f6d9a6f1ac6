/*
 * Decides the web host for this run and derives the service and version addresses from it. An
 * environment variable can replace the build's default host, but only when isWebBase accepts it;
 * otherwise a non-empty value is reported and the default is used. The chosen base loses a
 * trailing slash and gets a lower-case scheme. fromBase then appends the fixed paths and extracts
 * the host name, and forThisRun does all this once and keeps the result.
 */
#include "exchange/service/WebAddresses.h"

#include <iostream>

#ifndef KESTAL_WEB_BASE_DEFAULT
 #error "The build names the maker's web host in KESTAL_WEB_BASE_DEFAULT"
#endif

namespace
{
const char* const environmentVariable = "KESTAL_WEB_BASE";
const char* const cloudPath = "/Products/Kestal/cloud/cloud.asp";
const char* const editorVersionPath = "/products/kestal/editorappversion.txt";
const char* const firmwareVersionPath = "/verifyversion.asp?PID=0010";

juce::String withoutScheme (const juce::String& url)
{
    return url.fromFirstOccurrenceOf ("://", false, false);
}

bool isHostAndPort (const juce::String& authority)
{
    auto host = authority;
    const auto colon = authority.lastIndexOfChar (':');
    // A colon counts as the port separator only when the text does not end in "]", so "[::1]"
    // keeps its colons while "[::1]:8080" splits at the last colon.
    if (colon >= 0 && ! authority.endsWithChar (']'))
    {
        const auto port = authority.substring (colon + 1);
        // A port must be one to five digits, so "host:" and "host:80a" are refused.
        if (port.isEmpty() || port.length() > 5 || ! port.containsOnly ("0123456789"))
            return false;
        host = authority.substring (0, colon);
    }

    // A bracketed host needs something inside, made only of hex digits, colons and dots.
    if (host.startsWithChar ('[') && host.endsWithChar (']'))
        return host.length() > 2 && host.substring (1, host.length() - 1).containsOnly ("0123456789abcdefABCDEF:.");

    return host.isNotEmpty()
        && host.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-");
}

// The text with its control characters as "?", so that a report of it stays on one line.
std::string oneLine (const juce::String& text)
{
    juce::String shown;
    // Replacing control characters keeps a newline in the value from splitting the report.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        shown += (*p < 0x20 || *p == 0x7f) ? juce::juce_wchar ('?') : *p;
    return shown.toStdString();
}

juce::String withoutTrailingSlash (const juce::String& text)
{
    return text.endsWithChar ('/') ? text.dropLastCharacters (1) : text;
}
} // namespace

bool isWebBase (const juce::String& text)
{
    if (! (text.startsWithIgnoreCase ("http://") || text.startsWithIgnoreCase ("https://")))
        return false;

    return isHostAndPort (withoutTrailingSlash (withoutScheme (text)));
}

juce::String chooseWebBase (const juce::String& environmentValue, const juce::String& buildDefault, std::ostream& report)
{
    const bool useEnvironment = isWebBase (environmentValue);
    if (! useEnvironment && environmentValue.isNotEmpty())
        report << environmentVariable << " \"" << oneLine (environmentValue)
               << "\" is not an http or https address (scheme, host and optional port); using "
               << buildDefault << std::endl;

    // The build default is used as given, without the isWebBase check.
    const auto chosen = withoutTrailingSlash (useEnvironment ? environmentValue : buildDefault);
    // Schemes ignore case, but the version checks look for a lower-case "http".
    const auto scheme = chosen.upToFirstOccurrenceOf ("://", false, false);
    return chosen.contains ("://") ? scheme.toLowerCase() + "://" + withoutScheme (chosen) : chosen;
}

juce::String hostNameOf (const juce::String& url)
{
    return withoutScheme (url).upToFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf ("?", false, false);
}

WebAddresses WebAddresses::fromBase (const juce::String& webBase)
{
    WebAddresses addresses;
    addresses.webBase = withoutTrailingSlash (webBase);
    addresses.cloudUrl = addresses.webBase + cloudPath;
    addresses.editorVersionUrl = addresses.webBase + editorVersionPath;
    addresses.firmwareVersionUrl = addresses.webBase + firmwareVersionPath;
    addresses.hostName = hostNameOf (addresses.webBase);
    return addresses;
}

const WebAddresses& WebAddresses::forThisRun()
{
    // A function-local static, so the environment is read and any report written only on the first
    // call, and every later call shares the result.
    static const WebAddresses addresses = fromBase (
        chooseWebBase (juce::SystemStats::getEnvironmentVariable (environmentVariable, {}), KESTAL_WEB_BASE_DEFAULT, std::cerr));
    return addresses;
}
