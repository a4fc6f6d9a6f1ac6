/*
 * Runs one request on its own thread within the request's deadline. It posts the body, or
 * HTTPERROR, to the message thread through the mailbox.
 */
#include "exchange/service/ThreadedHttp.h"
#include "exchange/service/DeadlineFetch.h"
#include "exchange/service/VynCloudUtils.h"
#include "widgets/CallbackCopy.h"

ThreadedHttp::ThreadedHttp (HttpFetch& httpToUse, HttpRequest requestToMake,
                            std::function<void (juce::String)> resultHandler, const juce::String& threadName)
    : juce::Thread (threadName), http (httpToUse), request (std::move (requestToMake)), onResult (std::move (resultHandler))
{
    startThread();
}

ThreadedHttp::~ThreadedHttp()
{
    // Stopping the thread and cancelling the request let the join end soon. A result posted
    // meanwhile is dropped once the mailbox goes.
    signalThreadShouldExit();
    cancel.cancel();
    waitForThreadToExit (-1);
}

void ThreadedHttp::run()
{
    const auto result = VynCloudUtils::bodyOrError (fetchWithin (http, request, cancel));
    mailbox.post ([this, result]
    {
        // Cleared before the handler runs, because nothing may touch this object after the
        // handler.
        waitingForResult = false;
        // The handler may destroy this object.
        callCopyOf (onResult, result);
    });
}
