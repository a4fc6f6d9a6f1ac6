/*
 * Tests the loopback MIDI port set that other tests stand on: which devices it lists as inputs and
 * outputs, when opening by identifier gives a port or null, that an input delivers only between
 * start and stop, and that an output's messages are kept on the device. Every send is followed by
 * waitUntilDelivered, so each check sees a settled state. Two helper callbacks record deliveries
 * or hold the delivering thread inside a callback. Holding the thread shows the timing rules:
 * stopping an input returns while a delivery runs, deleting it waits for that delivery, and a
 * callback may delete its own input.
 */
#include "tests/support/LoopbackMidiPorts.h"

#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <thread>

namespace
{
    // Upper bound for every wait, so a broken case fails after five seconds instead of hanging.
    constexpr int waitMs = 5000;

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (const auto& d : devices)
            names.add (d.name);
        return names;
    }

    // Records what an input delivers.
    struct Recorder : MidiInputPortCallback
    {
        // Runs on the delivering thread; the lock keeps get() from copying the vector while it
        // grows, and the description lets messages be compared as text.
        void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) override
        {
            const std::lock_guard<std::mutex> l (lock);
            received.push_back ({ source, message.getDescription() });
        }

        std::vector<std::pair<MidiInputPort*, juce::String>> get()
        {
            const std::lock_guard<std::mutex> l (lock);
            return received;
        }

        std::mutex lock;
        std::vector<std::pair<MidiInputPort*, juce::String>> received;
    };

    // Holds the MIDI thread inside the callback until released.
    struct BlockingCallback : MidiInputPortCallback
    {
        // Signals entered so the test knows a delivery is under way, then blocks until release or
        // waitMs; left turns true only after that, which shows whether stop or delete returned
        // before the callback did.
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage&) override
        {
            entered.signal();
            release.wait (waitMs);
            left = true;
        }

        juce::WaitableEvent entered, release;
        std::atomic<bool> left { false };
    };
}

TEST (LoopbackMidiPorts, ListsOpensAndCarriesBothWays)
{
    LoopbackMidiPorts ports;
    // As the two lists below show, the flags make a device input-only or output-only; with neither
    // given it is both, so the module appears in both lists.
    auto& keyboard = ports.addDevice ("USB Keyboard", true, false);
    auto& module = ports.addDevice ("Vyn KESTAL");
    ports.addDevice ("Synth out", false, true);

    EXPECT_EQ (namesOf (ports.getAvailableInputs()), juce::StringArray ("USB Keyboard", "Vyn KESTAL"));
    EXPECT_EQ (namesOf (ports.getAvailableOutputs()), juce::StringArray ("Vyn KESTAL", "Synth out"));

    Recorder recorder;
    // An unknown identifier, and an input-only device opened as an output, both give null.
    EXPECT_EQ (ports.openInput ("no such device", &recorder), nullptr);
    EXPECT_EQ (ports.openOutput (keyboard.getDeviceInfo().identifier), nullptr);

    auto input = ports.openInput (module.getDeviceInfo().identifier, &recorder);
    auto output = ports.openOutput (module.getDeviceInfo().identifier);
    ASSERT_NE (input, nullptr);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (input->getDeviceInfo(), module.getDeviceInfo());

    // Nothing is delivered before start, or after stop.
    module.send (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    // The note sent before start is waited out here, so it cannot arrive after start and be
    // counted.
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    input->start();
    module.send (juce::MidiMessage (0xfe));
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    input->stop();
    module.send (juce::MidiMessage (0xfe));
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));

    const auto received = recorder.get();
    // Only the 0xfe sent between start and stop arrives; the note before start and the 0xfe after
    // stop are dropped.
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0].first, input.get());
    EXPECT_EQ (received[0].second, juce::MidiMessage (0xfe).getDescription());

    // Checked with no wait: a sent message is already on the device's received list when
    // sendMessageNow returns.
    output->sendMessageNow (juce::MidiMessage::allNotesOff (1));
    ASSERT_EQ (module.getReceived().size(), 1u);
    EXPECT_TRUE (module.getReceived()[0].isAllNotesOff());

    EXPECT_EQ (module.getNumOpenInputs(), 1);
    EXPECT_EQ (module.getNumOpenOutputs(), 1);
    // Destroying a port is what closes it; both counts go back to zero.
    input.reset();
    output.reset();
    EXPECT_EQ (module.getNumOpenInputs(), 0);
    EXPECT_EQ (module.getNumOpenOutputs(), 0);

    // A listed device that refuses to open gives null for both kinds of port.
    module.setOpenFails (true);
    EXPECT_EQ (ports.openInput (module.getDeviceInfo().identifier, &recorder), nullptr);
    EXPECT_EQ (ports.openOutput (module.getDeviceInfo().identifier), nullptr);
}

TEST (LoopbackMidiPorts, DeletingAnInputWaitsForADeliveryInProgressStoppingItDoesNot)
{
    LoopbackMidiPorts ports;
    auto& module = ports.addDevice ("Vyn KESTAL");

    {
        // As JUCE's ALSA input: the stop returns at once, and the delivery under way goes on.
        BlockingCallback callback;
        auto input = ports.openInput (module.getDeviceInfo().identifier, &callback);
        input->start();
        module.send (juce::MidiMessage (0xfe));
        // Waiting for entered ensures stop is called while the callback is still running.
        ASSERT_TRUE (callback.entered.wait (waitMs));
        input->stop();
        EXPECT_FALSE (callback.left);
        callback.release.signal();
        // The delivery must finish before callback goes out of scope at the end of the block.
        ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
        EXPECT_TRUE (callback.left);
    }

    BlockingCallback callback;
    auto input = ports.openInput (module.getDeviceInfo().identifier, &callback);
    input->start();
    module.send (juce::MidiMessage (0xfe));
    ASSERT_TRUE (callback.entered.wait (waitMs));

    std::atomic<bool> done { false };
    // The reset runs on another thread because it blocks until the callback returns, and the test
    // thread must stay free to signal release.
    std::thread closer ([&] {
        input.reset();
        done = true;
    });

    // The closer is held while the callback runs...
    juce::Thread::sleep (100);
    EXPECT_FALSE (done);

    // ...and goes on as soon as it returns.
    callback.release.signal();
    closer.join();
    EXPECT_TRUE (done);
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
}

TEST (LoopbackMidiPorts, ACallbackMayCloseItsOwnInput)
{
    LoopbackMidiPorts ports;
    auto& module = ports.addDevice ("Vyn KESTAL");

    struct ClosingCallback : MidiInputPortCallback
    {
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage&) override
        {
            ++calls;
            // Deletes the port from inside its own delivery; with two messages sent, a single call
            // shows the deletion also stopped the queued one.
            input.reset();
        }
        std::unique_ptr<MidiInputPort> input;
        std::atomic<int> calls { 0 };
    } callback;

    callback.input = ports.openInput (module.getDeviceInfo().identifier, &callback);
    callback.input->start();
    module.send (juce::MidiMessage (0xfe));
    module.send (juce::MidiMessage (0xfe));
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    EXPECT_EQ (callback.calls, 1);
    EXPECT_EQ (module.getNumOpenInputs(), 0);
}
