/*
 * Runs one fetch on a helper thread and waits at most the request's deadline. It then cancels
 * through the caller's switch and joins the thread before reading the reply.
 */
#include "exchange/service/DeadlineFetch.h"

namespace
{
class FetchThread final : public juce::Thread
{
public:
    FetchThread (HttpFetch& httpToUse, const HttpRequest& requestToMake, HttpCancel& cancelToUse)
        : juce::Thread ("HttpFetch"), http (httpToUse), request (requestToMake), cancel (cancelToUse)
    {
    }

    // Joining here keeps the thread from outliving the request and switch it refers to.
    ~FetchThread() override { waitForThreadToExit (-1); }

    void run() override { reply = http.fetch (request, cancel); }

    HttpFetch& http;
    const HttpRequest& request;
    HttpCancel& cancel;
    // Read only once the thread has ended.
    HttpReply reply;
};
} // namespace

HttpReply fetchWithin (HttpFetch& http, const HttpRequest& request, HttpCancel& cancel)
{
    FetchThread fetch (http, request, cancel);
    if (! fetch.startThread())
        return {};

    if (! fetch.waitForThreadToExit (request.deadlineMs))
        cancel.cancel();
    // The reply may be read only after run has ended, hence the unbounded wait after cancelling.
    fetch.waitForThreadToExit (-1);
    return fetch.reply;
}
