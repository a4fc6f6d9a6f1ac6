/*
 * Checks for a newer version on a background thread that the constructor starts. run fetches the
 * version URL within a deadline, and VersionCheck::judge turns the result into a status and a
 * message. Both are posted to the mailbox and handed to onDone by a timer after deliveryDelayMs.
 */
#include "exchange/service/AsyncCheckUpdate.h"
#include "exchange/service/DeadlineFetch.h"
#include "exchange/service/WebAddresses.h"
#include "widgets/CallbackCopy.h"

AsyncCheckUpdate::AsyncCheckUpdate (const juce::String& versionUrl, const juce::String& versionInUse,
                                    const juce::String& productName, HttpFetch& httpToUse)
    : juce::Thread ("AsyncCheckUpdate"),
      http (httpToUse),
      url (versionUrl),
      currentVersion (versionInUse),
      forWhat (productName.isNotEmpty() ? " for " + productName : juce::String())
{
    startThread (juce::Thread::Priority::background);
}

AsyncCheckUpdate::~AsyncCheckUpdate()
{
    // Exit is signalled and the fetch cancelled before the unbounded wait; the timer is stopped
    // last.
    signalThreadShouldExit();
    cancel.cancel();
    waitForThreadToExit (-1);
    stopTimer();
}

void AsyncCheckUpdate::run()
{
    // A URL that contains no "http" ends the thread with nothing posted, so onDone is never
    // called.
    if (url.isEmpty() || ! url.contains ("http"))
        return;

    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    // The transport's own time-outs differ between platforms; the check ends by its deadline
    // whatever they are.
    request.deadlineMs = timeoutMs;
    request.maxBodyBytes = replyLimit;
    // forWhat is either empty or " for " plus the product name.
    const auto result = VersionCheck::judge (fetchWithin (http, request, cancel), currentVersion, forWhat, hostNameOf (url));

    // result is captured by value. The status and message are stored when the posted call runs,
    // and the timer then delays onDone.
    mailbox.post ([this, result]
    {
        status = result.status;
        message = result.message;
        startTimer (deliveryDelayMs);
    });
}

void AsyncCheckUpdate::timerCallback()
{
    // Stopped first, so each delivery calls onDone only once.
    stopTimer();
    // The owner may replace (delete) this check from its callback.
    callCopyOf (onDone, status, message);
}
