#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>
#include <vector>

// Turns a raw MIDI byte stream, as it arrives in chunks of any size, into whole messages:
// system exclusive F0 ... F7, channel messages with running status, system common
// messages, and real-time bytes (F8..FF), which may appear anywhere, even inside a
// system-exclusive message, and never disturb it (the undefined F9 and FD are dropped).
class MidiByteStreamParser
{
public:
    using MessageHandler = std::function<void (const juce::MidiMessage&)>;

    // A system-exclusive message longer than this is dropped whole.
    static constexpr size_t maxSysExSize = 65536;

    void feed (const juce::uint8* bytes, size_t size, const MessageHandler& handler);
    void reset() noexcept;

private:
    void handleStatus (juce::uint8 status, const MessageHandler& handler);
    void handleData (juce::uint8 data, const MessageHandler& handler);
    void emit (const juce::uint8* bytes, int size, const MessageHandler& handler);

    std::vector<juce::uint8> sysEx;
    bool inSysEx = false;
    bool sysExOverflow = false;

    juce::uint8 runningStatus = 0; // 0 = none
    juce::uint8 pending[3] {};
    int pendingSize = 0;           // bytes gathered for the current message, status included
    int expectedSize = 0;          // whole size of the current message, 0 = waiting for a status
};
