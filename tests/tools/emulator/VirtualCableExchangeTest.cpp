#include "editor/midi/JuceMidiPorts.h"
#include "editor/midi/VirtualMidiPorts.h"
#include "tests/tools/emulator/DownloadDriver.h"
#include "tests/support/TestSocketPeer.h"
#include "tools/emulator/EmulatorSocketServer.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>

namespace
{
    // The emulator on its socket, and the editor's ports with a virtual cable to it.
    struct VirtualCableExchange : ::testing::Test
    {
        void SetUp() override  { ASSERT_TRUE (server.start().wasOk()); }

        TemporarySocketFolder sockets;
        const juce::String path = sockets.path ("kestal.sock");
        ModuleEmulator emulator { FactoryModules::standard() };
        EmulatorSocketServer server { emulator, path };
        VirtualMidiPorts ports { std::make_unique<JuceMidiPorts>(), VirtualMidiEntries::parse ("Vyn KESTAL Emulator=" + path) };
        const juce::String id = ports.getAvailableOutputs().getLast().identifier;
    };

    // Counts the Active Sensing bytes an input delivers.
    struct SensingCounter : MidiInputPortCallback
    {
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
        {
            if (message.isActiveSense())
                ++count;
        }

        std::atomic<int> count { 0 };
    };

    bool within (int timeoutMs, const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;
            juce::Thread::sleep (10);
        }
        return true;
    }
}

// The editor's virtual MIDI cable and the emulator's socket, end to end over a real
// socket: the whole connection download, then the emulator's record of what it got.
TEST_F (VirtualCableExchange, CarriesTheWholeDownloadBetweenEditorAndEmulator)
{
    auto output = ports.openOutput (id);
    ASSERT_NE (output, nullptr);
    DownloadDriver driver (*output);
    auto input = ports.openInput (id, &driver);
    ASSERT_NE (input, nullptr);
    input->start();

    driver.start();
    ASSERT_TRUE (driver.waitUntilDone (60000));
    input.reset();

    const auto& got = driver.getResult();
    const auto held = emulator.getModule();
    EXPECT_EQ (got.names.size(), 128);
    EXPECT_EQ (got.names[127], held.presets[127].name);
    EXPECT_EQ (got.descriptions[64], held.presets[64].description);
    ASSERT_EQ (got.sounds.size(), held.sounds.size());
    EXPECT_EQ (got.sounds.back().name, held.sounds.back().name);
    ASSERT_EQ (got.parameters.size(), 428u);
    EXPECT_EQ (got.parameters[115].id, "qt9_p59");
    EXPECT_EQ (got.parameters[427].valueText, held.parameters[427].displayText());
    EXPECT_EQ (got.effects.last, 85);
    EXPECT_EQ (server.getNumConnectionsAccepted(), 1);

    // 128 + 128 + 1 + S + 1 + 1 + M + 1 + 5 + 1 requests, each recorded as sent.
    const size_t requests = 128 + 128 + 1 + held.sounds.size() + 1 + held.parameters.size() + 5 + 1;
    ASSERT_TRUE (emulator.waitForTranscript ([&] (auto& t) { return t.size() >= requests; }, 5000));
    const auto transcript = emulator.getTranscript();
    EXPECT_EQ (transcript.size(), requests);
    EXPECT_EQ (transcript.front().bytes, (FrameBytes { 0xf0, 0x75, 0x26, 0x10, 0x22, 0x00, 0x00, 0xf7 }));
    EXPECT_EQ (transcript.back().bytes, (FrameBytes { 0xf0, 0x75, 0x26, 0x10, 0x42, 0x00, 0x00, 0xf7 }));

    // Closing both ports ends the connection.
    output.reset();
    EXPECT_TRUE (within (5000, [this] { return ! server.isPeerConnected(); }));
}

// A module that restarts leaves its cable as a USB device does: the editor's ports on it are
// gone for good, nothing listens at the socket while it is away, and once it is back a port
// opened anew hears its Active Sensing.
TEST_F (VirtualCableExchange, ARestartingModuleLeavesItsCableAndComesBack)
{
    constexpr int waitMs = 10000;
    SensingCounter before, after;
    auto input = ports.openInput (id, &before);
    ASSERT_NE (input, nullptr);
    input->start();
    ASSERT_TRUE (within (waitMs, [&] { return before.count > 0; }));
    EXPECT_FALSE (input->isDeviceGone());

    constexpr int awayForLongMs = 600000;
    emulator.restart (awayForLongMs);
    ASSERT_TRUE (within (waitMs, [&] { return input->isDeviceGone(); }));
    EXPECT_FALSE (emulator.isOnCable());
    EXPECT_FALSE (juce::File (path).exists());
    EXPECT_EQ (ports.openInput (id, &after), nullptr);

    emulator.restart (0); // back at once
    std::unique_ptr<MidiInputPort> reopened;
    ASSERT_TRUE (within (waitMs, [&] { return (reopened = ports.openInput (id, &after)) != nullptr; }));
    reopened->start();
    ASSERT_TRUE (within (waitMs, [&] { return after.count > 0; }));
    EXPECT_TRUE (input->isDeviceGone());
    EXPECT_FALSE (reopened->isDeviceGone());
}
