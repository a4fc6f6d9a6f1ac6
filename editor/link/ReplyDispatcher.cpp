/*
 * Takes each message from the module's input, decodes the module's SysEx frames by command and
 * acts on them through the shared LinkState (atomics), the ModuleData lists and the Outlet, which
 * sends requests and hands anything for the user interface to the message thread. The connection
 * download is a chain driven by the `awaited` tracker: each handler checks that its reply is the
 * step awaited, stores the item, and moves the tracker on before it asks for the next item. The
 * chain runs preset names, descriptions, sound count and entries, parameter count and specs,
 * globals, then the effect range. A second tracker, `presetTextsAwaited`, fetches one preset's
 * texts again once the link runs. Value reads step through parameter indices one report at a time,
 * with `state.valueRead` as the shared record of the read in progress.
 */
#include "editor/link/ReplyDispatcher.h"
#include "editor/protocol/MidiTraffic.h"

namespace
{
    // Reply is the message type whose decode is tried; the handler runs only when decode gives a
    // reply, and it gets that reply by reference.
    template <typename Reply, typename Handler>
    void decodeAndHandle (const ModuleFrame& frame, Handler&& handler)
    {
        // A frame too short for its message is dropped; its chain then stalls like a lost reply.
        if (auto reply = Reply::decode (frame))
            handler (*reply);
    }

    // Used for device messages and operation results; store and init results are shown as the
    // module sent them.
    juce::String withLineBreaks (const juce::String& text)
    {
        return text.replace ("<br>", "\n");
    }

    // The largest progress below the end.
    const double almostDone = std::nextafter (1.0, 0.0);
}

// Holds references only: the state, the data and the outlet must outlive the dispatcher.
ReplyDispatcher::ReplyDispatcher (LinkState& s, ModuleData& d, Outlet& o) : state (s), data (d), outlet (o)
{
}

// Active sensing restarts sensingTicks from 0. Only SysEx that ModuleFrame::accept takes reaches
// handleFrame, and all other traffic is ignored.
void ReplyDispatcher::handleModuleMessage (const juce::MidiMessage& message)
{
    switch (classifyMidiTraffic (message))
    {
        case MidiTrafficKind::ActiveSensing:
            state.sensingTicks = 0;
            break;

        case MidiTrafficKind::SystemExclusive:
            if (auto frame = ModuleFrame::accept (message))
                handleFrame (*frame);
            break;

        case MidiTrafficKind::Other:
            break;
    }
}

