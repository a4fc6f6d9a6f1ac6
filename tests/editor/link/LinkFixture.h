#pragma once

#include "tests/support/EmulatorOnLoopback.h"
#include "tests/editor/link/LinkTestSupport.h"
#include "tools/emulator/FactoryModules.h"

// A link to an emulated module on the loopback ports; the test drives the tick itself.
struct LinkOnEmulator : ::testing::Test
{
    static constexpr int waitMs = 10000;

    explicit LinkOnEmulator (EmulatedModule module = FactoryModules::standard()) : emulator (std::move (module)) {}

    LoopbackMidiPorts ports;
    LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL Emulator");
    ModuleEmulator emulator;
    EmulatorOnLoopback attachment { device, emulator };
    FakeProgress progress;
    RecordingListener listener;
    std::unique_ptr<ModuleLink> link = std::make_unique<ModuleLink> (ports, progress, listener);
    const LinkState& state = link->getState();
    const ModuleData& data = link->getData();

    // Waits until the exchange is over: every message on the loopback delivered, every
    // request answered, and nothing new sent by either side while both were looked at.
    void settle()
    {
        for (;;)
        {
            const auto received = emulator.getTranscript().size();
            const int sent = emulator.getNumFramesSent();
            ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
            ASSERT_TRUE (emulator.waitUntilIdle (waitMs));
            ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
            if (emulator.isIdle() && emulator.getNumFramesSent() == sent && emulator.getTranscript().size() == received)
                return;
        }
    }

    // SyncStart, and for a link that sent before, the quiet ticks before its first request.
    void startDownload()
    {
        link->SyncStart();
        for (int n = 0; link->isWaitingForQuiet() && n <= ModuleLink::drainQuietTicks; ++n)
        {
            settle();
            link->tick();
        }
        ASSERT_FALSE (link->isWaitingForQuiet());
    }

    void startAndAwaitDownload()
    {
        startDownload();
        ASSERT_TRUE (pumpUntil ([this] { return state.syncState == LinkState::downloadComplete; }));
    }

    // A whole connection: the download, the tick that completes it and the device information.
    void connect()
    {
        startAndAwaitDownload();
        settle();
        EXPECT_FALSE (link->tick());
        ASSERT_EQ (state.syncState.load(), LinkState::running);
        settle();
    }

    // Ticks while the state stays as it is; returns how many ticks that took (capped).
    int ticksUntilStateLeaves (int syncState, int cap = 1000)
    {
        for (int n = 1; n <= cap; ++n)
        {
            link->tick();
            if (state.syncState != syncState)
                return n;
        }
        return cap;
    }

    int countReceived (int command)
    {
        int n = 0;
        for (const auto& m : emulator.getTranscript())
            n += m.bytes.size() > 4 && m.bytes[4] == command ? 1 : 0;
        return n;
    }
};
