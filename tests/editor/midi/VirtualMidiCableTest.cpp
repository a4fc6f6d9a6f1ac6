/*
 * Tests the virtual MIDI ports, which add socket-backed devices, parsed from a "name=path;..."
 * entries string, after the devices of the system ports they wrap. Opening one needs a peer
 * listening at its path. An input and an output of one entry share a single connection that stays
 * until the last of them is closed. Bytes read from the socket are parsed into messages however
 * they are split. The environment variable decides whether createEditorMidiPorts adds entries. A
 * callback may close its own ports, and a port opened after the peer comes back reaches the new
 * peer.
 */
#include "tests/support/LoopbackMidiPorts.h"
#include "editor/midi/VirtualMidiPorts.h"
#include "tests/support/TestSocketPeer.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace
{
    constexpr int waitMs = 5000;

    // Collects the messages an input delivers and lets a test wait for a number of them.
    struct Collector : MidiInputPortCallback
    {
        // The lock is released before notify_all, so a woken waitFor can take it at once.
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
        {
            {
                const std::lock_guard<std::mutex> l (lock);
                messages.add (juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0).toUpperCase());
            }
            arrived.notify_all();
        }

        // Returns once count messages are in or after waitMs, whichever comes first; on timeout
        // the short list makes the comparison fail instead of hanging.
        juce::StringArray waitFor (int count)
        {
            std::unique_lock<std::mutex> l (lock);
            arrived.wait_for (l, std::chrono::milliseconds (waitMs), [&] { return messages.size() >= count; });
            return messages;
        }

        std::mutex lock;
        std::condition_variable arrived;
        juce::StringArray messages;
    };

    std::vector<juce::uint8> bytesOf (const char* hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        auto data = static_cast<const juce::uint8*> (block.getData());
        return { data, data + block.getSize() };
    }

    struct VirtualMidiCableTest : ::testing::Test
    {
        TemporarySocketFolder sockets;
        LoopbackMidiPorts* system = nullptr;

        // system is a raw pointer into the loopback ports whose ownership moves into
        // VirtualMidiPorts, so it is usable only while the returned ports exist.
        std::unique_ptr<VirtualMidiPorts> makePorts (const juce::String& entries)
        {
            auto systemPorts = std::make_unique<LoopbackMidiPorts>();
            system = systemPorts.get();
            system->addDevice ("System MIDI");
            return std::make_unique<VirtualMidiPorts> (std::move (systemPorts), VirtualMidiEntries::parse (entries));
        }
    };
}

TEST_F (VirtualMidiCableTest, ListsVirtualPortsAfterTheSystemsAndFailsWithoutAListener)
{
    auto ports = makePorts ("Vyn KESTAL=" + sockets.path ("k.sock") + ";Other=" + sockets.path ("o.sock"));

    for (const auto& list : { ports->getAvailableInputs(), ports->getAvailableOutputs() })
    {
        ASSERT_EQ (list.size(), 3);
        EXPECT_EQ (list[0].name, "System MIDI");
        EXPECT_EQ (list[1].name, "Vyn KESTAL");
        EXPECT_EQ (list[2].name, "Other");
    }

    Collector collector;
    const auto id = ports->getAvailableInputs()[1].identifier;
    // Nothing listens at the entry's path, so both opens fail; an identifier that no entry maps to
    // fails too.
    EXPECT_EQ (ports->openInput (id, &collector), nullptr);
    EXPECT_EQ (ports->openOutput (id), nullptr);
    EXPECT_EQ (ports->openInput ("kestal-virtual-midi:9", &collector), nullptr);

    // System devices still open through the same ports.
    EXPECT_NE (ports->openInput (ports->getAvailableInputs()[0].identifier, &collector), nullptr);
}

