/*
 * Checks the exact wire form of each cloud request builder against the fake web host. It then runs
 * a save, find, list, load and delete cycle to show that texts full of reserved characters arrive
 * and are stored unchanged. Requests go out through productHttpFetch, and the fixture's recorded
 * requests give the method, target, headers and body the host received.
 */
#include "exchange/service/CloudRequests.h"
#include "exchange/service/ThreadedHttp.h"
#include "exchange/service/VynCloudUtils.h"
#include "tests/support/FakeExchangeFixture.h"

namespace
{
// Every character that could add, cut or change a parameter, a blank, a slash, a question
// mark and a non-ASCII letter.
const juce::String trickyId = juce::String::fromUTF8 ("a&b=c#d+e%f \xc3\xa9/?");
// The percent-encoded trickyId: '&' becomes %26, '=' %3D, '#' %23, '+' %2B, '%' %25, the blank
// %20, '/' %2F and '?' %3F. The non-ASCII letter's two UTF-8 bytes are each written as %XX.
const juce::String trickyIdOnWire = "a%26b%3Dc%23d%2Be%25f%20%C3%A9%2F%3F";

// Sends one request synchronously with a cancel token that is never triggered. bodyOrError turns
// the fetch result into the reply body or an error text.
juce::String send (const HttpRequest& request)
{
    HttpCancel cancel;
    return VynCloudUtils::bodyOrError (productHttpFetch().fetch (request, cancel));
}

class CloudRequests_ : public FakeExchangeFixture
{
protected:
    // Returns a default-constructed request when the host recorded none. A request that never
    // arrived then fails the comparisons instead of indexing an empty list.
    testsupport::RecordedRequest lastRequest()
    {
        const auto all = fake.requests();
        return all.empty() ? testsupport::RecordedRequest() : all.back();
    }
};
} // namespace

TEST_F (CloudRequests_, EachRequestHasItsExactWireForm)
{
    const auto url = fake.cloudUrl();
    const juce::String path = "/Products/Kestal/cloud/cloud.asp";
    // The save body uses the same escaping as query values. In the file data, CR LF becomes
    // %0D%0A, '<' %3C and '"' %22, and the already escaped "&amp;" is escaped again to %26amp%3B.
    const juce::String saveBody = "a=save&did=" + trickyIdOnWire + "&unm=Ann%20%26%20Bob&ftp=1&fnm=Pad%20%231%2B2%3D100%25"
                            "&fnt=x%26y%3Dz%3B%0Anext&fdt=%3CKestalProgramXML%3E%0D%0A%20%20%3CSND%20Name%3D%22a%26amp%3Bb%22%2F%3E"
                            "%0D%0A%3C%2FKestalProgramXML%3E%0D%0A";

    // An empty GET value leaves only the name, "did" with no '=', while an empty POST value keeps
    // "did=". Negative numbers keep their sign. "A_z-0.9~(x)" shows the characters that pass
    // unescaped, parentheses included.
    const struct
    {
        const char* what;
        HttpRequest request;
        juce::String method;
        juce::String target;
        juce::String body;
    } rows[] = {
        { "find", CloudRequests::find (url, "dev1"), "GET", path + "?a=find&did=dev1", "" },
        { "find, empty identifier", CloudRequests::find (url, ""), "GET", path + "?a=find&did", "" },
        { "find, tricky identifier", CloudRequests::find (url, trickyId), "GET", path + "?a=find&did=" + trickyIdOnWire, "" },
        { "find, characters kept", CloudRequests::find (url, "A_z-0.9~(x)"), "GET", path + "?a=find&did=A_z-0.9~(x)", "" },
        { "list", CloudRequests::list (url, 1), "GET", path + "?a=list&ftp=1", "" },
        { "list, negative type", CloudRequests::list (url, -3), "GET", path + "?a=list&ftp=-3", "" },
        { "load", CloudRequests::load (url, trickyId, 42), "GET", path + "?a=load&did=" + trickyIdOnWire + "&fid=42", "" },
        { "del", CloudRequests::del (url, "dev1", -7), "GET", path + "?a=del&did=dev1&fid=-7", "" },
        { "save",
          CloudRequests::save (url, trickyId, "Ann & Bob", 1, juce::String::fromUTF8 ("Pad #1+2=100%"), "x&y=z;\nnext",
                               "<KestalProgramXML>\r\n  <SND Name=\"a&amp;b\"/>\r\n</KestalProgramXML>\r\n"),
          "POST", path, saveBody },
        { "save, empty values", CloudRequests::save (url, "", "Ann", 0, "Pad", "", ""), "POST", path,
          "a=save&did=&unm=Ann&ftp=0&fnm=Pad&fnt=&fdt=" },
    };

    for (const auto& row : rows)
    {
        send (row.request);
        const auto received = lastRequest();
        EXPECT_EQ (received.method, row.method) << row.what;
        EXPECT_EQ (received.target, row.target) << row.what;
        EXPECT_EQ (received.body, row.body) << row.what;
        // Only POST rows carry a body, so only they are checked for the form content type.
        // Content-Length must equal the body's UTF-8 byte count, not its character count.
        if (row.method == "POST")
        {
            EXPECT_EQ (received.headers["Content-Type"], "application/x-www-form-urlencoded") << row.what;
            EXPECT_EQ (received.headers["Content-Length"].getIntValue(), (int) received.body.getNumBytesAsUTF8()) << row.what;
        }
    }
}

