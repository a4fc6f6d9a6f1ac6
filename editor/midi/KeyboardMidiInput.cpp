#include "editor/midi/KeyboardMidiInput.h"

namespace
{
    void close (std::unique_ptr<MidiInputPort> port)
    {
        if (port != nullptr)
            port->stop();
    }
}

KeyboardMidiInput::KeyboardMidiInput (MidiPorts& p, KeyboardThru& t) : ports (p), thru (t)
{
}

KeyboardMidiInput::~KeyboardMidiInput()
{
    thru.passOnlyFrom (nullptr);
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
        // plugged in again, under the same identifier) comes back only so. The input held
        // before passes nothing from here on.
        auto opened = ports.openInput (device.identifier, &thru);
        thru.passOnlyFrom (opened.get());
        close (std::exchange (input, std::move (opened)));
        playing = input != nullptr;
        if (playing)
            input->start();
        return device.name;
    }
    return std::nullopt;
}

void KeyboardMidiInput::stop()
{
    if (input != nullptr)
        input->stop();
    playing = false;
    thru.passOnlyFrom (nullptr);
}

juce::MidiDeviceInfo KeyboardMidiInput::getDeviceInfo() const
{
    return input != nullptr ? input->getDeviceInfo() : juce::MidiDeviceInfo();
}
