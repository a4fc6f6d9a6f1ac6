#pragma once

#include <juce_core/juce_core.h>
#include <array>

// One slot of the module's MIDI CC map as it leaves the factory.
struct MidiMapRecord
{
    char id[16];     // the parameter ID this slot controls, zero-filled
    juce::int32 cc;  // the factory CC number, 0 for none
};

constexpr int numMidiMapSlots = 428;

// The factory MIDI map: the record at position n is slot n. The factory reset of the MIDI
// map sends it slot by slot.
extern const std::array<MidiMapRecord, numMidiMapSlots> DefaultMidiMap;
