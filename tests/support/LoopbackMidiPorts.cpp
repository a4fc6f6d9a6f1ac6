/*
 * In-memory MIDI ports for tests. Devices live in a State shared with the ports they open. A
 * device's send queues a message; a dedicated delivery thread pops messages one at a time and
 * hands each one, under callbackLock, to the started input ports of that device. Output ports
 * record what the program sends in the device's received list and pass it to an optional receiver.
 * Unplugging raises a counter; each port keeps the value it had when opened and stops working once
 * the counter differs.
 */
#include "tests/support/LoopbackMidiPorts.h"

#include <condition_variable>
#include <deque>

// Lock order: callbackLock, then queueLock or a device's receivedLock.
struct LoopbackMidiPorts::State
{
    // A juce::CriticalSection can be re-entered by the thread that holds it, so a callback that
    // closes a port during delivery can take it again in the port's destructor.
    juce::CriticalSection callbackLock; // held across every delivery; guards devices and ports
    std::vector<std::unique_ptr<Device>> devices;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::pair<Device*, juce::MidiMessage>> queue;
    // Lets waitUntilDelivered tell an empty queue from one whose last message is still being
    // handed on.
    bool delivering = false;
    bool exiting = false;

    std::unique_ptr<juce::Thread> thread;

    Device* find (const juce::String& identifier)
    {
        for (auto& device : devices)
            if (device->info.identifier == identifier)
                return device.get();
        return nullptr;
    }

    // Once exiting is set, messages are dropped; the notification is sent after the lock is
    // released.
    void enqueue (Device& device, const juce::MidiMessage& message)
    {
        {
            const std::lock_guard<std::mutex> lock (queueLock);
            if (exiting)
                return;
            queue.emplace_back (&device, message);
        }
        queueChanged.notify_all();
    }

    void deliverQueued()
    {
        for (;;)
        {
            std::unique_lock<std::mutex> lock (queueLock);
            // exiting is checked before the queue, so whatever is still queued at exit is never
            // delivered.
            queueChanged.wait (lock, [this] { return exiting || ! queue.empty(); });
            if (exiting)
                return;

            auto [device, message] = std::move (queue.front());
            queue.pop_front();
            delivering = true;
            // queueLock is released before delivering: deliver takes callbackLock, which the lock
            // order puts first, and a callback that sends again needs queueLock for enqueue.
            lock.unlock();

            device->deliver (message);

            lock.lock();
            delivering = false;
            lock.unlock();
            // Wakes waitUntilDelivered so it checks the queue again now that nothing is being
            // delivered.
            queueChanged.notify_all();
        }
    }
};

namespace
{
    class DeliveryThread final : public juce::Thread
    {
    public:
        explicit DeliveryThread (LoopbackMidiPorts::State& s) : juce::Thread ("Loopback MIDI"), state (s) {}
        void run() override { state.deliverQueued(); }

    private:
        LoopbackMidiPorts::State& state;
    };
}

class LoopbackMidiPorts::Device::InputPort final : public MidiInputPort
{
public:
    InputPort (std::shared_ptr<State> s, Device& d, MidiInputPortCallback& target)
        : state (std::move (s)), device (d), callback (target), plug (d.unplugs.load()) {}

    ~InputPort() override
    {
        const juce::ScopedLock lock (state->callbackLock);
        device.inputs.removeFirstMatchingValue (this);
    }

    // As JUCE's ALSA input: a flag the delivery looks at, no wait for a delivery under way.
    void start() override  { started = true; }
    void stop() override   { started = false; }

    juce::MidiDeviceInfo getDeviceInfo() const override  { return device.info; }
    // Any unplug after opening leaves the port gone for good, even once the device is plugged in
    // again.
    bool isDeviceGone() const override                   { return plug != device.unplugs.load(); }

