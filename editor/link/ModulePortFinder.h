#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// Finds the module's MIDI port among the devices the system lists.
namespace ModulePortFinder
{
    // The first device, in the order given, whose name contains one of the module's port
    // names ignoring case; -1 when none does.
    int findModulePort (const juce::Array<juce::MidiDeviceInfo>& devices);

    const juce::StringArray& modulePortNames();
}
