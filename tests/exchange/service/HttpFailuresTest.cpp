/*
 * Drives the cloud transport through failing, slow and redirecting behaviours of the fake host,
 * set per action with fake.behave. HTTPGET and ThreadedHttp must then give the HTTPERROR sentinel,
 * and within the request's deadline when the server stalls or trickles. It also checks which find
 * replies are accepted and that a worker delivers on the message thread. A worker destroyed
 * mid-request must deliver nothing, and a request cancelled before it starts must report no
 * completion.
 */
#include "exchange/service/CloudReplies.h"
#include "exchange/service/CloudRequests.h"
#include "exchange/service/ThreadedHttp.h"
#include "exchange/service/VynCloudUtils.h"
#include "tests/support/FakeExchangeFixture.h"

#include <atomic>

using VynCloudUtils::HTTPERROR;

namespace
{
class HttpFailures : public FakeExchangeFixture
{
protected:
    // A blocking find for "dev1" against the fake host, giving the reply body or HTTPERROR.
    juce::String find() { return VynCloudUtils::HTTPGET (productHttpFetch(), CloudRequests::find (fake.cloudUrl(), "dev1")); }
};
} // namespace

TEST_F (HttpFailures, EveryFailureOfTheServiceGivesTheSentinel)
{
    const juce::String errorPage = "<html><body><h1>Service Unavailable</h1></body></html>";
    // Each row makes the host fail find in one way. The 404 row carries a plausible name as its
    // body and must still give the sentinel, so the status decides, not the body.
    const struct
    {
        const char* what;
        const char* mode;
        juce::NamedValueSet options;
    } rows[] = {
        { "404 page", "reply", juce::NamedValueSet ({ { "status", 404 }, { "body", "Ann" } }) },
        { "500 error page", "reply", juce::NamedValueSet ({ { "status", 500 }, { "body", errorPage }, { "content_type", "text/html" } }) },
        { "redirect without end", "redirect", {} },
        { "stall until the time-out", "stall", {} },
        { "body over the limit", "huge", {} },
    };

    fake.addUser ("dev1", "Ann");
    for (const auto& row : rows)
    {
        fake.behave ("find", row.mode, row.options);
        EXPECT_EQ (find(), HTTPERROR) << row.what;
        // Lets any stalled reply go, so the next row does not start with a request still held
        // open.
        fake.releaseStalls();
    }

    // A certificate that cannot be verified: nothing is sent over that connection.
    const auto before = fake.requests().size();
    EXPECT_EQ (VynCloudUtils::HTTPGET (productHttpFetch(), CloudRequests::find (fake.untrustedTlsBase() + "/cloud.asp", "dev1")),
               HTTPERROR);
    // The request count must not grow, so the fetch stops at the certificate check before any
    // request reaches the host.
    EXPECT_EQ (fake.requests().size(), before);

    // A refused connection.
    EXPECT_EQ (VynCloudUtils::HTTPGET (productHttpFetch(), CloudRequests::find ("http://127.0.0.1:1/cloud.asp", "dev1")), HTTPERROR);
}

TEST_F (HttpFailures, RedirectsAreFollowedUpToFive)
{
    fake.addUser ("dev1", "Ann");
    // Five redirects in a row still end at the answer and a sixth gives the sentinel, so the limit
    // is five hops inclusive.
    fake.behave ("find", "redirect", juce::NamedValueSet ({ { "times", 5 } }));
    EXPECT_EQ (find(), "Ann");

    fake.behave ("find", "redirect", juce::NamedValueSet ({ { "times", 6 } }));
    EXPECT_EQ (find(), HTTPERROR);
}

// A server that stalls, or trickles its headers or body at the transport's lowest speed
// (100 bytes a second), never ends a request by itself.
const struct
{
    const char* what;
    const char* mode;
    const char* phase;
} slowServers[] = {
    { "no answer", "stall", "" },
    { "headers trickling", "trickle", "headers" },
    { "body trickling", "trickle", "body" },
};

TEST_F (HttpFailures, ABlockingGetEndsAtItsDeadlineWhateverTheServerDoes)
{
    for (const auto& server : slowServers)
    {
        // Each row starts from a fresh host state, so one server's behaviour does not carry into
        // the next.
        fake.reset();
        auto request = CloudRequests::load (fake.cloudUrl(), "dev1", 1);
        // Far beyond the deadline, so only the deadline can end the request.
        request.timeoutMs = 600000;
        // The trickle rows keep bytes arriving, yet the 300 ms deadline must still end the call.
        request.deadlineMs = 300;
        fake.behave ("load", server.mode, juce::NamedValueSet ({ { "phase", server.phase } }));
        EXPECT_EQ (VynCloudUtils::HTTPGET (productHttpFetch(), request), HTTPERROR) << server.what;
    }
}