TEST_F (VirtualMidiCableTest, InputAndOutputShareOneConnectionThatEndsWithTheLastOfThem)
{
    TestSocketPeer peer (sockets.path ("k.sock"));
    ASSERT_TRUE (peer.isListening());
    auto ports = makePorts ("Vyn KESTAL=" + sockets.path ("k.sock"));
    const auto id = ports->getAvailableInputs()[1].identifier;

    Collector collector;
    auto input = ports->openInput (id, &collector);
    ASSERT_NE (input, nullptr);
    // The connection is made when the input opens, before any start, so the peer can accept it
    // here.
    const int fd = peer.accept (waitMs);
    ASSERT_GE (fd, 0);

    auto output = ports->openOutput (id);
    ASSERT_NE (output, nullptr);
    // The peer waits 100 ms for another connection; none arriving shows the output reused the
    // input's connection.
    EXPECT_FALSE (peer.hasPendingConnection (100)) << "the output opened a second connection";

    input.reset();
    // With the input gone the output still writes, as the connection lives while one port is open;
    // All Notes Off on channel 3 is B2 7B 00.
    output->sendMessageNow (juce::MidiMessage::allNotesOff (3));
    EXPECT_EQ (TestSocketPeer::read (fd, 3, waitMs), bytesOf ("B2 7B 00"));

    output.reset();
    // Closing the last port closes the connection, and the peer reads end of stream.
    EXPECT_TRUE (TestSocketPeer::seesEnd (fd, waitMs));
}

TEST_F (VirtualMidiCableTest, ParsesTheByteStreamWhateverChunksItArrivesIn)
{
    TestSocketPeer peer (sockets.path ("k.sock"));
    auto ports = makePorts ("Vyn KESTAL=" + sockets.path ("k.sock"));

    Collector collector;
    auto input = ports->openInput (ports->getAvailableInputs()[1].identifier, &collector);
    ASSERT_NE (input, nullptr);
    input->start();
    const int fd = peer.accept (waitMs);
    ASSERT_GE (fd, 0);

    // A SysEx frame written one byte at a time, with real-time bytes inside it, then notes
    // in running status split across writes.
    const auto frame = bytesOf ("F0 75 26 10 23 00 00 4A 00 61 02 F7");
    // One byte per write with 2 ms pauses so the bytes tend to arrive in separate reads; an FE
    // follows the fifth byte and an F8 the ninth, both inside the SysEx.
    for (size_t i = 0; i < frame.size(); ++i)
    {
        ASSERT_TRUE (TestSocketPeer::write (fd, { frame[i] }));
        if (i == 4 || i == 8)
        {
            ASSERT_TRUE (TestSocketPeer::write (fd, { i == 4 ? (juce::uint8) 0xfe : (juce::uint8) 0xf8 }));
        }
        juce::Thread::sleep (2);
    }
    ASSERT_TRUE (TestSocketPeer::write (fd, bytesOf ("90 3C")));
    juce::Thread::sleep (5);
    ASSERT_TRUE (TestSocketPeer::write (fd, bytesOf ("40 3E 40 FE")));

    // Real-time bytes come out at once, ahead of the SysEx they interrupted; the spaces in the
    // SysEx text are only for reading and are removed. "90 3C" then "40 3E 40" give 903C40 and, by
    // running status, 903E40.
    const auto expected = juce::StringArray ("FE", "F8", "F0752610230000 4A00 6102F7", "903C40", "903E40", "FE");
    auto cleaned = expected;
    for (auto& s : cleaned)
        s = s.removeCharacters (" ");
    EXPECT_EQ (collector.waitFor (expected.size()), cleaned);
}

TEST_F (VirtualMidiCableTest, CreatedFromTheEnvironmentVariableOnlyWhenItIsSet)
{
    const auto hasVirtualPort = [] (MidiPorts& ports) {
        for (const auto& d : ports.getAvailableInputs())
            if (d.name == "Vyn KESTAL Test")
                return true;
        return false;
    };

    ::setenv (VirtualMidiEntries::environmentVariable, ("Vyn KESTAL Test=" + sockets.path ("k.sock")).toRawUTF8(), 1);
    // With the variable set, the named entry is among the inputs; after unsetenv it is not.
    EXPECT_TRUE (hasVirtualPort (*createEditorMidiPorts()));

    ::unsetenv (VirtualMidiEntries::environmentVariable);
    EXPECT_FALSE (hasVirtualPort (*createEditorMidiPorts()));
}