// The sync state is read once, so the frame is routed by the state it arrived in, even when a
// handler below changes it (onEffectParamRange to downloadComplete, onOperationResult to running).
void ReplyDispatcher::handleFrame (const ModuleFrame& frame)
{
    using namespace ModuleReply;

    const int syncState = state.syncState.load();
    const bool downloading = syncState == LinkState::downloading;
    // Any frame during a download restarts syncTicks, not only the one awaited, so the download's
    // time-out counts from the module's last frame of any kind.
    if (downloading)
        state.syncTicks = 0;

    // Turns a member function pointer into a handler that calls it on this dispatcher, so each
    // case below names only its handler.
    const auto on = [&] (auto member) { return [this, member] (const auto& reply) { (this->*member) (reply); }; };

    switch ((ModuleCommand) frame.getCommand())
    {
        // Handled on the message thread through the outlet; nothing here touches ports or lists.
        case ModuleCommand::ResyncRequest:
            decodeAndHandle<ResyncRequest> (frame, [this] (const auto&) { outlet.postResync(); });
            break;

        case ModuleCommand::SelectDsp:         decodeAndHandle<SelectDsp> (frame, on (&ReplyDispatcher::onSelectDsp)); break;
        case ModuleCommand::CurrentPreset:     decodeAndHandle<CurrentPreset> (frame, on (&ReplyDispatcher::onCurrentPreset)); break;
        case ModuleCommand::CurrentSound:      decodeAndHandle<CurrentSound> (frame, on (&ReplyDispatcher::onCurrentSound)); break;
        case ModuleCommand::EngineParamRange:  decodeAndHandle<EngineParamRange> (frame, on (&ReplyDispatcher::onEngineParamRange)); break;
        case ModuleCommand::SystemReply:       decodeAndHandle<SystemReply> (frame, on (&ReplyDispatcher::onSystemReply)); break;

        case ModuleCommand::StoreResult:
            decodeAndHandle<StoreResult> (frame, [this] (const StoreResult& r)
            {
                // Counted before the dialog is posted, so a reader of storeAnswers sees the answer
                // even when the dialog is still queued.
                ++state.storeAnswers;
                showModuleText (LinkDialog::selfClosingMessage, r.text);
            });
            break;

        case ModuleCommand::InitResult:
            decodeAndHandle<InitResult> (frame, [this] (const InitResult& r)
            {
                ++state.initEnds;
                // The exchange means one answer rereads the texts only once; readPresetTextsAgain
                // sends nothing for a value outside 0..numPresets-1 or while the link is not
                // running.
                readPresetTextsAgain (state.initialisedPreset.exchange (LinkState::none));
                showModuleText (LinkDialog::selfClosingMessage, r.text);
            });
            break;

        case ModuleCommand::ParamValueReport:
            // Value reports are taken only while connected; others change no entry.
            if (state.isConnected)
                decodeAndHandle<ParamValueReport> (frame, on (&ReplyDispatcher::onParamValueReport));
            break;

        default:
            break;
    }

    // Outside a download, PresetName and PresetDescription belong to the read-again chain; during
    // one, to the download chain. That split is why readPresetTextsAgain asks only into a running
    // link.
    if (! downloading)
    {
        switch ((ModuleCommand) frame.getCommand())
        {
            case ModuleCommand::PresetName:
                decodeAndHandle<PresetName> (frame, on (&ReplyDispatcher::onPresetNameReadAgain));
                break;
            case ModuleCommand::PresetDescription:
                decodeAndHandle<PresetDescription> (frame, on (&ReplyDispatcher::onPresetDescriptionReadAgain));
                break;
            default:
                break;
        }
        return;
    }

    switch ((ModuleCommand) frame.getCommand())
    {
        case ModuleCommand::PresetName:        decodeAndHandle<PresetName> (frame, on (&ReplyDispatcher::onPresetName)); break;
        case ModuleCommand::PresetDescription: decodeAndHandle<PresetDescription> (frame, on (&ReplyDispatcher::onPresetDescription)); break;
        case ModuleCommand::SoundCount:        decodeAndHandle<SoundCount> (frame, on (&ReplyDispatcher::onSoundCount)); break;
        case ModuleCommand::SoundEntry:        decodeAndHandle<SoundEntry> (frame, on (&ReplyDispatcher::onSoundEntry)); break;
        case ModuleCommand::ParamCount:        decodeAndHandle<ParamCount> (frame, on (&ReplyDispatcher::onParamCount)); break;
        case ModuleCommand::ParamSpec:         decodeAndHandle<ParamSpec> (frame, on (&ReplyDispatcher::onParamSpec)); break;
        case ModuleCommand::GlobalValue:       decodeAndHandle<GlobalValue> (frame, on (&ReplyDispatcher::onGlobalValue)); break;
        case ModuleCommand::EffectParamRange:  decodeAndHandle<EffectParamRange> (frame, on (&ReplyDispatcher::onEffectParamRange)); break;
        default: break;
    }
}

//==============================================================================
// The connection download: each awaited reply asks for the next item.

void ReplyDispatcher::beginDownload()
{
    // The step is awaited before the request goes out, so even a reply that arrives at once finds
    // it.
    awaited.await ({ ModuleCommand::PresetName, 0 });
    outlet.sendRequest (ModuleRequest::GetPresetName (0));
}

// Both trackers are emptied, so a late reply finds no step and is dropped without asking for more.
void ReplyDispatcher::cancelDownload()
{
    awaited.clear();
    presetTextsAwaited.clear();
}

