/*
 * Puts the virtual cables beside the system's MIDI devices behind one MidiPorts. The lists give
 * the system's devices first and the cable's after them, and an open goes to the cable when the
 * identifier begins with its prefix and to the system otherwise.
 */
#include "editor/midi/VirtualMidiPorts.h"
#include "editor/midi/JuceMidiPorts.h"
#include "editor/midi/VirtualMidiCable.h"

// The cable is held by a shared pointer because its ports take shares of it through
// shared_from_this.
VirtualMidiPorts::VirtualMidiPorts (std::unique_ptr<MidiPorts> systemPorts, const juce::Array<VirtualMidiEntry>& entries)
    : system (std::move (systemPorts)), cable (std::make_shared<VirtualMidiCable> (entries))
{
    jassert (system != nullptr);
}

VirtualMidiPorts::~VirtualMidiPorts()
{
    // Ports still open keep the cable alive, but nothing is delivered to them any more.
    cable->stopReading();
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiPorts::getAvailableInputs()
{
    auto devices = system->getAvailableInputs();
    devices.addArray (cable->getDevices());
    return devices;
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiPorts::getAvailableOutputs()
{
    auto devices = system->getAvailableOutputs();
    devices.addArray (cable->getDevices());
    return devices;
}

std::unique_ptr<MidiInputPort> VirtualMidiPorts::openInput (const juce::String& identifier, MidiInputPortCallback* callback)
{
    if (identifier.startsWith (VirtualMidiCable::identifierPrefix))
        return cable->openInput (identifier, callback);
    return system->openInput (identifier, callback);
}

std::unique_ptr<MidiOutputPort> VirtualMidiPorts::openOutput (const juce::String& identifier)
{
    if (identifier.startsWith (VirtualMidiCable::identifierPrefix))
        return cable->openOutput (identifier);
    return system->openOutput (identifier);
}

std::unique_ptr<MidiPorts> createEditorMidiPorts()
{
    auto system = std::make_unique<JuceMidiPorts>();
    const auto entries = VirtualMidiEntries::fromEnvironment();
    // Without entries no cable or reading thread exists, and the plain system ports are returned.
    if (entries.isEmpty())
        return system;
    return std::make_unique<VirtualMidiPorts> (std::move (system), entries);
}
