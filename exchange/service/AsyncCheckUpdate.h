#pragma once

#include "exchange/service/HttpFetch.h"
#include "exchange/service/MessageThreadMailbox.h"
#include "exchange/service/VersionCheck.h"

#include <functional>

// Finds out on a worker thread, started at construction, whether the version text at url
// names a newer version than currentVersion, and reports on the message thread through
// onDone (status as in VersionCheck, and the text for the user) half a second after the
// download, which has timeoutMs for the whole of it. Only status newerAvailable calls for a
// message. The destructor cancels the download and waits for its thread; a pending result
// is then never delivered.
class AsyncCheckUpdate : private juce::Thread,
                         private juce::Timer
{
public:
    AsyncCheckUpdate (const juce::String& url, const juce::String& currentVersion, const juce::String& productName,
                      HttpFetch& http = productHttpFetch());
    ~AsyncCheckUpdate() override;

    // Set by the owner right after construction, on the message thread.
    std::function<void (int status, juce::String message)> onDone;

    int getStatus() const noexcept { return status; }
    const juce::String& getMessage() const noexcept { return message; }

    static constexpr int timeoutMs = 10000;
    static constexpr size_t replyLimit = 256;
    static constexpr int deliveryDelayMs = 500;

private:
    void run() override;
    void timerCallback() override;

    HttpFetch& http;
    const juce::String url;
    const juce::String currentVersion;
    const juce::String forWhat;
    HttpCancel cancel;
    // Written and read on the message thread only.
    int status = VersionCheck::noResult;
    juce::String message;
    MessageThreadMailbox mailbox;

    JUCE_DECLARE_NON_COPYABLE (AsyncCheckUpdate)
};