// The tracker is moved on before the request is sent, so the reply to the new request finds its
// step.
void ReplyDispatcher::moveOn (AwaitedReply::Step step, AwaitedReply::Step next, const ModuleRequest::Frame& request)
{
    // A download given up meanwhile on the message thread asks for nothing more.
    if (awaited.moveOn (step, next))
        outlet.sendRequest (request);
}

// A name carries no position: it is appended, and the step's position k says which preset was
// asked for. After name k the bar shows (k+1)/numPresets; after the last name it restarts for the
// descriptions.
void ReplyDispatcher::onPresetName (const ModuleReply::PresetName& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::PresetName);
    if (! step)
        return;

    data.addPresetName (reply.text);
    const int k = step->position;
    if (k < numPresets - 1)
    {
        moveOn (*step, { ModuleCommand::PresetName, k + 1 }, ModuleRequest::GetPresetName (k + 1));
        outlet.setDownloadProgress ((k + 1) / (double) numPresets);
        return;
    }

    outlet.setDownloadStatus (presetDescriptionsStatus);
    moveOn (*step, { ModuleCommand::PresetDescription, 0 }, ModuleRequest::GetPresetDescription (0));
}

// Same scheme as the names; after the last description the chain asks for the sound count, whose
// handler sets the next status.
void ReplyDispatcher::onPresetDescription (const ModuleReply::PresetDescription& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::PresetDescription);
    if (! step)
        return;

    data.addPresetDescription (reply.text);
    const int k = step->position;
    if (k < numPresets - 1)
    {
        moveOn (*step, { ModuleCommand::PresetDescription, k + 1 }, ModuleRequest::GetPresetDescription (k + 1));
        outlet.setDownloadProgress ((k + 1) / (double) numPresets);
        return;
    }

    moveOn (*step, { ModuleCommand::SoundCount, 0 }, ModuleRequest::GetSoundCount());
}

// lastPosition is the last index, not a count: with 4 the entries 0..4 are asked for.
void ReplyDispatcher::onSoundCount (const ModuleReply::SoundCount& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::SoundCount);
    if (! step)
        return;

    state.lastSoundIndex = reply.lastPosition;
    outlet.setDownloadStatus (soundListStatus);
    moveOn (*step, { ModuleCommand::SoundEntry, 0 }, ModuleRequest::GetSoundEntry (0));
}

void ReplyDispatcher::onSoundEntry (const ModuleReply::SoundEntry& reply)
{
    // A SoundEntry names its sound's number, not its position: only the command is checked.
    const auto step = awaited.awaiting (ModuleCommand::SoundEntry);
    if (! step)
        return;

    data.addSound ({ reply.number, reply.engine, reply.name });
    const int k = step->position;
    const int last = state.lastSoundIndex;
    // With last 4, after entry 2 the bar shows 3/5 and entry 3 is asked for; after entry 4 the
    // parameter count follows.
    if (k < last)
    {
        moveOn (*step, { ModuleCommand::SoundEntry, k + 1 }, ModuleRequest::GetSoundEntry (k + 1));
        outlet.setDownloadProgress ((k + 1) / (double) (last + 1));
        return;
    }

    moveOn (*step, { ModuleCommand::ParamCount, 0 }, ModuleRequest::GetParamCount());
}

void ReplyDispatcher::onParamCount (const ModuleReply::ParamCount& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::ParamCount);
    if (! step)
        return;

    state.lastParamIndex = reply.lastPosition;
    outlet.setDownloadStatus (parametersStatus);
    moveOn (*step, { ModuleCommand::ParamSpec, 0 }, ModuleRequest::GetParamSpec (0));
}

