#pragma once

#include "editor/midi/MidiPorts.h"
#include "editor/midi/VirtualMidiEntries.h"

#include <memory>

// The virtual MIDI cables of a development setup: for each entry an input and an output
// carried by one socket connection, made when the first of the two opens and ended when
// both have closed; a port opened after the peer went away makes a new one. One thread
// reads every connection and delivers the parsed messages under one lock, which opening
// and closing a port and stopping an input also take, as the system's MIDI layer does.
class VirtualMidiCable : public std::enable_shared_from_this<VirtualMidiCable>
{
public:
    explicit VirtualMidiCable (const juce::Array<VirtualMidiEntry>& entries);
    ~VirtualMidiCable();

    static constexpr const char* identifierPrefix = "kestal-virtual-midi:";

    juce::Array<juce::MidiDeviceInfo> getDevices() const;

    // Nothing when the identifier names no entry or nothing listens at its socket.
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback);
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier);

    // Stops the reading thread; ports that are still open stop receiving.
    void stopReading();

private:
    class Connection;
    class InputPort;
    class OutputPort;
    class ReaderThread;
    struct Slot;

    int findEntry (const juce::String& identifier) const;
    std::shared_ptr<Connection> attach (int entry);
    void detach (int entry, const std::shared_ptr<Connection>&);
    void readAvailable();
    void deliver (Connection&, const juce::MidiMessage&);

    // Guards the slots and the ports of each connection, and is held across each delivery.
    juce::CriticalSection callbackLock;
    std::vector<Slot> slots;
    std::unique_ptr<ReaderThread> reader;
    bool readingStopped = false;
    int wakePipe[2] { -1, -1 };
};
