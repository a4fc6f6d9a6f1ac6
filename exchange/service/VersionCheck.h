#pragma once

#include "exchange/service/HttpRequest.h"

// Judging a downloaded version text against the version in use.
namespace VersionCheck
{
enum Status
{
    noResult = 0,
    newerAvailable = 1,
    upToDate = 2
};

struct Result
{
    int status = noResult;
    juce::String message;
};

// Longer texts are no version.
constexpr int maxVersionLength = 32;

// The version a reply names: its body with every CR and LF removed, then trimmed; empty
// unless the reply has status 200 and that text is version-shaped (a digit first, then only
// letters, digits, ".", "-" and "_", at most maxVersionLength characters).
juce::String latestVersionOf (const HttpReply& reply);

// Natural, case-insensitive comparison decides "newer". forWhat is " for " and the product
// name, or empty; hostName is named as the place to learn more.
Result judge (const HttpReply& reply, const juce::String& currentVersion, const juce::String& forWhat,
              const juce::String& hostName);
} // namespace VersionCheck