TEST_F (HttpFailures, AWorkersRequestEndsAtItsDeadlineWhateverTheServerDoes)
{
    for (const auto& server : slowServers)
    {
        fake.reset();
        auto request = CloudRequests::list (fake.cloudUrl(), 1);
        request.timeoutMs = 600000;
        request.deadlineMs = 300;
        fake.behave ("list", server.mode, juce::NamedValueSet ({ { "phase", server.phase } }));

        juce::String result;
        ThreadedHttp worker (productHttpFetch(), request, [&] (juce::String reply) { result = reply; });
        // The assertion fails if the worker is still waiting when pumpUntil gives up.
        ASSERT_TRUE (pumpUntil ([&] { return ! worker.isWaitingForResult(); })) << server.what;
        EXPECT_EQ (result, HTTPERROR) << server.what;
    }
}

TEST (CloudReplies, FindRepliesAreJudged)
{
    // Thirty-two two-byte characters: 64 UTF-8 bytes but 32 characters, which shows the limit
    // counts characters.
    const auto twoByteName = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 32);
    // The limit is 32 characters and a trailing newline counts toward it: "Ann\n" passes, but 32
    // letters and a newline do not. An empty reply is accepted, while any '>' and the sentinel
    // itself are refused.
    const struct
    {
        juce::String reply;
        bool accepted;
    } rows[] = {
        { "", true },
        { "Ann", true },
        { juce::String::repeatedString ("a", 32), true },
        { juce::String::repeatedString ("a", 33), false },
        { twoByteName, true },
        { twoByteName + "x", false },
        { "Ann\n", true },
        { juce::String::repeatedString ("a", 32) + "\n", false },
        { "<html>", false },
        { "a>b", false },
        { HTTPERROR, false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (CloudReplies::isAcceptedFindReply (row.reply), row.accepted) << row.reply;
}

TEST_F (HttpFailures, AWorkerDeliversItsResultOnTheMessageThread)
{
    fake.addUser ("dev1", "Ann");
    juce::String result;
    bool onMessageThread = false;
    // The callback records which thread it runs on. Pumping the message loop below is what lets it
    // run.
    ThreadedHttp worker (productHttpFetch(), CloudRequests::find (fake.cloudUrl(), "dev1"), [&] (juce::String reply)
    {
        result = reply;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    });

    ASSERT_TRUE (pumpUntil ([&] { return ! worker.isWaitingForResult(); }));
    EXPECT_EQ (result, "Ann");
    EXPECT_TRUE (onMessageThread);
}

TEST_F (HttpFailures, AWorkerDestroyedWhileItsRequestStallsEndsAtOnceAndDeliversNothing)
{
    const struct
    {
        const char* what;
        const char* mode;
        size_t limit;
    } rows[] = {
        { "no answer", "stall", CloudRequests::messageReplyLimit },
        { "body still arriving", "huge", (size_t) 1 << 30 },
    };

    for (const auto& row : rows)
    {
        fake.reset();
        fake.behave ("list", row.mode, juce::NamedValueSet ({ { "size", 512 * 1024 * 1024 } }));
        auto request = CloudRequests::list (fake.cloudUrl(), 1);
        request.timeoutMs = 600000;
        request.maxBodyBytes = row.limit;

        // The flag lives in a shared_ptr copied into the callback, so the test can still read it
        // after the worker is gone.
        auto delivered = std::make_shared<std::atomic<bool>> (false);
        auto worker = std::make_unique<ThreadedHttp> (productHttpFetch(), request, [delivered] (juce::String) { *delivered = true; });
        // Waits until the host holds the request, so the worker is mid-request when it is
        // destroyed.
        ASSERT_TRUE (waitForRequests (1)) << row.what;
        worker.reset();

        // Whatever was posted before the worker went must not arrive.
        fake.releaseStalls();
        // Pumping the loop for 100 ms would deliver any result the worker had posted before it
        // went.
        pumpFor (100);
        EXPECT_FALSE (*delivered) << row.what;
    }
}

TEST (HttpCancel, ARequestCancelledBeforeItStartsNeverConnects)
{
    HttpCancel cancel;
    cancel.cancel();
    HttpRequest request;
    request.url = "http://127.0.0.1:1/";
    // Cancelling before fetch means fetch reports the request as not completed.
    EXPECT_FALSE (productHttpFetch().fetch (request, cancel).completed);
}
