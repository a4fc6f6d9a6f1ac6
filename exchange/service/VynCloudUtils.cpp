#include "exchange/service/VynCloudUtils.h"
#include "exchange/service/WebAddresses.h"

namespace
{
constexpr int httpStatusOk = 200;

class BlockingFetch final : public juce::Thread
{
public:
    BlockingFetch (HttpFetch& httpToUse, const HttpRequest& requestToMake)
        : juce::Thread ("HTTPGET"), http (httpToUse), request (requestToMake)
    {
    }

    ~BlockingFetch() override
    {
        cancel.cancel();
        waitForThreadToExit (-1);
    }

    void run() override { reply = http.fetch (request, cancel); }

    HttpFetch& http;
    const HttpRequest& request;
    HttpCancel cancel;
    // Read only once the thread has ended.
    HttpReply reply;
};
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

juce::String HTTPGET (HttpFetch& http, const HttpRequest& request, int deadlineMs)
{
    BlockingFetch fetch (http, request);
    fetch.startThread();
    if (! fetch.waitForThreadToExit (deadlineMs))
        fetch.cancel.cancel();
    fetch.waitForThreadToExit (-1);
    return bodyOrError (fetch.reply);
}
} // namespace VynCloudUtils
