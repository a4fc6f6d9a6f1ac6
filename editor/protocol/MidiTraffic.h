#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// How the editor treats a MIDI message by its first byte: Active Sensing is the link's
// heartbeat, system exclusive may be a module frame, and anything else from the keyboard
// input is passed on to the module unchanged.
enum class MidiTrafficKind
{
    ActiveSensing,
    SystemExclusive,
    Other
};

inline MidiTrafficKind classifyMidiTraffic (const juce::MidiMessage& message) noexcept
{
    constexpr juce::uint8 activeSensing = 0xfe, sysExStart = 0xf0;

    if (message.getRawDataSize() < 1)
        return MidiTrafficKind::Other;

    switch (message.getRawData()[0])
    {
        case activeSensing: return MidiTrafficKind::ActiveSensing;
        case sysExStart:    return MidiTrafficKind::SystemExclusive;
        default:            return MidiTrafficKind::Other;
    }
}
