#pragma once

#include "editor/midi/MidiPorts.h"
#include "editor/midi/VirtualMidiEntries.h"

class VirtualMidiCable;

// The system's MIDI devices followed by virtual cables to local sockets, which let the
// editor run against a module emulator on a machine without MIDI devices.
class VirtualMidiPorts : public MidiPorts
{
public:
    VirtualMidiPorts (std::unique_ptr<MidiPorts> systemPorts, const juce::Array<VirtualMidiEntry>& entries);
    ~VirtualMidiPorts() override;

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

private:
    std::unique_ptr<MidiPorts> system;
    std::shared_ptr<VirtualMidiCable> cable;
};

// The editor's MIDI devices: the system's, followed by a virtual cable for every entry
// of the environment variable KESTAL_VIRTUAL_MIDI; just the system's without it.
std::unique_ptr<MidiPorts> createEditorMidiPorts();
