#pragma once

#include "tests/support/LoopbackMidiPorts.h"
#include "tools/emulator/ModuleEmulator.h"

// Attaches a module emulator to one loopback device for as long as it lives: what the
// editor sends to the device reaches the emulator, and what the emulator sends arrives on
// the device's input, one whole message at a time, as from the system's MIDI layer. A module
// that leaves its cable (a restart) unplugs the device until it is back.
class EmulatorOnLoopback
{
public:
    EmulatorOnLoopback (LoopbackMidiPorts::Device& d, ModuleEmulator& e) : device (d), emulator (e)
    {
        device.setReceiver ([&e] (const juce::MidiMessage& m) { e.receiveBytes (m.getRawData(), (size_t) m.getRawDataSize()); });
        emulator.setOutput ([&d] (const juce::uint8* bytes, size_t size) { d.send (juce::MidiMessage (bytes, (int) size)); });
        emulator.setCable ([&d] (bool onCable) { d.setPluggedIn (onCable); });
    }

    ~EmulatorOnLoopback()
    {
        emulator.setCable (nullptr);
        emulator.setOutput (nullptr);
        device.setReceiver (nullptr);
    }

private:
    LoopbackMidiPorts::Device& device;
    ModuleEmulator& emulator;
};
