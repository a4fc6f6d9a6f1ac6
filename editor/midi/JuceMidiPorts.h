/*
 * Declares the MidiPorts implementation over the system's devices. Opening gives nullptr when the
 * device will not open, and for inputs also when the callback is null.
 */
#pragma once

#include "editor/midi/MidiPorts.h"

// The system's MIDI devices, through juce::MidiInput and juce::MidiOutput.
class JuceMidiPorts : public MidiPorts
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
};
