#pragma once

#include "editor/midi/MidiPorts.h"

#include <functional>
#include <vector>

// In-process MIDI devices for tests: a test adds devices and plays their side, and the
// editor opens them through the same seam as the system's. Like the system's MIDI layer
// (ALSA's in JUCE), it delivers the messages of every input on one MIDI thread, holding one
// lock across each delivery; opening or deleting a port takes that lock too, so it waits
// for a delivery in progress, while stopping an input only keeps deliveries that have not
// begun from reaching its callback.
class LoopbackMidiPorts : public MidiPorts
{
public:
    class Device;

    LoopbackMidiPorts();
    ~LoopbackMidiPorts() override;

    // Adds a device after those already listed. It lives as long as these ports.
    Device& addDevice (const juce::String& name, bool hasInput = true, bool hasOutput = true);

    // Waits until every message sent by a device so far has been delivered (or dropped
    // for want of a started input); false when that takes longer than the time given.
    bool waitUntilDelivered (int timeoutMs);

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

    struct State;

private:
    std::shared_ptr<State> state;
};

// The far side of one loopback device.
class LoopbackMidiPorts::Device
{
public:
    Device (State& owner, juce::MidiDeviceInfo deviceInfo, bool hasInput, bool hasOutput);

    juce::MidiDeviceInfo getDeviceInfo() const  { return info; }

    // From the device to the editor: queued, then delivered on the MIDI thread to every
    // open, started input of this device.
    void send (const juce::MidiMessage& message);

    // From the editor to the device: every message is recorded, then handed to the
    // receiver, if one is set, on the thread that sent it.
    void setReceiver (std::function<void (const juce::MidiMessage&)> receiver);
    std::vector<juce::MidiMessage> getReceived() const;
    void clearReceived();

    // Makes the next opens of this device fail (a device that is busy or just unplugged).
    void setOpenFails (bool shouldFail)  { openFails = shouldFail; }

    // Unplugged, the device is no longer listed and cannot be opened, and every port open on
    // it is gone for good: it delivers and sends nothing, also once the device is plugged in
    // again, as a USB device that comes back is a new device to the system. Any thread.
    void setPluggedIn (bool plugged);
    bool isPluggedIn() const;

    // Runs on the MIDI thread inside the next delivery to a started input of this device,
    // after the input was found started and before its callback: where the system's MIDI
    // layer can be when the input is stopped. Runs once.
    void holdNextDelivery (std::function<void()> hold);

    int getNumOpenInputs() const;
    int getNumOpenOutputs() const;
    // Every open of the input side that succeeded so far.
    int getNumInputOpens() const;

private:
    friend class LoopbackMidiPorts;
    friend struct State;
    class InputPort;
    class OutputPort;

    void receive (const juce::MidiMessage& message);
    void deliver (const juce::MidiMessage& message);

    State& state;
    const juce::MidiDeviceInfo info;
    const bool inputSide, outputSide;
    std::atomic<bool> openFails { false };
    std::atomic<int> unplugs { 0 };     // ports opened before the last unplug are gone
    bool pluggedIn = true;              // guarded by the state's callback lock

    juce::Array<InputPort*> inputs; // guarded by the state's callback lock
    int outputs = 0;                // likewise
    int inputOpens = 0;             // likewise
    std::function<void()> heldDelivery; // likewise

    mutable std::mutex receivedLock;
    std::vector<juce::MidiMessage> received;
    std::function<void (const juce::MidiMessage&)> receiverFunction;
};
