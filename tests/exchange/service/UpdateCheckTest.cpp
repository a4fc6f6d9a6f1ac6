/*
 * Tests AsyncCheckUpdate against the fake web host. It covers which replies count as newer, as up
 * to date or as no result, and the firmware check's query. It also covers a web base with a
 * capitalised scheme, refused connections, huge bodies, endless headers and a checker destroyed
 * mid-download. The check helper builds a checker and pumps the message loop until onDone fires or
 * the wait runs out. It returns the status and message received, or nothing.
 */
#include "exchange/service/AsyncCheckUpdate.h"
#include "exchange/service/WebAddresses.h"
#include "tests/support/FakeExchangeFixture.h"

#include <optional>
#include <sstream>

namespace
{
// The default status -1 lies outside the 0, 1 and 2 the rows expect, so an unset outcome cannot
// pass by chance.
struct Outcome
{
    int status = -1;
    juce::String message;
};

class UpdateCheck : public FakeExchangeFixture
{
protected:
    // Addresses built from the fake host's web base, so every URL points at the fake.
    WebAddresses addresses() { return WebAddresses::fromBase (fake.webBase()); }

    // Runs one check to its result.
    std::optional<Outcome> check (const juce::String& url, const juce::String& current, const juce::String& product,
                                  int waitMs = stateDeadlineMs)
    {
        std::optional<Outcome> outcome;
        AsyncCheckUpdate checker (url, current, product);
        checker.onDone = [&] (int status, juce::String message) { outcome = Outcome { status, message }; };
        // The result of pumpUntil is not checked here. A check that never finishes shows as an
        // empty optional instead.
        pumpUntil ([&] { return outcome.has_value(); }, waitMs);
        return outcome;
    }
};
} // namespace

TEST_F (UpdateCheck, OnlyAShortVersionWithStatus200CanBeNewer)
{
    const auto path = "/products/kestal/editorappversion.txt";
    const auto host = addresses().hostName;
    // Status 1 means newer, 2 up to date and 0 no result. Versions compare part by part as
    // numbers, so 1.1.10 is newer than 1.1.2. Line ends are removed even inside the text, so
    // "1.1\r\n3" reads as 1.13, and blanks around the version are trimmed. Any non-200 status, an
    // empty or blank body, text beside the version, or 40 digits gives 0 with no message.
    const struct
    {
        const char* what;
        int httpStatus;
        juce::String body;
        int status;
        juce::String message;
    } rows[] = {
        { "newer", 200, "1.1.3", 1,
          "New update available (version: 1.1.3) for Kestal Editor.\n\nPlease visit " + host + " to learn more." },
        { "newer by number, not by text", 200, "1.1.10", 1,
          "New update available (version: 1.1.10) for Kestal Editor.\n\nPlease visit " + host + " to learn more." },
        { "newer minor", 200, "1.2", 1,
          "New update available (version: 1.2) for Kestal Editor.\n\nPlease visit " + host + " to learn more." },
        { "line ends removed", 200, "1.1.3\r\n", 1,
          "New update available (version: 1.1.3) for Kestal Editor.\n\nPlease visit " + host + " to learn more." },
        { "broken line joined", 200, "1.1\r\n3", 1,
          "New update available (version: 1.13) for Kestal Editor.\n\nPlease visit " + host + " to learn more." },
        { "same", 200, "1.1.2", 2, "You're up to date.\nVersion: 1.1.2" },
        { "older", 200, " 1.1.1 ", 2, "You're up to date.\nVersion: 1.1.1" },
        { "error page with 200", 200, "<html><body>Server Error</body></html>", 0, "" },
        { "404 with a version", 404, "9.9.9", 0, "" },
        { "500 error page", 500, "<html>Internal error</html>", 0, "" },
        { "empty", 200, "", 0, "" },
        { "blank", 200, " \r\n\t", 0, "" },
        { "garbage", 200, "latest", 0, "" },
        { "version and more", 200, "1.2.0 is out", 0, "" },
        { "too long", 200, juce::String::repeatedString ("1", 40), 0, "" },
    };

    for (const auto& row : rows)
    {
        juce::NamedValueSet reply;
        reply.set ("status", row.httpStatus);
        reply.set ("body", row.body);
        // Each row replaces how the host answers for the version file.
        fake.behave (path, "reply", reply);

        // Each row is compared with the current version 1.1.2.
        const auto outcome = check (addresses().editorVersionUrl, "1.1.2", "Kestal Editor");
        ASSERT_TRUE (outcome.has_value()) << row.what;
        EXPECT_EQ (outcome->status, row.status) << row.what;
        EXPECT_EQ (outcome->message, row.message) << row.what;
    }
}