    void deliver (const juce::MidiMessage& message)
    {
        if (! started || isDeviceGone())
            return;

        // The exchange consumes the hold, so it runs once, on the delivery thread, under
        // callbackLock, before the first started port to receive this message gets its callback.
        if (auto hold = std::exchange (device.heldDelivery, nullptr))
            hold();
        callback.handleIncomingMidiMessage (this, message);
    }

private:
    std::shared_ptr<State> state;
    Device& device;
    MidiInputPortCallback& callback;
    const int plug;
    std::atomic<bool> started { false };
};

class LoopbackMidiPorts::Device::OutputPort final : public MidiOutputPort
{
public:
    OutputPort (std::shared_ptr<State> s, Device& d) : state (std::move (s)), device (d), plug (d.unplugs.load()) {}

    ~OutputPort() override
    {
        const juce::ScopedLock lock (state->callbackLock);
        device.outputs--;
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // After an unplug, messages sent through this port are dropped without being recorded.
        if (plug == device.unplugs.load())
            device.receive (message);
    }

    juce::MidiDeviceInfo getDeviceInfo() const override  { return device.info; }

private:
    std::shared_ptr<State> state;
    Device& device;
    const int plug;
};

LoopbackMidiPorts::Device::Device (State& owner, juce::MidiDeviceInfo deviceInfo, bool hasInput, bool hasOutput)
    : state (owner), info (std::move (deviceInfo)), inputSide (hasInput), outputSide (hasOutput)
{
}

void LoopbackMidiPorts::Device::send (const juce::MidiMessage& message)
{
    state.enqueue (*this, message);
}

void LoopbackMidiPorts::Device::deliver (const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (state.callbackLock);

    // A callback may close ports of this device: walk a copy and skip the ones that left.
    const auto targets = inputs;
    for (auto* input : targets)
        if (inputs.contains (input))
            input->deliver (message);
}

void LoopbackMidiPorts::Device::receive (const juce::MidiMessage& message)
{
    // The receiver is copied under receivedLock and called after the lock is released, so it may
    // call setReceiver, getReceived or clearReceived without deadlocking on that mutex.
    std::function<void (const juce::MidiMessage&)> receiver;
    {
        const std::lock_guard<std::mutex> lock (receivedLock);
        received.push_back (message);
        receiver = receiverFunction;
    }

    if (receiver)
        receiver (message);
}

void LoopbackMidiPorts::Device::setReceiver (std::function<void (const juce::MidiMessage&)> receiver)
{
    const std::lock_guard<std::mutex> lock (receivedLock);
    receiverFunction = std::move (receiver);
}

std::vector<juce::MidiMessage> LoopbackMidiPorts::Device::getReceived() const
{
    const std::lock_guard<std::mutex> lock (receivedLock);
    return received;
}

void LoopbackMidiPorts::Device::clearReceived()
{
    const std::lock_guard<std::mutex> lock (receivedLock);
    received.clear();
}

int LoopbackMidiPorts::Device::getNumOpenInputs() const
{
    const juce::ScopedLock lock (state.callbackLock);
    return inputs.size();
}

int LoopbackMidiPorts::Device::getNumOpenOutputs() const
{
    const juce::ScopedLock lock (state.callbackLock);
    return outputs;
}

int LoopbackMidiPorts::Device::getNumInputOpens() const
{
    const juce::ScopedLock lock (state.callbackLock);
    return inputOpens;
}

void LoopbackMidiPorts::Device::setPluggedIn (bool plugged)
{
    const juce::ScopedLock lock (state.callbackLock);
    // Only a change from plugged in to unplugged raises the counter; plugging back in leaves old
    // ports gone.
    if (pluggedIn && ! plugged)
        unplugs++;
    pluggedIn = plugged;
}

bool LoopbackMidiPorts::Device::isPluggedIn() const
{
    const juce::ScopedLock lock (state.callbackLock);
    return pluggedIn;
}

void LoopbackMidiPorts::Device::holdNextDelivery (std::function<void()> hold)
{
    const juce::ScopedLock lock (state.callbackLock);
    heldDelivery = std::move (hold);
}

