/*
 * Gathers the exchange client's basics: the service address from this run's web addresses, the
 * mapping of a reply to its body or HTTPERROR, and a blocking GET whose fresh cancel switch only
 * the deadline uses.
 */
#include "exchange/service/VynCloudUtils.h"
#include "exchange/service/DeadlineFetch.h"
#include "exchange/service/WebAddresses.h"

namespace
{
constexpr int httpStatusOk = 200;
} // namespace

namespace VynCloudUtils
{
const juce::String& CloudURL()
{
    return WebAddresses::forThisRun().cloudUrl;
}

juce::String bodyOrError (const HttpReply& reply)
{
    return reply.completed && reply.status == httpStatusOk ? reply.body : HTTPERROR;
}

juce::String HTTPGET (HttpFetch& http, const HttpRequest& request)
{
    HttpCancel cancel;
    return bodyOrError (fetchWithin (http, request, cancel));
}
} // namespace VynCloudUtils