TEST_F (UpdateCheck, TheFirmwareCheckAsksWithItsQueryAndNamesNoProductWhenThereIsNone)
{
    // With an empty product name the message has no "for ..." part.
    fake.setVersion ("/verifyversion.asp", "2.0");
    const auto outcome = check (addresses().firmwareVersionUrl, "1.0.7", "");

    ASSERT_TRUE (outcome.has_value());
    EXPECT_EQ (outcome->status, 1);
    EXPECT_EQ (outcome->message, "New update available (version: 2.0).\n\nPlease visit " + addresses().hostName + " to learn more.");
    // The recorded target shows the query of firmwareVersionUrl is sent as it stands.
    EXPECT_EQ (fake.requests().back().target, "/verifyversion.asp?PID=0010");
}

TEST_F (UpdateCheck, AWebBaseWithItsSchemeInCapitalsIsChecked)
{
    std::ostringstream report;
    // chooseWebBase lowers the capitalised scheme, and a checker built from that base must still
    // reach the fake host.
    const auto base = chooseWebBase (fake.webBase().replace ("http://", "HTTP://"), "https://www.kestal.example", report);
    fake.setVersion ("/verifyversion.asp", "2.0");
    const auto outcome = check (WebAddresses::fromBase (base).firmwareVersionUrl, "1.0.7", "");

    ASSERT_TRUE (outcome.has_value());
    EXPECT_EQ (outcome->status, 1);
}

TEST_F (UpdateCheck, NoConnectionOrAHugeBodyGivesNoResultText)
{
    // Port 1 on the loopback refuses the connection. The check still reports, with status 0 and no
    // text.
    const auto refused = check ("http://127.0.0.1:1/products/kestal/editorappversion.txt", "1.1.2", "Kestal Editor");
    ASSERT_TRUE (refused.has_value());
    EXPECT_EQ (refused->status, 0);
    EXPECT_EQ (refused->message, "");

    fake.behave ("/products/kestal/editorappversion.txt", "huge");
    const auto huge = check (addresses().editorVersionUrl, "1.1.2", "Kestal Editor");
    ASSERT_TRUE (huge.has_value());
    EXPECT_EQ (huge->status, 0);
}

TEST_F (UpdateCheck, AHostThatNeverEndsItsHeadersGivesNoResultAtTheDeadline)
{
    // Faster than the transport's lowest speed, and the header line never ends: the check
    // ends by its deadline, whatever the transport's own time-outs do.
    fake.behave ("/products/kestal/editorappversion.txt", "trickle",
                 juce::NamedValueSet ({ { "phase", "headers" }, { "rate", 1000 } }));
    // The wait is four times AsyncCheckUpdate::timeoutMs, so a missing outcome would mean no
    // deadline ended the check.
    const auto outcome = check (addresses().editorVersionUrl, "1.1.2", "Kestal Editor", 4 * AsyncCheckUpdate::timeoutMs);
    ASSERT_TRUE (outcome.has_value());
    EXPECT_EQ (outcome->status, 0);
    EXPECT_EQ (outcome->message, "");
}

TEST_F (UpdateCheck, ACheckDestroyedWhileItsDownloadStallsEndsAndReportsNothing)
{
    fake.behave ("/products/kestal/editorappversion.txt", "stall");
    bool reported = false;
    {
        // Leaving this block destroys the checker while the host still holds its request.
        AsyncCheckUpdate checker (addresses().editorVersionUrl, "1.1.2", "Kestal Editor");
        checker.onDone = [&] (int, juce::String) { reported = true; };
        ASSERT_TRUE (waitForRequests (1));
    }

    // Releasing the stall and pumping for 100 ms gives any late report the chance to arrive, yet
    // onDone must not run once the checker is gone.
    fake.releaseStalls();
    pumpFor (100);
    EXPECT_FALSE (reported);
}
