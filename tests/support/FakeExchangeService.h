#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace testsupport
{
// One request as the fake web host received it, untouched.
struct RecordedRequest
{
    juce::String method;
    juce::String target;
    juce::String body;
    juce::StringPairArray headers;
};

// The fake maker's web host (tools/exchange/fake_exchange_service.py), run as a child
// process on 127.0.0.1 at a free port: the exchange script with a small store of users and
// files, the version files, and behaviours that stall, fail, send error pages or huge bodies
// and redirect. See the script for the keys and modes.
class FakeExchangeService
{
public:
    // What the store holds at the start and after a reset: nothing, or the sample program
    // that the script offers when started by hand.
    enum class StartingStore
    {
        empty,
        asStartedByHand
    };

    // The one service of the test program, with an empty store, started on first use; tests reset it.
    static FakeExchangeService& shared();

    explicit FakeExchangeService (StartingStore startingStore = StartingStore::empty);
    ~FakeExchangeService();

    bool isRunning() const { return port > 0 && tlsPort > 0; }
    // "http://127.0.0.1:<port>"
    juce::String webBase() const;
    juce::String cloudUrl() const;
    // The same host over https, with a self-signed certificate: no client should trust it.
    juce::String untrustedTlsBase() const;

    // Forgets requests, behaviours and what the store took since the start, and ends every stall.
    void reset();
    std::vector<RecordedRequest> requests();

    // key: an action of the exchange script ("find", "save", ...) or a path.
    void behave (const juce::String& key, const juce::String& mode, juce::NamedValueSet options = {});
    // The normal answer again.
    void clear (const juce::String& key);
    void addUser (const juce::String& deviceId, const juce::String& name);
    void addFile (int id, int fileType, const juce::String& name, const juce::String& notes, const juce::String& user,
                  const juce::String& deviceId, const juce::String& date, const juce::String& data = {});
    void setVersion (const juce::String& path, const juce::String& body);
    void releaseStalls();
    // How many requests a stall holds unanswered now.
    int heldStalls();
    // The stored files, as the script holds them.
    juce::var store();

private:
    juce::var control (const juce::String& cmd, juce::NamedValueSet values = {});

    juce::ChildProcess process;
    int port = 0;
    int tlsPort = 0;
};
} // namespace testsupport
