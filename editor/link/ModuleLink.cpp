#include "editor/link/ModuleLink.h"
#include "editor/link/ModulePortFinder.h"
#include "editor/protocol/MidiTraffic.h"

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
        moduleInputIdentifier = {};
    }
    output.reset(); // outside the lock: a MIDI layer may wait for its own lock here
}

//==============================================================================
void ModuleLink::SyncStart()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A link that is up goes first, with the chain it runs: the new download starts clean.
    if (state.isConnected)
        ResetAll();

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

    // Known before an output can carry anything: a keyboard input that is the module's own
    // port never echoes the module back to itself.
    {
        const std::lock_guard<std::mutex> l (sendLock);
        moduleInputIdentifier = deviceInput != nullptr ? deviceInput->getDeviceInfo().identifier : juce::String();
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

    dispatcher.cancelDownload();
    state.syncState = LinkState::downloading;
    data.clearDownload();
    // Switches of an earlier link are answered or lost by now.
    state.presetSelection.change ([] (PresetSelection& s) { s.switchesAwaited = 0; });
    // A silence before this connection must not count against it.
    state.sensingTicks = 0;
    state.syncTicks = 0;
    downloadJob = progressSink.beginJob (ReplyDispatcher::presetNamesStatus);

    // Answers to an earlier link may still come: let them pass before asking.
    awaitingQuiet = anyRequestSent.load();
    if (! awaitingQuiet)
        dispatcher.beginDownload();
}

void ModuleLink::ResetAll()
{
    JUCE_ASSERT_MESSAGE_THREAD

    state.syncState = LinkState::idle;
    awaitingQuiet = false;
    firmwareHold = false;
    dispatcher.cancelDownload();
    closePorts();
    // A reply handled while the ports closed may have moved the state on; none can now.
    state.syncState = LinkState::idle;
    state.isConnected = false;
    ++state.initEnds;
    ++state.operationEnds;
    state.initialisedPreset = LinkState::none;
    state.importedPreset = LinkState::none;
    data.clearDeviceInfo();
    progressSink.endJob (downloadJob.exchange (ProgressSink::noJob));
    dispatcher.abandonValueRead();
    data.clearLists();
    listener.linkWasReset();
}

bool ModuleLink::tick()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A resynchronisation that fell due on the last tick, whatever the state became since.
    if (state.resyncTicksLeft.load() == 0)
    {
        state.resyncTicksLeft = LinkState::noResync;
        ResetAll();
        SyncStart();
        return state.isConnected;
    }

    watchFirmwareHold();
    const bool refresh = stepStateMachine();
    watchStalledRead();
    watchPresetSelection();
    countDownResync();
    return refresh && state.isConnected;
}

bool ModuleLink::stepStateMachine()
{
    switch (state.syncState.load())
    {
        case LinkState::downloading:
            if (awaitingQuiet)
            {
                if (state.syncTicks++ < drainQuietTicks)
                    return false;
                awaitingQuiet = false;
                state.syncTicks = 0;
                dispatcher.beginDownload();
                return false;
            }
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
            return true;

        default:
            return true;
    }
}

void ModuleLink::watchFirmwareHold()
{
    if (! firmwareHold)
        return;

    // Over once anything moved the link on: the module's result, a resynchronisation.
    if (state.syncState.load() != LinkState::idle || ! state.isConnected)
    {
        firmwareHold = false;
        return;
    }

    // A module that restarts leaves its cable and comes back as a new device, which this
    // port never hears: only the heartbeat's watch can end such a link.
    if (deviceInput == nullptr || deviceInput->isDeviceGone())
        endFirmwareHold();
}

void ModuleLink::watchStalledRead()
{
    const auto read = state.valueRead.load();
    if (! read.running || read.job == ProgressSink::noJob)
        return;

    if (state.readStallTicks++ >= readStallLimitTicks)
        dispatcher.abandonValueRead (read);
}

void ModuleLink::watchPresetSelection()
{
    // Only while the editor waits for an answer: a switch or a preset click, or a DSP
    // change the module reported without the preset that follows it.
    const auto selection = state.presetSelection.load();
    const bool waiting = selection.isSwitching()
                      || (selection.preset == PresetSelection::none && state.syncState.load() == LinkState::running);
    if (! waiting || ! state.isConnected)
    {
        presetWatchTicks = 0;
        return;
    }
    if (++presetWatchTicks <= presetAnswerLimitTicks)
        return;

    // An answer was lost: what the module reports from now on counts, and it is asked which
    // preset it plays.
    presetWatchTicks = 0;
    state.presetSelection.change ([] (PresetSelection& s) { s.switchesAwaited = 0; });
    sendRequest (ModuleRequest::GetCurrentPreset());
}

