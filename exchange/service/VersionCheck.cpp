/*
 * Reads a version from a reply and compares it with the version in use, building the user's
 * message for each outcome.
 */
#include "exchange/service/VersionCheck.h"

namespace
{
constexpr int httpStatusOk = 200;

bool isVersionShaped (const juce::String& text)
{
    return text.isNotEmpty() && text.length() <= VersionCheck::maxVersionLength
        && juce::CharacterFunctions::isDigit (text[0])
        && text.containsOnly ("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-_");
}
} // namespace

namespace VersionCheck
{
juce::String latestVersionOf (const HttpReply& reply)
{
    if (! reply.completed || reply.status != httpStatusOk)
        return {};

    // E.g. a body "1.4.2\r\n" gives "1.4.2", but "1.4\n2" gives "1.42", since line breaks are
    // removed rather than ending the text.
    const auto latest = reply.body.removeCharacters ("\r\n").trim();
    return isVersionShaped (latest) ? latest : juce::String();
}

Result judge (const HttpReply& reply, const juce::String& currentVersion, const juce::String& forWhat,
              const juce::String& hostName)
{
    const auto latest = latestVersionOf (reply);
    // A failed reply or text that is not version-shaped gives noResult with an empty message.
    if (latest.isEmpty())
        return {};

    // Natural order ranks "1.10" above "1.9".
    if (latest.compareNatural (currentVersion, false) > 0)
        return { newerAvailable, "New update available (version: " + latest + ")" + forWhat + ".\n\nPlease visit "
                                     + hostName + " to learn more." };

    return { upToDate, "You're up to date.\nVersion: " + latest };
}
} // namespace VersionCheck
