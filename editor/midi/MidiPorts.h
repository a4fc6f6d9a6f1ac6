#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

class MidiInputPort;

// Receives what an open input delivers, on the thread that delivers MIDI.
class MidiInputPortCallback
{
public:
    virtual ~MidiInputPortCallback() = default;
    virtual void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) = 0;
};

// An open MIDI input. Deliveries start with start(). Deleting the port waits for a delivery
// in progress to return, so it may not be done by a thread that the delivery itself is
// waiting for. Stopping it only keeps deliveries that have not begun from the callback; one
// under way may still run (JUCE's ALSA input does not wait for it).
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
    // Whether the device has left the system since the port was opened (unplugged, or a
    // module restarting): such a port delivers nothing again, even once the device is back.
    // Message thread; it may look at the system's device list.
    virtual bool isDeviceGone() const = 0;
};

// An open MIDI output; a message goes out at once, whole, on the calling thread.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
};

// The MIDI devices the editor can reach: listed by name and identifier in system order,
// opened by identifier. An open returns nothing when the device cannot be opened.
class MidiPorts
{
public:
    virtual ~MidiPorts() = default;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;
};