void ModuleLink::countDownResync()
{
    // Only this thread counts down; the MIDI thread only starts a count from "none".
    const int left = state.resyncTicksLeft.load();
    if (left <= 0)
        return;

    state.resyncTicksLeft = left - 1;
    if (left - 1 == 0)
    {
        listener.linkDialogCloseRequested();
        state.syncState = LinkState::resyncRequested;
    }
}

void ModuleLink::completeDownload()
{
    sendRequest (ModuleRequest::GetDeviceInfo (ModuleData::versionItem));
    state.syncState = LinkState::running;
    progressSink.endJob (downloadJob.exchange (ProgressSink::noJob));
    // The pages are built from the whole lists now; what changed before is in them.
    data.takeParameterChanges();
    listener.linkDownloadCompleted();
}

//==============================================================================
bool ModuleLink::startValueRead (int first, int last, ValueReadPurpose purpose)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! AtomicValueRead::isIndex (first) || ! AtomicValueRead::isIndex (last))
        return false;

    const auto job = purpose == ValueReadPurpose::upload ? progressSink.beginJob (refreshingStatus)
                                                         : ProgressSink::noJob;
    return dispatcher.startValueRead (first, last, purpose, job);
}

bool ModuleLink::requestUsbFileList (const ModuleRequest::Frame& listRequest)
{
    data.clearUsbFileList();
    return sendRequest (listRequest);
}

bool ModuleLink::initializePreset (int preset)
{
    return sendPresetOperation (state.initialisedPreset, preset, ModuleRequest::InitPreset (preset));
}

bool ModuleLink::importPreset (int preset, const juce::String& fileName)
{
    return sendPresetOperation (state.importedPreset, preset, ModuleRequest::ImportPreset (preset, fileName));
}

bool ModuleLink::sendPresetOperation (std::atomic<int>& awaitingAnswer, int preset, const ModuleRequest::Frame& frame)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Before it goes: the answer may come before the send returns.
    awaitingAnswer = preset;
    if (sendRequest (frame))
        return true;

    awaitingAnswer.compare_exchange_strong (preset, LinkState::none);
    return false;
}

void ModuleLink::holdForFirmwareUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD

    awaitingQuiet = false;
    firmwareHold = state.isConnected;
    if (state.syncState.exchange (LinkState::idle) == LinkState::downloading)
    {
        dispatcher.cancelDownload();
        progressSink.endJob (downloadJob.exchange (ProgressSink::noJob));
    }
}

void ModuleLink::endFirmwareHold()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! std::exchange (firmwareHold, false))
        return;

    // Watched from now on as any running link: a silence before this moment does not count.
    // A result that set the link running meanwhile stays as it is.
    state.sensingTicks = 0;
    int held = LinkState::idle;
    state.syncState.compare_exchange_strong (held, LinkState::running);
}

void ModuleLink::setShownPage (ShownPage page)
{
    state.effectsPageShown = page == ShownPage::effectParameters;
}

juce::Array<ParamSpecsStruct> ModuleLink::takeParameterChanges()   { return data.takeParameterChanges(); }
std::vector<ModuleData::PresetTexts> ModuleLink::takePresetTextChanges() { return data.takePresetTextChanges(); }
bool ModuleLink::takeEngineChanged()                               { return state.engineChanged.exchange (false); }
int ModuleLink::takeStoreAnswers()                                 { return state.storeAnswers.exchange (0); }
int ModuleLink::takeDriveAnswers()                                 { return state.driveAnswers.exchange (0); }
juce::String ModuleLink::takeFirmwareVersion()                     { return data.takeFirmwareVersion(); }
bool ModuleLink::setParameterCc (int position, int cc)             { return data.setParameterCc (position, cc); }
void ModuleLink::setParameterCcById (const juce::String& id, int cc) { data.setParameterCcById (id, cc); }

std::optional<ModuleData::FileChooserRequest> ModuleLink::takeFileChooserRequest()
{
    return data.takeFileChooserRequest();
}

bool ModuleLink::setPresetTexts (int preset, const juce::String& name, const juce::String& description)
{
    return data.setPresetTexts (preset, name, description);
}

