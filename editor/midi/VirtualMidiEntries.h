#pragma once

#include <juce_core/juce_core.h>

// One virtual MIDI cable: an input and an output named `name`, carried by one connection
// to the UNIX-domain stream socket at `socketPath`.
struct VirtualMidiEntry
{
    juce::String name;
    juce::String socketPath;

    bool operator== (const VirtualMidiEntry& other) const noexcept
    {
        return name == other.name && socketPath == other.socketPath;
    }
};

namespace VirtualMidiEntries
{
    constexpr const char* environmentVariable = "KESTAL_VIRTUAL_MIDI";

    // "NAME=PATH;NAME=PATH": entries split at ';', each at its first '='. Entries without
    // a name or a path are skipped.
    juce::Array<VirtualMidiEntry> parse (const juce::String& text);

    // The entries the environment variable names; none when it is unset.
    juce::Array<VirtualMidiEntry> fromEnvironment();
}
