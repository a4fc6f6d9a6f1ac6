/*
 * Carries the virtual MIDI ports over UNIX sockets. Each slot holds the Connection its next port
 * joins: attach makes one on an open (starting the one ReaderThread when none runs), the ports
 * register on it, and detach shuts it when the last one closes. The reader polls the wake pipe and
 * every live connection, parses what arrives and calls deliver under callbackLock. Opening,
 * closing, starting and stopping a port take the same lock, so none runs alongside a delivery on
 * another thread.
 */
#include "editor/midi/VirtualMidiCable.h"
#include "editor/midi/MidiByteStreamParser.h"
#include "editor/midi/PortableDescriptors.h"
#include "editor/midi/UnixSocketStream.h"

#include <atomic>
#include <poll.h>
#include <unistd.h>

// Shared by its slot, its ports and the reader's snapshot, so it lives until the last of them lets
// go; its stream closes then.
class VirtualMidiCable::Connection
{
public:
    explicit Connection (std::unique_ptr<UnixSocketStream> s) : stream (std::move (s)) {}

    std::unique_ptr<UnixSocketStream> stream;
    juce::Array<InputPort*> inputs; // guarded by the cable's callback lock
    int outputs = 0;                // likewise
    MidiByteStreamParser parser;    // used by the reading thread only
    bool ended = false;             // likewise
};

struct VirtualMidiCable::Slot
{
    VirtualMidiEntry entry;
    std::shared_ptr<Connection> connection; // the one a port opened now joins
};

class VirtualMidiCable::InputPort final : public MidiInputPort
{
public:
    InputPort (std::shared_ptr<VirtualMidiCable> owner, int entryIndex, juce::MidiDeviceInfo deviceInfo,
               std::shared_ptr<Connection> link, MidiInputPortCallback& target)
        : cable (std::move (owner)), entry (entryIndex), info (std::move (deviceInfo)),
          connection (std::move (link)), callback (target) {}

    // Removing itself under the lock means no delivery reaches this port once the destructor has
    // run; detach then shuts the stream if this was the last port.
    ~InputPort() override
    {
        const juce::ScopedLock lock (cable->callbackLock);
        connection->inputs.removeFirstMatchingValue (this);
        cable->detach (entry, connection);
    }

    void start() override
    {
        const juce::ScopedLock lock (cable->callbackLock);
        started = true;
    }

    // Taking the lock waits for a delivery under way on the reader thread, so once stop returns
    // the callback is not reached again from there.
    void stop() override
    {
        const juce::ScopedLock lock (cable->callbackLock);
        started = false;
    }

    juce::MidiDeviceInfo getDeviceInfo() const override  { return info; }

    // The peer (the emulated module) closed the connection: a port opened now makes a new one.
    bool isDeviceGone() const override  { return connection->stream->hasEnded(); }

    void deliver (const juce::MidiMessage& message)
    {
        if (started)
            callback.handleIncomingMidiMessage (this, message);
    }

private:
    std::shared_ptr<VirtualMidiCable> cable;
    const int entry;
    const juce::MidiDeviceInfo info;
    const std::shared_ptr<Connection> connection;
    MidiInputPortCallback& callback;
    bool started = false; // guarded by the cable's callback lock
};

class VirtualMidiCable::OutputPort final : public MidiOutputPort
{
public:
    OutputPort (std::shared_ptr<VirtualMidiCable> owner, int entryIndex, juce::MidiDeviceInfo deviceInfo,
                std::shared_ptr<Connection> link)
        : cable (std::move (owner)), entry (entryIndex), info (std::move (deviceInfo)), connection (std::move (link)) {}

    ~OutputPort() override
    {
        const juce::ScopedLock lock (cable->callbackLock);
        connection->outputs--;
        cable->detach (entry, connection);
    }

    // No callback lock here: the stream's own lock keeps each message whole, and a failed write is
    // not reported.
    void sendMessageNow (const juce::MidiMessage& message) override
    {
        connection->stream->write (message.getRawData(), (size_t) message.getRawDataSize());
    }

