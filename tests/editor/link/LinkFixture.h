#pragma once

#include "tests/support/EmulatorOnLoopback.h"
#include "tests/editor/link/LinkTestSupport.h"
#include "tools/emulator/FactoryModules.h"

// A link to an emulated module on the loopback ports; the test drives the tick itself.
struct LinkOnEmulator : ::testing::Test
{
    explicit LinkOnEmulator (EmulatedModule module = FactoryModules::standard()) : emulator (std::move (module)) {}

    LoopbackMidiPorts ports;
    LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL Emulator");
    ModuleEmulator emulator;
    EmulatorOnLoopback attachment { device, emulator };
    FakeProgress progress;
    RecordingListener listener;
    std::unique_ptr<ModuleLink> link = std::make_unique<ModuleLink> (ports, progress, listener);
    LinkState& state = link->getState();
    ModuleData& data = link->getData();

    // Waits until the module has stopped receiving and every reply has been handled.
    void settle()
    {
        for (size_t seen = (size_t) -1;;)
        {
            ASSERT_TRUE (ports.waitUntilDelivered (10000));
            juce::Thread::sleep (30);
            const auto now = emulator.getTranscript().size();
            if (now == seen && ports.waitUntilDelivered (0))
                return;
            seen = now;
        }
    }

    void startAndAwaitDownload()
    {
        link->SyncStart();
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
