#include "editor/link/ModulePortFinder.h"

const juce::StringArray& ModulePortFinder::modulePortNames()
{
    // The module's own USB port, a MIDI interface and a Bluetooth MIDI adapter.
    static const juce::StringArray names { "Vyn KESTAL", "Cordavex II", "WIDI Bud Pro" };
    return names;
}

int ModulePortFinder::findModulePort (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    for (int i = 0; i < devices.size(); ++i)
        for (const auto& name : modulePortNames())
            if (devices.getReference (i).name.containsIgnoreCase (name))
                return i;
    return -1;
}