TEST_F (VirtualMidiCableTest, ACallbackMayCloseThePortsOfItsOwnConnection)
{
    TestSocketPeer peer (sockets.path ("k.sock"));
    auto ports = makePorts ("Vyn KESTAL=" + sockets.path ("k.sock"));
    const auto id = ports->getAvailableInputs()[1].identifier;

    struct ClosingCallback : MidiInputPortCallback
    {
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage&) override
        {
            ++calls;
            // Closing both ports from inside the delivery closes the shared connection; the peer
            // sees its end, and only one of the three FE bytes reaches the callback.
            input.reset();
            output.reset();
        }
        std::unique_ptr<MidiInputPort> input;
        std::unique_ptr<MidiOutputPort> output;
        std::atomic<int> calls { 0 };
    } callback;

    callback.input = ports->openInput (id, &callback);
    callback.output = ports->openOutput (id);
    ASSERT_NE (callback.output, nullptr);
    callback.input->start();
    const int fd = peer.accept (waitMs);
    ASSERT_GE (fd, 0);

    ASSERT_TRUE (TestSocketPeer::write (fd, bytesOf ("FE FE FE")));
    EXPECT_TRUE (TestSocketPeer::seesEnd (fd, waitMs));
    EXPECT_EQ (callback.calls, 1);
}

// The peer goes away and another listens at the same path (a keyboard unplugged and plugged
// in again): a port opened from then on connects to the new peer, also while a port of the
// old connection is still open, as the keyboard input's stopped port is while it reopens.
TEST_F (VirtualMidiCableTest, APortOpenedAfterThePeerCameBackReachesTheNewPeer)
{
    const auto path = sockets.path ("k.sock");
    auto ports = makePorts ("Keys=" + path);
    const auto id = ports->getAvailableInputs()[1].identifier;
    Collector collector;

    auto first = std::make_unique<TestSocketPeer> (path);
    auto old = ports->openInput (id, &collector);
    ASSERT_NE (old, nullptr);
    old->start();
    const int oldFd = first->accept (waitMs);
    ASSERT_GE (oldFd, 0);
    ASSERT_TRUE (TestSocketPeer::write (oldFd, bytesOf ("90 3C 40")));
    ASSERT_EQ (collector.waitFor (1).size(), 1);

    // Gone: with nothing listening an open fails, whatever the old port still holds.
    first.reset();
    // The old input still holds its connection, yet an open fails with nothing listening, so an
    // open never reuses a connection from before.
    EXPECT_EQ (ports->openInput (id, &collector), nullptr);
    EXPECT_EQ (ports->openOutput (id), nullptr);

    TestSocketPeer second (path);
    ASSERT_TRUE (second.isListening());
    auto input = ports->openInput (id, &collector);
    ASSERT_NE (input, nullptr);
    input->start();
    // The old port is closed only after the new input has opened and started, as when the keyboard
    // reopens; this must leave the new connection open.
    old.reset();
    const int fd = second.accept (waitMs);
    ASSERT_GE (fd, 0);
    auto output = ports->openOutput (id);
    ASSERT_NE (output, nullptr);
    // No wait is needed: a second connection would already be pending, so none shows the output
    // joined the new input's connection.
    EXPECT_FALSE (second.hasPendingConnection (0)) << "the output opened a second connection";

    ASSERT_TRUE (TestSocketPeer::write (fd, bytesOf ("80 3C 00")));
    // The note on came through the first peer and the note off through the second, both into the
    // same collector.
    EXPECT_EQ (collector.waitFor (2), juce::StringArray ("903C40", "803C00"));
    output->sendMessageNow (juce::MidiMessage::allNotesOff (1));
    EXPECT_EQ (TestSocketPeer::read (fd, 3, waitMs), bytesOf ("B0 7B 00"));
}
