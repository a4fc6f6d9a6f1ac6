#pragma once

#include "editor/midi/KeyboardThru.h"

#include <optional>

// The optional MIDI keyboard input: one input, opened by its name through the port seam,
// whose messages go to the thru it is given (the link's) on the MIDI thread; the thru's gate
// names the input held while it is started, and none otherwise. Message thread only.
class KeyboardMidiInput
{
public:
    KeyboardMidiInput (MidiPorts& ports, KeyboardThru& thru);
    ~KeyboardMidiInput();

    // Opens the first input whose name equals `name` exactly and starts it; it replaces the
    // input held before, which is closed even when this open fails, and even when it is the
    // same input. Returns the name when an input of that name is listed
    // (whether or not it opened); nothing, and nothing changed, when none is, and for an
    // empty name, which means no keyboard.
    std::optional<juce::String> open (const juce::String& name);

    // Stops delivery; the input stays open. A message the MIDI layer is delivering may still
    // reach the thru, which no longer passes it: once this returns, nothing of the input goes
    // out.
    void stop();

    bool isOpen() const noexcept     { return input != nullptr; }
    // Whether an input is open and started, so that its messages pass.
    bool isPlaying() const noexcept  { return playing; }
    // The open input's device; empty when none is open.
    juce::MidiDeviceInfo getDeviceInfo() const;

private:
    MidiPorts& ports;
    KeyboardThru& thru;
    std::unique_ptr<MidiInputPort> input;
    bool playing = false;

    JUCE_DECLARE_NON_COPYABLE (KeyboardMidiInput)
};