// A spec with another index neither stores nor moves on; the chain then waits as if the reply were
// lost.
void ReplyDispatcher::onParamSpec (const ModuleReply::ParamSpec& r)
{
    // The editor relies on parameter n standing at position n: any other index stays out.
    const auto step = awaited.awaiting (ModuleCommand::ParamSpec);
    if (! step || r.index != step->position)
        return;

    data.addParameter ({ r.index, r.group, r.id, r.name, r.maxValue, r.value, r.valueText, r.cc });
    const int k = step->position;
    const int last = state.lastParamIndex;
    // With last 99, after spec 49 the bar shows 50/100.
    if (k < last)
    {
        moveOn (*step, { ModuleCommand::ParamSpec, k + 1 }, ModuleRequest::GetParamSpec (k + 1));
        outlet.setDownloadProgress ((k + 1) / (double) (last + 1));
        return;
    }

    outlet.setDownloadStatus (globalsStatus);
    moveOn (*step, { ModuleCommand::GlobalValue, 0 }, ModuleRequest::GetGlobal (0));
}

void ReplyDispatcher::onGlobalValue (const ModuleReply::GlobalValue& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::GlobalValue);
    // The global's type must equal the step's position, as for parameter specs; globals move the
    // bar no further.
    if (! step || reply.type != step->position)
        return;

    data.addGlobal ({ reply.type, reply.value });
    const int k = step->position;
    if (k < numGlobals - 1)
        moveOn (*step, { ModuleCommand::GlobalValue, k + 1 }, ModuleRequest::GetGlobal (k + 1));
    else
        moveOn (*step, { ModuleCommand::EffectParamRange, 0 }, ModuleRequest::GetEffectParamRange());
}

void ReplyDispatcher::onEffectParamRange (const ModuleReply::EffectParamRange& reply)
{
    const auto step = awaited.awaiting (ModuleCommand::EffectParamRange);
    // Moving the tracker to nothing ends the chain; a duplicate reply, or one after
    // cancelDownload, fails here and changes nothing.
    if (! step || ! awaited.moveOn (*step, std::nullopt))
        return;

    state.effectParamRange.store ({ reply.first, reply.last });
    // selectDsp counts a switch and forgets the preset, so the CurrentPreset reply asked for next
    // is taken only once the module answered the switch.
    selectDsp (0);
    outlet.sendRequest (ModuleRequest::GetCurrentPreset());

    // Only from "downloading": a reset on the message thread meanwhile must not be undone
    // by this late reply into a link that looks complete.
    int expected = LinkState::downloading;
    state.syncState.compare_exchange_strong (expected, LinkState::downloadComplete);
}

//==============================================================================
// A preset's texts asked for again once an operation changed them on the module.

void ReplyDispatcher::readPresetTextsAgain (int preset)
{
    // Only into a running link: the download takes every PresetName as its next step.
    if (! juce::isPositiveAndBelow (preset, numPresets) || state.syncState.load() != LinkState::running)
        return;

    // The reply names no preset, so the tracker keeps it in the step's position for both handlers
    // below.
    presetTextsAwaited.await ({ ModuleCommand::PresetName, preset });
    outlet.sendRequest (ModuleRequest::GetPresetName (preset));
}

void ReplyDispatcher::onPresetNameReadAgain (const ModuleReply::PresetName& reply)
{
    const auto step = presetTextsAwaited.awaiting (ModuleCommand::PresetName);
    if (! step)
        return;

    const int preset = step->position;
    data.setPresetName (preset, reply.text);
    // The description is asked for only if the tracker still awaited this name.
    if (presetTextsAwaited.moveOn (*step, AwaitedReply::Step { ModuleCommand::PresetDescription, preset }))
        outlet.sendRequest (ModuleRequest::GetPresetDescription (preset));
}

void ReplyDispatcher::onPresetDescriptionReadAgain (const ModuleReply::PresetDescription& reply)
{
    const auto step = presetTextsAwaited.awaiting (ModuleCommand::PresetDescription);
    // The description is stored only when this step ends the tracker, using the preset the step
    // holds.
    if (step && presetTextsAwaited.moveOn (*step, std::nullopt))
        data.setPresetDescription (step->position, reply.text);
}