    juce::MidiDeviceInfo getDeviceInfo() const override  { return info; }

private:
    std::shared_ptr<VirtualMidiCable> cable;
    const int entry;
    const juce::MidiDeviceInfo info;
    const std::shared_ptr<Connection> connection;
};

class VirtualMidiCable::ReaderThread final : public juce::Thread
{
public:
    explicit ReaderThread (VirtualMidiCable& c) : juce::Thread ("Virtual MIDI cable"), cable (c) {}

    // Each round blocks in poll until data arrives or the wake pipe is written, so the exit flag
    // set by stopReading is seen on the next round.
    void run() override
    {
        while (! threadShouldExit())
            cable.readAvailable();
    }

private:
    VirtualMidiCable& cable;
};

namespace
{
    constexpr int stopTimeoutMs = 2000;
    constexpr size_t readBufferSize = 4096;

    // The pipe is non-blocking: when it is full the write fails, but the bytes already in it wake
    // the reader anyway.
    void wake (int pipeWriteEnd)
    {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write (pipeWriteEnd, &byte, 1);
    }
}

VirtualMidiCable::VirtualMidiCable (const juce::Array<VirtualMidiEntry>& entries)
{
    for (const auto& entry : entries)
        slots.push_back ({ entry, nullptr });
}

VirtualMidiCable::~VirtualMidiCable()
{
    stopReading();
}

