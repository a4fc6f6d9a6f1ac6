/*
 * Checks how the service addresses derive from one web base. It also checks how chooseWebBase
 * picks that base from an environment value or a fallback, reporting any refused value to a
 * stream.
 */
#include "exchange/service/WebAddresses.h"

#include <gtest/gtest.h>
#include <sstream>

TEST (WebAddresses, EveryAddressDerivesFromTheWebBase)
{
    // The trailing slash is dropped before the fixed paths are appended. hostName is the host and
    // port, without the scheme.
    const auto addresses = WebAddresses::fromBase ("http://127.0.0.1:8123/");

    EXPECT_EQ (addresses.webBase, "http://127.0.0.1:8123");
    EXPECT_EQ (addresses.cloudUrl, "http://127.0.0.1:8123/Products/Kestal/cloud/cloud.asp");
    EXPECT_EQ (addresses.editorVersionUrl, "http://127.0.0.1:8123/products/kestal/editorappversion.txt");
    EXPECT_EQ (addresses.firmwareVersionUrl, "http://127.0.0.1:8123/verifyversion.asp?PID=0010");
    EXPECT_EQ (addresses.hostName, "127.0.0.1:8123");
}

TEST (WebAddresses, TheEnvironmentOverridesTheDefaultOnlyWithAWebBase)
{
    const juce::String fallback = "https://www.kestal.example";
    // Accepted values have an http or https scheme in any case, a host (a bracketed IPv6 literal
    // included) and an optional numeric port. A trailing slash is dropped and the host keeps its
    // case. Other schemes, no scheme, a path, a query, a user part, a non-numeric or empty port,
    // an empty host or a blank in the host all fall back.
    const struct
    {
        const char* environment;
        const char* chosen;
    } rows[] = {
        { "http://127.0.0.1:8123", "http://127.0.0.1:8123" },
        { "https://Web.Example.org/", "https://Web.Example.org" },
        // The scheme in lower case, as the version checks look for it.
        { "HTTP://[::1]:8080", "http://[::1]:8080" },
        { "HTTPS://Host.Example", "https://Host.Example" },
        { "", "https://www.kestal.example" },
        { "ftp://host", "https://www.kestal.example" },
        { "127.0.0.1:8123", "https://www.kestal.example" },
        { "http://host/path", "https://www.kestal.example" },
        { "http://host?a=b", "https://www.kestal.example" },
        { "http://user@host", "https://www.kestal.example" },
        { "http://host:port", "https://www.kestal.example" },
        { "http://host:", "https://www.kestal.example" },
        { "http://", "https://www.kestal.example" },
        { "http://ho st", "https://www.kestal.example" },
    };

    for (const auto& row : rows)
    {
        // A value that is set and refused is reported in one line; an unset one is not.
        std::ostringstream report;
        EXPECT_EQ (chooseWebBase (row.environment, fallback, report), row.chosen) << "environment " << row.environment;
        // A row counts as refused when it had a value but the fallback came back. The report must
        // be non-empty exactly then, so an empty value falls back silently.
        const bool refused = juce::String (row.environment).isNotEmpty() && juce::String (row.chosen) == fallback;
        EXPECT_EQ (report.str().empty(), ! refused) << "environment " << row.environment << ": " << report.str();
    }
}

TEST (WebAddresses, ARefusedValueIsNamedInOneLineWithTheDefaultThatIsUsed)
{
    std::ostringstream report;
    // The newline in the refused value is printed as '?', which keeps the report to one line.
    chooseWebBase ("127.0.0.1:8123\nnext", "https://www.kestal.example", report);
    EXPECT_EQ (report.str(), "KESTAL_WEB_BASE \"127.0.0.1:8123?next\" is not an http or https address "
                             "(scheme, host and optional port); using https://www.kestal.example\n");
}
