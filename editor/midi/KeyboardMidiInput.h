#pragma once

#include "editor/midi/MidiPorts.h"

#include <optional>

// The optional MIDI keyboard input: one input, opened by its name through the port seam,
// whose messages go to the callback it is given (the link's keyboard callback) on the MIDI
// thread. Message thread only.
class KeyboardMidiInput
{
public:
    KeyboardMidiInput (MidiPorts& ports, MidiInputPortCallback& callback);
    ~KeyboardMidiInput();

    // Opens the first input whose name equals `name` exactly and starts it; it replaces the
    // input held before, which is closed even when this open fails, and even when it is the
    // same input. Returns the name when an input of that name is listed
    // (whether or not it opened); nothing, and nothing changed, when none is, and for an
    // empty name, which means no keyboard.
    std::optional<juce::String> open (const juce::String& name);

    // Stops delivery; the input stays open. Once this returns no message of it is delivered.
    void stop();

    bool isOpen() const noexcept  { return input != nullptr; }
    // The open input's device; empty when none is open.
    juce::MidiDeviceInfo getDeviceInfo() const;

private:
    MidiPorts& ports;
    MidiInputPortCallback& callback;
    std::unique_ptr<MidiInputPort> input;

    JUCE_DECLARE_NON_COPYABLE (KeyboardMidiInput)
};