//==============================================================================
// Follow-up of a DSP, preset or sound change.

bool ReplyDispatcher::selectDsp (int dsp)
{
    // Counted before it goes out, so that its answer finds it; forgotten before it goes out,
    // so that nothing acts on the preset of the DSP being left from here on.
    state.presetSelection.change ([dsp] (PresetSelection& s)
    {
        ++s.switchesAwaited;
        s.switchTarget = dsp;
        s.preset = PresetSelection::none;
    });
    if (outlet.sendRequest (ModuleRequest::SelectDsp (dsp)))
        return true;

    // The switch never went out: its count is taken back so the selection does not wait for an
    // answer; the preset stays unknown until the module reports one.
    state.presetSelection.change ([] (PresetSelection& s) { countSwitchAnswered (s); });
    return false;
}

// Applied inside presetSelection.change, so it runs in the same atomic step as the edit around it.
void ReplyDispatcher::countSwitchAnswered (PresetSelection& s)
{
    // Never below 0: a switch the module reports of its own accord was not awaited.
    s.switchesAwaited = juce::jmax (0, s.switchesAwaited - 1);
}

// The DSP comes from the module's reply; the preset stays unknown until the CurrentPreset reply
// asked for here.
void ReplyDispatcher::onSelectDsp (const ModuleReply::SelectDsp& reply)
{
    state.presetSelection.change ([&reply] (PresetSelection& s)
    {
        countSwitchAnswered (s);
        s.activeDsp = reply.dsp;
        s.preset = PresetSelection::none;
    });
    outlet.sendRequest (ModuleRequest::GetCurrentPreset());
}

// Each report asks for the current sound next, so sound and engine follow the preset.
void ReplyDispatcher::onCurrentPreset (const ModuleReply::CurrentPreset& reply)
{
    // A report before the module has answered every switch sent is of a DSP being left.
    // Either way it counts as a change: what the module played before may be gone.
    state.presetSelection.change ([&reply] (PresetSelection& s)
    {
        if (! s.isSwitching())
            s.preset = reply.preset;
    });

    outlet.sendRequest (ModuleRequest::GetCurrentSound());

    // On the effects page the effect values are read again without a progress window (noJob); a
    // read still running is ended incomplete by startValueRead.
    if (state.effectsPageShown)
    {
        const auto effects = state.effectParamRange.load();
        startValueRead (effects.first, effects.last, ValueReadPurpose::effects, ProgressSink::noJob);
    }
}

void ReplyDispatcher::onCurrentSound (const ModuleReply::CurrentSound& reply)
{
    const int sound = reply.sound;
    state.currentSound = sound;
    // shownSound holds the sound until its engine range arrives, when onEngineParamRange sets it
    // back to -1.
    state.shownSound = sound;
    outlet.sendRequest (ModuleRequest::GetEngineParamRange (sound));

    // A sound outside the downloaded list counts as engine 0.
    const int engine = data.getSoundEngine (sound).value_or (0);
    // exchange compares and stores in one step; engineChanged is set only when the engine differs
    // from the one before.
    if (state.currentEngine.exchange (engine) != engine)
        state.engineChanged = true;
}

void ReplyDispatcher::onEngineParamRange (const ModuleReply::EngineParamRange& reply)
{
    state.engineParamRange.store ({ reply.first, reply.last });
    state.shownSound = -1;
}

//==============================================================================
// Value reads.

bool ReplyDispatcher::startValueRead (int first, int last, ValueReadPurpose purpose, ProgressSink::JobId job)
{
    // An invalid index starts nothing and leaves a running read alone.
    if (! AtomicValueRead::isIndex (first) || ! AtomicValueRead::isIndex (last))
        return false;

    // The stall count restarts so the new read gets the full limit.
    state.readStallTicks = 0;
    // The swap replaces a running read in one step; the replaced read ends incomplete, closing its
    // window if it had one and telling the listener.
    const auto replaced = state.valueRead.exchange ({ true, purpose, first, last, job });
    if (replaced.running)
        endRead (replaced, false);

    outlet.sendRequest (ModuleRequest::ParamValue (ParamValueOp::Get, first));
    return true;
}