std::optional<int> ModuleLink::takeSoundToMark()
{
    // The dispatcher sets the marked sound to the reported one with each CurrentSound and
    // to -1 with each engine range; when it wrote meanwhile, the next tick looks again.
    int shown = state.shownSound.load();
    const int current = state.currentSound.load();
    if (shown == current || ! state.shownSound.compare_exchange_strong (shown, current))
        return std::nullopt;
    return current;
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

    anyRequestSent = true;
    midiOutput->sendMessageNow (*frame);
    return true;
}

bool ModuleLink::selectDsp (int dsp)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! state.isConnected)
        return false;

    // The newest switch gets the whole time for its answer.
    presetWatchTicks = 0;
    return dispatcher.selectDsp (dsp);
}

bool ModuleLink::selectPreset (int preset)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! state.isConnected)
        return false;

    // To the DSP the user chose last, also while the module has not answered that switch;
    // and until the module reports what it plays then, no preset is current.
    int dsp = PresetSelection::none;
    state.presetSelection.change ([&dsp] (PresetSelection& s)
    {
        dsp = s.chosenDsp();
        if (dsp != PresetSelection::none)
            s.preset = PresetSelection::none;
    });
    presetWatchTicks = 0;
    return sendRequest (ModuleRequest::SelectPreset (dsp, preset));
}

bool ModuleLink::sendThru (const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> l (sendLock);
    if (midiOutput == nullptr)
        return false;

    midiOutput->sendMessageNow (message);
    return true;
}

void ModuleLink::sendAllNotesOff()
{
    constexpr int numChannels = 16;
    for (int channel = 1; channel <= numChannels; ++channel)
        if (auto message = ModuleRequest::AllNotesOff (channel))
            sendThru (*message);
}

void ModuleLink::handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message)
{
    dispatcher.handleModuleMessage (message);
}

void ModuleLink::sendKeyboardThru (MidiInputPort* source, const juce::MidiMessage& message)
{
    // Under the lock the keyboard change takes: a message of an input the gate no longer
    // names is dropped even when its delivery began before the change, so nothing of it can
    // follow the All Notes Off. Nor does the module's own device echo back to it.
    const auto identifier = source != nullptr ? source->getDeviceInfo().identifier : juce::String();
    const std::lock_guard<std::mutex> l (sendLock);
    if (source == nullptr || source != thruSource || midiOutput == nullptr
        || (identifier.isNotEmpty() && identifier == moduleInputIdentifier))
        return;

    midiOutput->sendMessageNow (message);
}

void ModuleLink::KeyboardInput::passOnlyFrom (const MidiInputPort* input)
{
    const std::lock_guard<std::mutex> l (link.sendLock);
    link.thruSource = input;
}

void ModuleLink::KeyboardInput::handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message)
{
    // Active Sensing counts from either input, as the module's heartbeat does. A keyboard's
    // system exclusive is never the module's: taken as a reply it could end up in a download
    // or forge a dialog. Everything else goes through.
    switch (classifyMidiTraffic (message))
    {
        case MidiTrafficKind::ActiveSensing:
            link.state.sensingTicks = 0;
            return;
        case MidiTrafficKind::SystemExclusive:
            return;
        case MidiTrafficKind::Other:
            break;
    }

    link.sendKeyboardThru (source, message);
}

void ModuleLink::setDownloadStatus (const juce::String& text)
{
    progressSink.setJobStatus (downloadJob.load(), text);
}

void ModuleLink::setDownloadProgress (double progress)
{
    progressSink.setJobProgress (downloadJob.load(), progress);
}

void ModuleLink::setReadProgress (ProgressSink::JobId job, double progress)
{
    progressSink.setJobProgress (job, progress);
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

void ModuleLink::postValueReadEnd (ValueReadPurpose purpose, bool complete)
{
    {
        const std::lock_guard<std::mutex> l (postedLock);
        posted.push_back ({ Posted::readEnd, {}, purpose, complete });
    }
    triggerAsyncUpdate();
}

void ModuleLink::postResync()
{
    // The module asked for a resynchronisation or finished an expansion: give it a second
    // (counted in ticks), then close the waiting dialog and start again. One that is
    // already pending takes this request in.
    int none = LinkState::noResync;
    state.resyncTicksLeft.compare_exchange_strong (none, resyncDelayTicks);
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
            listener.linkDialogRequested (item.shown);
        else
            listener.linkValueReadEnded (item.purpose, item.complete);
    }
}
