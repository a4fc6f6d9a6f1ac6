#pragma once

#include "exchange/service/HttpFetch.h"
#include "exchange/service/MessageThreadMailbox.h"

#include <functional>

// One request on a worker thread of its own, started at construction. Its result (the reply
// body, or HTTPERROR, also when the request's deadline passed) reaches onResult once, on the
// message thread, unless this object is destroyed first. The destructor cancels the request and waits for the thread: no thread
// outlives its owner and none is ever killed.
class ThreadedHttp : private juce::Thread
{
public:
    ThreadedHttp (HttpFetch& http, HttpRequest request, std::function<void (juce::String)> onResult,
                  const juce::String& threadName = "ThreadedHttp");
    ~ThreadedHttp() override;

    // True from construction until onResult has been called (message thread).
    bool isWaitingForResult() const noexcept { return waitingForResult; }

private:
    void run() override;

    HttpFetch& http;
    const HttpRequest request;
    const std::function<void (juce::String)> onResult;
    HttpCancel cancel;
    bool waitingForResult = true;
    MessageThreadMailbox mailbox;

    JUCE_DECLARE_NON_COPYABLE (ThreadedHttp)
};