void ReplyDispatcher::abandonValueRead (std::optional<ValueRead> onlyIfStill)
{
    // With a read given, only that exact read is ended, and only if it is still current, so a read
    // started since is left alone; without one, whatever runs is ended.
    if (onlyIfStill)
    {
        if (onlyIfStill->running && state.valueRead.compareExchange (*onlyIfStill, {}))
            endRead (*onlyIfStill, false);
        return;
    }

    const auto read = state.valueRead.exchange ({});
    if (read.running)
        endRead (read, false);
}

void ReplyDispatcher::endRead (const ValueRead& read, bool complete)
{
    // Progress 1.0 ends the job, so the read's window closes; a value from a replaced job changes
    // nothing.
    if (read.job != ProgressSink::noJob)
        outlet.setReadProgress (read.job, 1.0);
    // Queued for the message thread, which tells the listener.
    outlet.postValueReadEnd (read.purpose, complete);
}

void ReplyDispatcher::onParamValueReport (const ModuleReply::ParamValueReport& reply)
{
    // A report for an index outside the downloaded list changes no entry.
    data.setParameterValue (reply.index, reply.value, reply.valueText);

    // Only the report of the index asked for moves the read on; a read started meanwhile
    // on the message thread replaces this one: leave it alone.
    const auto read = state.valueRead.load();
    if (! read.running || reply.index != read.next)
        return;

    // Worked case: a read of 10..12 with a window. Report 10 gives next 11 and progress 11/12;
    // report 11 gives next 12 and progress 12/12, clamped to almostDone so the window stays;
    // report 12 ends the read complete. A read of 0..0 ends on its first report with no division.
    const int k = read.next;
    if (k < read.last)
    {
        auto advanced = read;
        advanced.next = k + 1;
        // Only if the read is unchanged: when a new read replaced it meanwhile, this report sends
        // nothing and moves no window.
        if (state.valueRead.compareExchange (read, advanced))
        {
            state.readStallTicks = 0;
            outlet.sendRequest (ModuleRequest::ParamValue (ParamValueOp::Get, k + 1));
            // The read's own end closes its window, not the last step's fraction.
            if (read.job != ProgressSink::noJob)
                outlet.setReadProgress (read.job, juce::jmin ((k + 1) / (double) read.last, almostDone));
        }
        return;
    }

    // The swap to an empty read succeeds once, so a duplicate last report does not end the read
    // twice.
    if (state.valueRead.compareExchange (read, {}))
        endRead (read, true);
}

//==============================================================================
// System replies: the module's messages, file lists and device information.

void ReplyDispatcher::showModuleText (int type, const juce::String& text)
{
    // The dialog is queued through the outlet and shown on the message thread under the module's
    // title.
    outlet.postDialog ({ type, LinkDialogs::moduleTitle(), text });
}

void ReplyDispatcher::onSystemReply (const ModuleReply::SystemReply& reply)
{
    switch (reply.kind)
    {
        case SystemReplyKind::DeviceMessage:
            showModuleText (LinkDialog::selfClosingMessage, withLineBreaks (reply.text));
            break;

        case SystemReplyKind::BankFileEntry:
        case SystemReplyKind::PresetFileEntry:
        case SystemReplyKind::ExpansionFileEntry:
        case SystemReplyKind::InstalledExpansionEntry:
            onFileEntry (reply);
            break;

        // Counted as a drive answer, then a resynchronisation is asked for, so the lists are
        // downloaded again from the module as it now is.
        case SystemReplyKind::ExpansionDone:
            ++state.driveAnswers;
            outlet.postResync();
            break;

        case SystemReplyKind::DeviceInfo:
            onDeviceInfo (reply);
            break;

        case SystemReplyKind::OperationResult:
            onOperationResult (reply);
            break;
    }
}

