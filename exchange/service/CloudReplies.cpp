/*
 * Judges service replies: a failure is exactly the HTTPERROR sentinel, and an accepted find reply
 * must also be short and free of markup.
 */
#include "exchange/service/CloudReplies.h"
#include "exchange/service/VynCloudUtils.h"

namespace CloudReplies
{
bool isFailure (const juce::String& reply)
{
    return reply == VynCloudUtils::HTTPERROR;
}

bool isAcceptedFindReply (const juce::String& reply)
{
    return ! isFailure (reply) && reply.length() <= maxUserNameCharacters && ! reply.containsAnyOf ("<>");
}
} // namespace CloudReplies
