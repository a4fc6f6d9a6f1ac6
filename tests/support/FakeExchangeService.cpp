/*
 * Runs the fake web host as a Python child process and drives it over HTTP. The constructor starts
 * the script and reads the http and https ports from its first two output lines. Every other
 * method is a command sent by control as a JSON POST to /__control on the http port. requests()
 * decodes the log the script keeps, and each failure along the way yields a void var, so callers
 * see empty or zero results.
 */
#include "tests/support/FakeExchangeService.h"

#include <cstdlib>

namespace testsupport
{
namespace
{
// Limit for connecting and for each wait for further reply data.
constexpr int controlTimeoutMs = 10000;

juce::String readLine (juce::ChildProcess& process)
{
    juce::String line;
    char c = 0;
    // Reads a single byte at a time, so no output past the newline is consumed. The newline itself
    // is dropped, and end of output ends the line.
    while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);
    return line;
}
} // namespace

FakeExchangeService& FakeExchangeService::shared()
{
    // Function-local static: started on the first call, destroyed at program exit.
    static FakeExchangeService service;
    return service;
}

FakeExchangeService::FakeExchangeService (StartingStore startingStore)
{
    // Requests to the fake must never go through a proxy of the machine.
    setenv ("no_proxy", "127.0.0.1,localhost", 1);
    setenv ("NO_PROXY", "127.0.0.1,localhost", 1);

    // The https port has a self-signed certificate for 127.0.0.1, made for these tests only.
    juce::StringArray command { KESTAL_PYTHON3, KESTAL_FAKE_EXCHANGE_SCRIPT, "--tls-certificate",
                                KESTAL_FAKE_EXCHANGE_CERTIFICATE };
    if (startingStore == StartingStore::empty)
        command.add ("--empty-store");
    // On a failed start both ports stay 0, so isRunning() is false and control() returns a void
    // var at once.
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return;

    const auto portOf = [] (const juce::String& line, const char* name)
    {
        // "PORT 8123" gives 8123; a line with any other first word gives 0. The script must print
        // PORT before TLSPORT.
        return line.startsWith (juce::String (name) + " ") ? line.fromFirstOccurrenceOf (" ", false, false).getIntValue() : 0;
    };
    port = portOf (readLine (process), "PORT");
    tlsPort = portOf (readLine (process), "TLSPORT");
}

FakeExchangeService::~FakeExchangeService()
{
    // The shared service goes at exit, after JUCE's own statics: nothing here may use JUCE's
    // strings any more. The script also ends by itself when this process is gone.
    if (process.isRunning())
        process.kill();
}

juce::String FakeExchangeService::webBase() const
{
    return "http://127.0.0.1:" + juce::String (port);
}

juce::String FakeExchangeService::untrustedTlsBase() const
{
    return "https://127.0.0.1:" + juce::String (tlsPort);
}

juce::String FakeExchangeService::cloudUrl() const
{
    return webBase() + "/Products/Kestal/cloud/cloud.asp";
}

namespace
{
// JUCE writes the bell character as a backslash and an "a", which JSON does not have; Python's
// reader wants its code. Escapes are taken in pairs, so an escaped backslash before an "a"
// stays as it is.
juce::String strictJson (const juce::String& json)
{
    const auto* text = json.toRawUTF8();
    const auto size = json.getNumBytesAsUTF8();
    juce::MemoryOutputStream strict (size + 16);
    for (size_t i = 0; i < size; ++i)
    {
        // A lone backslash at the very end is copied as it is.
        if (text[i] != '\\' || i + 1 == size)
        {
            strict.writeByte (text[i]);
            continue;
        }
        ++i;
        if (text[i] == 'a')
            strict << "\\u0007";
        else
            strict << '\\' << text[i];
    }
    return strict.toUTF8();
}
} // namespace

