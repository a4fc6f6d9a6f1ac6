#include "editor/midi/KeyboardMidiInput.h"

namespace
{
    void close (std::unique_ptr<MidiInputPort> port)
    {
        if (port != nullptr)
            port->stop();
    }
}

KeyboardMidiInput::KeyboardMidiInput (MidiPorts& p, MidiInputPortCallback& c) : ports (p), callback (c)
{
}

KeyboardMidiInput::~KeyboardMidiInput()
{
    close (std::move (input));
}

std::optional<juce::String> KeyboardMidiInput::open (const juce::String& name)
{
    if (name.isEmpty())
        return std::nullopt;

    for (const auto& device : ports.getAvailableInputs())
    {
        if (device.name != name)
            continue;

        // Opened anew even when it is the input held: a port gone stale (unplugged and
        // plugged in again, under the same identifier) comes back only so.
        close (std::exchange (input, ports.openInput (device.identifier, &callback)));
        if (input != nullptr)
            input->start();
        return device.name;
    }
    return std::nullopt;
}

void KeyboardMidiInput::stop()
{
    if (input != nullptr)
        input->stop();
}

juce::MidiDeviceInfo KeyboardMidiInput::getDeviceInfo() const
{
    return input != nullptr ? input->getDeviceInfo() : juce::MidiDeviceInfo();
}