LoopbackMidiPorts::LoopbackMidiPorts() : state (std::make_shared<State>())
{
    // The delivery thread runs from construction onwards, so sends are delivered with no further
    // call.
    state->thread = std::make_unique<DeliveryThread> (*state);
    state->thread->startThread();
}

LoopbackMidiPorts::~LoopbackMidiPorts()
{
    {
        const std::lock_guard<std::mutex> lock (state->queueLock);
        state->exiting = true;
        // Clearing the queue here drops messages not yet delivered; only a delivery already under
        // way finishes.
        state->queue.clear();
    }
    state->queueChanged.notify_all();

    // The destructor may not run on the delivery thread, which would otherwise wait on itself.
    jassert (juce::Thread::getCurrentThread() != state->thread.get());
    // Woken above, it leaves once a delivery under way returns, however slow a busy machine
    // makes that: a thread killed on a time-out would end the test program instead.
    state->thread->signalThreadShouldExit();
    state->thread->waitForThreadToExit (-1);
}

LoopbackMidiPorts::Device& LoopbackMidiPorts::addDevice (const juce::String& name, bool hasInput, bool hasOutput)
{
    const juce::ScopedLock lock (state->callbackLock);
    // Identifiers follow the number of devices already added: the third device gets "loopback-2".
    const auto identifier = "loopback-" + juce::String ((int) state->devices.size());
    state->devices.push_back (std::make_unique<Device> (*state, juce::MidiDeviceInfo (name, identifier), hasInput, hasOutput));
    // Devices are held by unique_ptr and this code never removes one, so the returned reference
    // stays valid while the State lives.
    return *state->devices.back();
}

bool LoopbackMidiPorts::waitUntilDelivered (int timeoutMs)
{
    std::unique_lock<std::mutex> lock (state->queueLock);
    // True once the queue is empty and no delivery is under way; false if timeoutMs passes first.
    return state->queueChanged.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                                         [this] { return state->queue.empty() && ! state->delivering; });
}

juce::Array<juce::MidiDeviceInfo> LoopbackMidiPorts::getAvailableInputs()
{
    const juce::ScopedLock lock (state->callbackLock);
    juce::Array<juce::MidiDeviceInfo> list;
    // Only plugged-in devices with the matching side are listed.
    for (auto& device : state->devices)
        if (device->inputSide && device->pluggedIn)
            list.add (device->info);
    return list;
}

juce::Array<juce::MidiDeviceInfo> LoopbackMidiPorts::getAvailableOutputs()
{
    const juce::ScopedLock lock (state->callbackLock);
    juce::Array<juce::MidiDeviceInfo> list;
    for (auto& device : state->devices)
        if (device->outputSide && device->pluggedIn)
            list.add (device->info);
    return list;
}

std::unique_ptr<MidiInputPort> LoopbackMidiPorts::openInput (const juce::String& identifier, MidiInputPortCallback* callback)
{
    const juce::ScopedLock lock (state->callbackLock);
    auto* device = state->find (identifier);
    // Returns null for an unknown identifier, a device without an input side, an unplugged device,
    // a device whose openFails is set, or a null callback.
    if (device == nullptr || ! device->inputSide || ! device->pluggedIn || device->openFails || callback == nullptr)
        return nullptr;

    auto port = std::make_unique<Device::InputPort> (state, *device, *callback);
    device->inputs.add (port.get());
    // inputOpens counts each successful open and is never lowered when a port closes, unlike the
    // inputs list.
    device->inputOpens++;
    return port;
}

std::unique_ptr<MidiOutputPort> LoopbackMidiPorts::openOutput (const juce::String& identifier)
{
    const juce::ScopedLock lock (state->callbackLock);
    auto* device = state->find (identifier);
    // Refuses on the same conditions as openInput, except that no callback is needed.
    if (device == nullptr || ! device->outputSide || ! device->pluggedIn || device->openFails)
        return nullptr;

    device->outputs++;
    return std::make_unique<Device::OutputPort> (state, *device);
}
