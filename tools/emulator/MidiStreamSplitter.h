#pragma once

#include "tools/emulator/ModuleFrameWriter.h"

#include <functional>

// The module's reading of its MIDI input: splits the byte stream into whole messages
// (system exclusive, channel messages, with running status, and single real-time bytes)
// whatever the chunks it arrives in.
class MidiStreamSplitter
{
public:
    static constexpr size_t maxFrameSize = 65536;

    void feed (const juce::uint8* bytes, size_t size, const std::function<void (const FrameBytes&)>& onMessage);

private:
    FrameBytes current;
    bool inSysEx = false;
    int expected = 0;        // size of the channel or common message being read; 0 = none
    juce::uint8 running = 0; // running status of channel messages
};
