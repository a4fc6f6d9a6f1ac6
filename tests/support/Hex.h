#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// Bytes as upper-case hex pairs separated by spaces, so a failing comparison reads like a
// MIDI monitor.
inline juce::String hexOf (const juce::uint8* bytes, size_t size)
{
    return juce::String::toHexString (bytes, (int) size).toUpperCase();
}

inline juce::String hexOf (const juce::MidiMessage& m)          { return hexOf (m.getRawData(), (size_t) m.getRawDataSize()); }
inline juce::String hexOf (const std::vector<juce::uint8>& bytes) { return hexOf (bytes.data(), bytes.size()); }

// A text as it travels to the module: one byte per character, then 00.
inline juce::String hexOfModuleText (const juce::String& text)
{
    juce::String hex;
    for (auto c : text)
        hex << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase() << ' ';
    return hex + "00";
}