void ReplyDispatcher::onOperationResult (const ModuleReply::SystemReply& reply)
{
    // The link runs from here on. A download it interrupts is given up and its window
    // ends, or the user would face a modal window nothing closes; a download already
    // complete is left for the tick to finish, which makes the link run as well.
    int previous = state.syncState.load();
    // The weak exchange retries on spurious failure and on a change made meanwhile; `previous`
    // ends as the state it replaced, or as downloadComplete, which is left for the tick. For
    // example, downloading becomes running and the branch below gives up the chain.
    while (previous != LinkState::downloadComplete
           && ! state.syncState.compare_exchange_weak (previous, LinkState::running))
    {
    }

    // Progress 1.0 ends the download's window; a download not in progress has no window to end
    // here.
    if (previous == LinkState::downloading)
    {
        cancelDownload();
        outlet.setDownloadProgress (1.0);
    }
    ++state.driveAnswers;

    // The answer to a preset import, if one is out: the module holds new texts for it.
    const int imported = state.importedPreset.exchange (LinkState::none);
    if (reply.isSuccess())
        readPresetTextsAgain (imported);

    ++state.operationEnds;
    // A failed operation opens an error dialog; a successful one shows a self-closing message.
    showModuleText (reply.isSuccess() ? LinkDialog::selfClosingMessage : LinkDialog::error, withLineBreaks (reply.text));
}

void ReplyDispatcher::onFileEntry (const ModuleReply::SystemReply& reply)
{
    // The table maps each list's entry kind to a suffix taken out of each name, the chooser's
    // title and the list it fills. For example, "Strings.2ex" is listed as "Strings".
    struct ListKind
    {
        SystemReplyKind entry;
        const char* suffixToRemove;
        const char* title;
        ModuleData::FileList list;
    };

    static const ListKind kinds[] = {
        { SystemReplyKind::BankFileEntry,           "",     "Select Bank file to import",       ModuleData::FileList::banks },
        { SystemReplyKind::PresetFileEntry,         "",     "Select Preset file to import",     ModuleData::FileList::presets },
        { SystemReplyKind::ExpansionFileEntry,      ".2ex", "Select Expansion file to install", ModuleData::FileList::expansions },
        { SystemReplyKind::InstalledExpansionEntry, ".log", "Select Expansion to uninstall",    ModuleData::FileList::installedExpansions },
    };

    for (const auto& kind : kinds)
    {
        if (kind.entry != reply.kind)
            continue;

        const juce::String suffix (kind.suffixToRemove);
        data.addUsbFile (suffix.isEmpty() ? reply.text : reply.text.replace (suffix, {}));
        // The module marks the last entry; only then is the list finished with its title, and the
        // chooser can open.
        if (reply.isLastListEntry())
            data.finishUsbFileList (kind.title, kind.list);
        return;
    }
}

// The chain ends after the firmware version, or on a selector not listed.
void ReplyDispatcher::onDeviceInfo (const ModuleReply::SystemReply& reply)
{
    // Each item asks for the next: version, machine ID, free memory, firmware version.
    switch (reply.selector)
    {
        case ModuleData::versionItem:
            data.setDeviceInfo (ModuleData::versionItem, reply.text);
            outlet.sendRequest (ModuleRequest::GetDeviceInfo (ModuleData::machineIdItem));
            break;

        case ModuleData::machineIdItem:
            data.setDeviceInfo (ModuleData::machineIdItem, reply.text);
            outlet.sendRequest (ModuleRequest::GetDeviceInfo (ModuleData::freeMemoryItem));
            break;

        case ModuleData::freeMemoryItem:
            data.setDeviceInfo (ModuleData::freeMemoryItem, reply.text);
            outlet.sendRequest (ModuleRequest::GetDeviceInfo (ModuleData::firmwareItem));
            break;

        case ModuleData::firmwareItem:
            data.setDeviceInfo (ModuleData::firmwareItem, reply.text);
            break;

        default:
            break;
    }
}
