#include "editor/link/ModuleLink.h"
#include "editor/link/ModulePortFinder.h"

ModuleLink::ModuleLink (MidiPorts& p, ProgressSink& progress, ModuleLinkListener& l)
    : ports (p), listener (l), progressSink (progress)
{
}

ModuleLink::~ModuleLink()
{
    // No delivery may reach this object once it starts to go.
    closePorts();
    cancelPendingUpdate();
}

void ModuleLink::closePorts()
{
    if (auto input = std::move (deviceInput))
    {
        input->stop();
        input.reset();
    }

    std::unique_ptr<MidiOutputPort> output;
    {
        const std::lock_guard<std::mutex> l (sendLock);
        output = std::move (midiOutput);
    }
    output.reset(); // outside the lock: a MIDI layer may wait for its own lock here
}

//==============================================================================
void ModuleLink::SyncStart()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Input: the first device whose name matches; the walk stops there even when the open fails.
    const auto inputs = ports.getAvailableInputs();
    const int inputIndex = ModulePortFinder::findModulePort (inputs);
    if (inputIndex >= 0)
    {
        auto opened = ports.openInput (inputs[inputIndex].identifier, this);
        auto previous = std::exchange (deviceInput, std::move (opened));
        if (previous != nullptr)
        {
            previous->stop();
            previous.reset();
        }
        if (deviceInput != nullptr)
            deviceInput->start();
    }

    const auto outputs = ports.getAvailableOutputs();
    const int outputIndex = ModulePortFinder::findModulePort (outputs);
    if (outputIndex >= 0)
    {
        auto opened = ports.openOutput (outputs[outputIndex].identifier);
        {
            const std::lock_guard<std::mutex> l (sendLock);
            std::swap (opened, midiOutput);
        }
        opened.reset(); // the output held before, deleted outside the lock
    }

    bool hasOutput;
    {
        const std::lock_guard<std::mutex> l (sendLock);
        hasOutput = midiOutput != nullptr;
    }
    state.isConnected = deviceInput != nullptr && hasOutput;

    if (! state.isConnected)
    {
        listener.linkDialogRequested (LinkDialogs::connectionError());
        return;
    }

    state.syncState = LinkState::downloading;
    data.clearDownload();
    state.downloadIndex = 0;
    // A silence before this connection must not count against it.
    state.sensingTicks = 0;
    sendRequest (ModuleRequest::GetPresetName (0));

    progressSink.setStatusText (ReplyDispatcher::presetNamesStatus);
    progressSink.setSharedProgress (0.0);
    progressSink.launch();

    state.syncTicks = 0;
}

void ModuleLink::ResetAll()
{
    JUCE_ASSERT_MESSAGE_THREAD

    state.syncState = LinkState::idle;
    closePorts();
    // A reply handled while the ports closed may have moved the state on; none can now.
    state.syncState = LinkState::idle;
    state.isConnected = false;
    data.clearDeviceInfo();
    reportProgress (1.0);
    data.clearLists();
    listener.linkWasReset();
}

bool ModuleLink::tick()
{
    JUCE_ASSERT_MESSAGE_THREAD

    switch (state.syncState.load())
    {
        case LinkState::downloading:
            if (state.syncTicks++ < downloadTimeoutTicks)
                return false;
            ResetAll();
            listener.linkDialogRequested (LinkDialogs::timeout());
            return false;

        case LinkState::downloadComplete:
            completeDownload();
            return false;

        case LinkState::running:
            if (state.sensingTicks++ >= sensingTimeoutTicks)
            {
                ResetAll();
                listener.linkDialogRequested (LinkDialogs::disconnection());
                return false;
            }
            break;

        case LinkState::resyncRequested:
            ResetAll();
            SyncStart();
            break;

        default:
            break;
    }

    return state.isConnected;
}

void ModuleLink::completeDownload()
{
    sendRequest (ModuleRequest::GetDeviceInfo (ModuleData::versionItem));
    state.syncState = LinkState::running;
    reportProgress (1.0);
    listener.linkDownloadCompleted();
}

void ModuleLink::startValueRead (int first, int last)
{
    dispatcher.startValueRead (first, last);
}

//==============================================================================
bool ModuleLink::sendRequest (const ModuleRequest::Frame& frame)
{
    if (! frame.has_value() || ! state.isConnected)
        return false;

    // One send at a time, so no frame is interleaved with another and the output cannot be
    // deleted under a sender.
    const std::lock_guard<std::mutex> l (sendLock);
    if (midiOutput == nullptr)
        return false;

    midiOutput->sendMessageNow (*frame);
    return true;
}

void ModuleLink::handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message)
{
    dispatcher.handleModuleMessage (message);
}

void ModuleLink::reportStatus (const juce::String& text)
{
    progressSink.setStatusText (text);
}

void ModuleLink::reportProgress (double progress)
{
    progressSink.setSharedProgress (progress);
}

//==============================================================================
// Hand-over from the MIDI input thread to the message thread.

void ModuleLink::postDialog (const LinkDialog& dialog)
{
    {
        const std::lock_guard<std::mutex> l (postedLock);
        posted.push_back ({ Posted::dialog, dialog });
    }
    triggerAsyncUpdate();
}

void ModuleLink::postResync()
{
    {
        const std::lock_guard<std::mutex> l (postedLock);
        posted.push_back ({ Posted::resync, {} });
    }
    triggerAsyncUpdate();
}

void ModuleLink::handleAsyncUpdate()
{
    std::vector<Posted> taken;
    {
        const std::lock_guard<std::mutex> l (postedLock);
        taken.swap (posted);
    }

    for (const auto& item : taken)
    {
        if (item.kind == Posted::dialog)
        {
            listener.linkDialogRequested (item.shown);
            continue;
        }

        // The module asked for a resynchronisation or finished an expansion: give it a
        // second, then close the waiting dialog and let the next tick start again.
        juce::Timer::callAfterDelay (resyncDelayMs, [weak = juce::WeakReference<ModuleLink> (this)]
        {
            if (auto* link = weak.get())
                link->resynchroniseNow();
        });
    }
}

void ModuleLink::resynchroniseNow()
{
    listener.linkDialogCloseRequested();
    state.syncState = LinkState::resyncRequested;
}
