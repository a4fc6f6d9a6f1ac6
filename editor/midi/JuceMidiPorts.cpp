/*
 * Adapts JUCE's MIDI devices to the MidiPorts interface. Each opened device is wrapped in a port
 * object that owns it, and the port is returned only when the device really opened. An input port
 * registers itself as the device's callback and forwards every message to its
 * MidiInputPortCallback, naming itself as the source. An output port drops queued messages and
 * stops JUCE's sending thread before its device is released.
 */
#include "editor/midi/JuceMidiPorts.h"

namespace
{
    class JuceInputPort final : public MidiInputPort,
                                private juce::MidiInputCallback
    {
    public:
        explicit JuceInputPort (MidiInputPortCallback& target) : callback (target) {}

        bool open (const juce::String& identifier)
        {
            // The port itself becomes the device's callback, so messages reach
            // handleIncomingMidiMessage only while this object lives; openDevice gives nullptr
            // when the device cannot be opened.
            input = juce::MidiInput::openDevice (identifier, this);
            return input != nullptr;
        }

        // juce::MidiInput stops itself; its port then leaves the MIDI layer under the lock
        // the layer holds across a delivery, so the delete waits for one in progress.
        ~JuceInputPort() override { input.reset(); }

        void start() override                                { input->start(); }
        void stop() override                                 { input->stop(); }
        juce::MidiDeviceInfo getDeviceInfo() const override  { return input->getDeviceInfo(); }

        // JUCE tells no port that its device left; the system's list no longer names it then.
        bool isDeviceGone() const override
        {
            const auto identifier = input->getIdentifier();
            for (const auto& device : juce::MidiInput::getAvailableDevices())
                if (device.identifier == identifier)
                    return false;
            return true;
        }

    private:
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            // The port passes itself rather than the juce::MidiInput, so the target can tell which
            // opened port a message came from.
            callback.handleIncomingMidiMessage (this, message);
        }

        MidiInputPortCallback& callback;
        std::unique_ptr<juce::MidiInput> input;
    };

    class JuceOutputPort final : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> device) : output (std::move (device)) {}

        ~JuceOutputPort() override
        {
            // Queued messages are cleared first so the background thread stops without sending
            // them; the device is released afterwards with the unique_ptr.
            output->clearAllPendingMessages();
            output->stopBackgroundThread();
        }

        void sendMessageNow (const juce::MidiMessage& message) override  { output->sendMessageNow (message); }
        juce::MidiDeviceInfo getDeviceInfo() const override              { return output->getDeviceInfo(); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getAvailableInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getAvailableOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputPort> JuceMidiPorts::openInput (const juce::String& identifier, MidiInputPortCallback* callback)
{
    // A null callback yields no port, the same result as a device that fails to open.
    if (callback == nullptr)
        return nullptr;

    // The port is built before the device opens because open hands it over as the callback; on
    // failure the unique_ptr frees it.
    auto port = std::make_unique<JuceInputPort> (*callback);
    if (! port->open (identifier))
        return nullptr;
    return port;
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput (const juce::String& identifier)
{
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutputPort> (std::move (output));
    return nullptr;
}
