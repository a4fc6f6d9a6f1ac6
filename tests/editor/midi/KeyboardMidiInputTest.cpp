#include "editor/midi/KeyboardMidiInput.h"
#include "tests/support/LoopbackMidiPorts.h"

#include <gtest/gtest.h>
#include <mutex>

namespace
{
    // Counts what passes its gate, as the link's thru passes it on.
    struct Counter : KeyboardThru
    {
        void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage&) override
        {
            const std::lock_guard<std::mutex> l (lock);
            if (source == passing)
                ++received;
        }

        void passOnlyFrom (const MidiInputPort* input) override
        {
            const std::lock_guard<std::mutex> l (lock);
            passing = input;
        }

        bool passesAny()
        {
            const std::lock_guard<std::mutex> l (lock);
            return passing != nullptr;
        }

        std::mutex lock;
        const MidiInputPort* passing = nullptr;
        std::atomic<int> received { 0 };
    };
}

TEST (KeyboardMidiInput, OpensTheFirstInputOfTheNameAndKeepsItsChoiceOnFailure)
{
    LoopbackMidiPorts ports;
    auto& module = ports.addDevice ("Vyn KESTAL");
    auto& first = ports.addDevice ("USB Keys");
    auto& second = ports.addDevice ("USB Keys");
    Counter counter;
    KeyboardMidiInput keyboard (ports, counter);

    // Names compare exactly; empty means none, even for an input without a name.
    ports.addDevice ("");
    for (const auto* name : { "usb keys", "USB Key", "" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (keyboard.open (name).has_value());
        EXPECT_FALSE (keyboard.isOpen());
    }

    // The first of two inputs of one name, opened and started.
    EXPECT_EQ (keyboard.open ("USB Keys"), juce::String ("USB Keys"));
    EXPECT_EQ (keyboard.getDeviceInfo().identifier, first.getDeviceInfo().identifier);
    first.send (juce::MidiMessage::noteOn (1, 60, 1.0f));
    ASSERT_TRUE (ports.waitUntilDelivered (5000));
    EXPECT_EQ (counter.received.load(), 1);

    // Stopped, it stays open and passes nothing. Opening it again opens it anew, so that a
    // port gone stale (unplugged and plugged in again under the same identifier) comes back;
    // the port held before is closed.
    EXPECT_TRUE (counter.passesAny());
    EXPECT_TRUE (keyboard.isPlaying());
    keyboard.stop();
    EXPECT_FALSE (counter.passesAny());
    // A name no longer listed leaves it open, stopped: it does not play.
    EXPECT_FALSE (keyboard.open ("Gone Keys").has_value());
    EXPECT_TRUE (keyboard.isOpen());
    EXPECT_FALSE (keyboard.isPlaying());
    first.send (juce::MidiMessage::noteOff (1, 60));
    ASSERT_TRUE (ports.waitUntilDelivered (5000));
    EXPECT_EQ (counter.received.load(), 1);
    EXPECT_EQ (first.getNumInputOpens(), 1);
    EXPECT_EQ (keyboard.open ("USB Keys"), juce::String ("USB Keys"));
    EXPECT_EQ (first.getNumInputOpens(), 2);
    EXPECT_EQ (first.getNumOpenInputs(), 1);
    first.send (juce::MidiMessage::noteOff (1, 60));
    ASSERT_TRUE (ports.waitUntilDelivered (5000));
    EXPECT_EQ (counter.received.load(), 2);
    EXPECT_EQ (second.getNumOpenInputs(), 0);

    // Another input replaces it; one that is listed but will not open leaves none open.
    EXPECT_TRUE (keyboard.open ("Vyn KESTAL").has_value());
    EXPECT_EQ (first.getNumOpenInputs(), 0);
    EXPECT_EQ (module.getNumOpenInputs(), 1);
    first.setOpenFails (true);
    EXPECT_EQ (keyboard.open ("USB Keys"), juce::String ("USB Keys"));
    EXPECT_FALSE (keyboard.isOpen());
    EXPECT_FALSE (keyboard.isPlaying());
    EXPECT_FALSE (counter.passesAny());
    EXPECT_EQ (module.getNumOpenInputs(), 0);
}
