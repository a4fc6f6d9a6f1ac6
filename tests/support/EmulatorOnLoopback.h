#pragma once

#include "tests/support/GivenUpWait.h"
#include "tests/support/Hex.h"
#include "tests/support/LoopbackMidiPorts.h"
#include "tools/emulator/ModuleEmulator.h"

// Attaches a module emulator to one loopback device for as long as it lives: what the
// editor sends to the device reaches the emulator, and what the emulator sends arrives on
// the device's input, one whole message at a time, as from the system's MIDI layer. A module
// that leaves its cable (a restart) unplugs the device until it is back. A wait given up
// meanwhile prints the last messages the emulator received.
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
    // The transcript's end: what the module was last asked, and when.
    static std::string lastReceived (const ModuleEmulator& e)
    {
        constexpr size_t shown = 20;
        const auto transcript = e.getTranscript();
        juce::String text;
        text << (int) transcript.size() << " messages in all, the last ones (ms since the emulator started, bytes):";
        for (size_t i = transcript.size() > shown ? transcript.size() - shown : 0; i < transcript.size(); ++i)
            text << "\n" << juce::String (transcript[i].timeMs, 1) << " " << hexOf (transcript[i].bytes);
        return text.toStdString();
    }

    LoopbackMidiPorts::Device& device;
    ModuleEmulator& emulator;
    GivenUpWait::Side received { "what the emulator received on " + device.getDeviceInfo().name.toStdString(),
                                 [&e = emulator] { return lastReceived (e); } };
};