juce::var FakeExchangeService::control (const juce::String& cmd, juce::NamedValueSet values)
{
    // Set before the port check and overwriting any "cmd" the caller passed.
    values.set ("cmd", cmd);
    if (port <= 0)
        return {};

    juce::StreamingSocket socket;
    if (! socket.connect ("127.0.0.1", port, controlTimeoutMs))
        return {};

    auto* object = new juce::DynamicObject();
    // The DynamicObject is reference counted; the var built from it below takes ownership.
    object->getProperties() = std::move (values);
    const auto payload = strictJson (juce::JSON::toString (juce::var (object), true));
    // Connection: close makes the server end the connection after its reply, which is what ends
    // the read loop. Content-Length counts UTF-8 bytes, not characters.
    const auto request = "POST /__control HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                         "Connection: close\r\nContent-Length: "
                       + juce::String ((int) payload.getNumBytesAsUTF8()) + "\r\n\r\n" + payload;
    if (socket.write (request.toRawUTF8(), (int) request.getNumBytesAsUTF8()) < 0)
        return {};

    juce::MemoryOutputStream received;
    char buffer[4096];
    // Stops on a timeout, an error, or the closed connection (a read of 0).
    while (socket.waitUntilReady (true, controlTimeoutMs) == 1)
    {
        const int read = socket.read (buffer, (int) sizeof (buffer), false);
        if (read <= 0)
            break;
        received.write (buffer, (size_t) read);
    }

    // The JSON body follows the blank line ending the headers; an unparsable or missing body gives
    // a void var.
    return juce::JSON::parse (received.toUTF8().fromFirstOccurrenceOf ("\r\n\r\n", false, false));
}

void FakeExchangeService::reset()
{
    control ("reset");
}

std::vector<RecordedRequest> FakeExchangeService::requests()
{
    std::vector<RecordedRequest> recorded;
    const auto log = control ("log");
    // No array when the control call failed, so the result is then an empty vector.
    if (const auto* list = log["requests"].getArray())
    {
        for (const auto& entry : *list)
        {
            RecordedRequest request;
            request.method = entry["method"].toString();
            request.target = entry["target"].toString();
            juce::MemoryOutputStream body;
            // Bodies travel base64-encoded inside the JSON and are decoded back to text here.
            juce::Base64::convertFromBase64 (body, entry["body_b64"].toString());
            request.body = body.toUTF8();
            if (const auto* headers = entry["headers"].getArray())
                for (const auto& header : *headers)
                    request.headers.set (header[0].toString(), header[1].toString());
            recorded.push_back (request);
        }
    }
    return recorded;
}

void FakeExchangeService::behave (const juce::String& key, const juce::String& mode, juce::NamedValueSet options)
{
    // Set after the options, so they replace any option of the same name.
    options.set ("key", key);
    options.set ("mode", mode);
    control ("behave", std::move (options));
}

void FakeExchangeService::clear (const juce::String& key)
{
    control ("clear", { { "key", key } });
}

void FakeExchangeService::addUser (const juce::String& deviceId, const juce::String& name)
{
    control ("user", { { "did", deviceId }, { "name", name } });
}

void FakeExchangeService::addFile (int id, int fileType, const juce::String& name, const juce::String& notes,
                                   const juce::String& user, const juce::String& deviceId, const juce::String& date,
                                   const juce::String& data)
{
    control ("file", { { "id", id }, { "ftp", fileType }, { "name", name }, { "notes", notes }, { "user", user },
                       { "did", deviceId }, { "date", date }, { "data", data } });
}

void FakeExchangeService::setVersion (const juce::String& path, const juce::String& body)
{
    control ("version", { { "path", path }, { "body", body } });
}

void FakeExchangeService::releaseStalls()
{
    control ("release");
}

int FakeExchangeService::heldStalls()
{
    // A failed control call gives a void var, which converts to 0.
    return (int) control ("stalls")["held"];
}

juce::var FakeExchangeService::store()
{
    return control ("store");
}
} // namespace testsupport