void VirtualMidiCable::stopReading()
{
    // The reader is moved out under the lock, so a second call finds none and returns;
    // readingStopped keeps attach from connecting anew.
    std::unique_ptr<ReaderThread> stopping;
    {
        const juce::ScopedLock lock (callbackLock);
        readingStopped = true;
        stopping = std::move (reader);
        if (stopping != nullptr)
        {
            stopping->signalThreadShouldExit();
            wake (wakePipe[1]);
        }
    }

    if (stopping == nullptr)
        return;

    // Joined without the lock: the reader may be waiting for it to deliver.
    jassert (juce::Thread::getCurrentThread() != stopping.get());
    stopping->stopThread (stopTimeoutMs);

    // Closed only after the join, so the reader never polls a closed pipe; attach cannot make a
    // new one because readingStopped stays set.
    const juce::ScopedLock lock (callbackLock);
    ::close (wakePipe[0]);
    ::close (wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiCable::getDevices() const
{
    juce::Array<juce::MidiDeviceInfo> devices;
    // Each entry appears under this identifier, the prefix followed by its index, for example "2"
    // for the third entry; findEntry reads the index back.
    for (size_t i = 0; i < slots.size(); ++i)
        devices.add ({ slots[i].entry.name, identifierPrefix + juce::String ((int) i) });
    return devices;
}

int VirtualMidiCable::findEntry (const juce::String& identifier) const
{
    if (! identifier.startsWith (identifierPrefix))
        return -1;

    const auto number = identifier.substring ((int) strlen (identifierPrefix));
    // Six digits at most keeps getIntValue from overflowing; leading zeros pass, so "007" names
    // entry 7, while "-1", "1a" or an empty tail give -1.
    if (number.isEmpty() || ! number.containsOnly ("0123456789") || number.length() > 6)
        return -1;

    const int index = number.getIntValue();
    return index < (int) slots.size() ? index : -1;
}

std::shared_ptr<VirtualMidiCable::Connection> VirtualMidiCable::attach (int entry)
{
    auto& slot = slots[(size_t) entry];
    if (slot.connection != nullptr && ! slot.connection->stream->hasEnded())
        return slot.connection;

    // A connection whose peer went away (a keyboard unplugged) never carries anything again:
    // a port opened now connects anew, to whoever listens at the path now. Ports still open
    // on the old one keep it, and stay silent.
    slot.connection.reset();
    if (readingStopped)
        return nullptr;

    auto stream = UnixSocketStream::connect (slot.entry.socketPath);
    if (stream == nullptr)
        return nullptr;

    // The reader and its wake pipe come with the first connection; if the pipe cannot be made, the
    // new stream is dropped and the open fails.
    if (reader == nullptr)
    {
        if (! portableDescriptors::openNonBlockingPipe (wakePipe))
            return nullptr;
        reader = std::make_unique<ReaderThread> (*this);
        reader->startThread();
    }

    slot.connection = std::make_shared<Connection> (std::move (stream));
    wake (wakePipe[1]);
    return slot.connection;
}

void VirtualMidiCable::detach (int entry, const std::shared_ptr<Connection>& connection)
{
    // Called with the lock held from each port's destructor; only the last port to leave ends the
    // connection.
    if (! connection->inputs.isEmpty() || connection->outputs > 0)
        return;

    // The peer sees the end at once; the descriptor closes when the reader lets go of it.
    connection->stream->shutdown();
    auto& slot = slots[(size_t) entry];
    // The slot may already hold a newer connection made after this one's peer went away; that one
    // is left alone.
    if (slot.connection == connection)
        slot.connection.reset();
    if (reader != nullptr)
        wake (wakePipe[1]);
}

std::unique_ptr<MidiInputPort> VirtualMidiCable::openInput (const juce::String& identifier, MidiInputPortCallback* callback)
{
    const int entry = findEntry (identifier);
    if (entry < 0 || callback == nullptr)
        return nullptr;

    const juce::ScopedLock lock (callbackLock);
    auto connection = attach (entry);
    if (connection == nullptr)
        return nullptr;

    // The port is registered unstarted: deliver reaches it, but it passes nothing until start().
    auto port = std::make_unique<InputPort> (shared_from_this(), entry, getDevices()[entry], connection, *callback);
    connection->inputs.add (port.get());
    return port;
}

std::unique_ptr<MidiOutputPort> VirtualMidiCable::openOutput (const juce::String& identifier)
{
    const int entry = findEntry (identifier);
    if (entry < 0)
        return nullptr;

    const juce::ScopedLock lock (callbackLock);
    auto connection = attach (entry);
    if (connection == nullptr)
        return nullptr;

    connection->outputs++;
    return std::make_unique<OutputPort> (shared_from_this(), entry, getDevices()[entry], std::move (connection));
}

void VirtualMidiCable::readAvailable()
{
    // The snapshot is taken under the lock, then poll and read run without it, so opens and closes
    // are not held up while waiting; the shared pointers keep each stream alive meanwhile.
    std::vector<std::shared_ptr<Connection>> open;
    {
        const juce::ScopedLock lock (callbackLock);
        for (auto& slot : slots)
            if (slot.connection != nullptr && ! slot.connection->ended)
                open.push_back (slot.connection);
    }

    std::vector<pollfd> watched;
    watched.push_back ({ wakePipe[0], POLLIN, 0 });
    for (auto& connection : open)
        watched.push_back ({ connection->stream->getDescriptor(), POLLIN, 0 });

    // With no timeout, poll waits for data, a hangup or a wake; an interrupted poll just returns,
    // and run calls again.
    if (::poll (watched.data(), (nfds_t) watched.size(), -1) <= 0)
        return;

    if (watched[0].revents != 0)
    {
        char drain[64];
        while (::read (wakePipe[0], drain, sizeof (drain)) > 0) {}
    }

    juce::uint8 buffer[readBufferSize];
    for (size_t i = 0; i < open.size(); ++i)
    {
        // Index 0 of watched is the wake pipe, so connection i sits at i + 1.
        if (watched[i + 1].revents == 0)
            continue;

        auto& connection = open[i];
        const int received = connection->stream->read (buffer, sizeof (buffer));
        // An ended connection is left out of later snapshots; its stream is broken, so
        // isDeviceGone reports true and the next open replaces it.
        if (received < 0)
        {
            connection->ended = true;
            continue;
        }

        connection->parser.feed (buffer, (size_t) received, [this, &connection = *connection] (const juce::MidiMessage& m)
        {
            deliver (connection, m);
        });
    }
}

void VirtualMidiCable::deliver (Connection& connection, const juce::MidiMessage& message)
{
    // juce::CriticalSection is re-entrant, so a callback on this thread may close or stop ports of
    // this connection while the lock is held.
    const juce::ScopedLock lock (callbackLock);

    // A callback may close ports of this connection: walk a copy and skip the ones that left.
    const auto inputs = connection.inputs;
    for (auto* input : inputs)
        if (connection.inputs.contains (input))
            input->deliver (message);
}