TEST_F (CloudRequests_, TrickyTextsReachTheServiceAsThemselvesEndToEnd)
{
    const auto url = fake.cloudUrl();
    const auto userName = juce::String::fromUTF8 ("Ren\xc3\xa9 & Co+1");
    const auto fileName = juce::String::fromUTF8 ("Pad #1 = 100% \xe2\x99\xaa");
    // Notes shaped like extra form fields: left unescaped, the '&' and '=' would give the host a
    // second user name.
    const auto notes = "a&unm=Mallory&b";
    const auto data = juce::String::fromUTF8 ("<KestalProgramXML>\r\n  <SND Name=\"Gr\xc3\xa4nd & Co\"/>\r\n</KestalProgramXML>\r\n");

    juce::String uploadReply;
    // The upload runs on ThreadedHttp's worker and the callback stores the reply. pumpUntil runs
    // the message loop until the worker stops waiting, and the assertion fails if it never does.
    ThreadedHttp upload (productHttpFetch(), CloudRequests::save (url, trickyId, userName, 1, fileName, notes, data),
                         [&] (juce::String reply) { uploadReply = reply; });
    ASSERT_TRUE (pumpUntil ([&] { return ! upload.isWaitingForResult(); }));
    EXPECT_EQ (uploadReply, "File uploaded successfully.");

    // The service registered the user under the identifier exactly as the editor holds it.
    EXPECT_EQ (send (CloudRequests::find (url, trickyId)), userName);

    // The fake's store holds what the host decoded, and each field must equal the text given to
    // save.
    const auto stored = fake.store()["files"][0];
    EXPECT_EQ (stored["did"].toString(), trickyId);
    EXPECT_EQ (stored["user"].toString(), userName);
    EXPECT_EQ (stored["name"].toString(), fileName);
    EXPECT_EQ (stored["notes"].toString(), notes);
    EXPECT_EQ (stored["data"].toString(), data);
    const int fileId = stored["id"];

    const auto list = send (CloudRequests::list (url, 1));
    EXPECT_TRUE (list.contains ("<FILELIST>")) << list;
    // Any device identifier may load the file, but only the one that saved it may delete it. After
    // the owner's delete the store is empty.
    EXPECT_EQ (send (CloudRequests::load (url, "another device", fileId)), data);

    EXPECT_EQ (send (CloudRequests::del (url, "another device", fileId)), "You can only delete your own files.");
    EXPECT_EQ (send (CloudRequests::del (url, trickyId, fileId)), "File deleted.");
    EXPECT_EQ (fake.store()["files"].size(), 0);
}
