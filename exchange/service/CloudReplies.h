#pragma once

#include <juce_core/juce_core.h>

// How the exchange service's replies are judged.
namespace CloudReplies
{
constexpr int maxUserNameCharacters = 32;

bool isFailure (const juce::String& reply);

// A find reply names the registered user (empty: none). It is refused, meaning the service
// is unavailable, when it is a failure, longer than 32 characters or holds "<" or ">".
bool isAcceptedFindReply (const juce::String& reply);
} // namespace CloudReplies
