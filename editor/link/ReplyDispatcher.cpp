#include "editor/link/ReplyDispatcher.h"
#include "editor/protocol/MidiTraffic.h"

namespace
{
    template <typename Reply, typename Handler>
    void decodeAndHandle (const ModuleFrame& frame, Handler&& handler)
    {
        // A frame too short for its message is dropped; its chain then stalls like a lost reply.
        if (auto reply = Reply::decode (frame))
            handler (*reply);
    }

    juce::String withLineBreaks (const juce::String& text)
    {
        return text.replace ("<br>", "\n");
    }
}

ReplyDispatcher::ReplyDispatcher (LinkState& s, ModuleData& d, Outlet& o) : state (s), data (d), outlet (o)
{
}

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

void ReplyDispatcher::handleFrame (const ModuleFrame& frame)
{
    using namespace ModuleReply;

    const int syncState = state.syncState.load();
    const bool downloading = syncState == LinkState::downloading;
    if (downloading)
        state.syncTicks = 0;

    const auto on = [&] (auto member) { return [this, member] (const auto& reply) { (this->*member) (reply); }; };

    switch ((ModuleCommand) frame.getCommand())
    {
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
                state.storeReplied = true;
                showModuleText (LinkDialog::selfClosingMessage, r.text);
            });
            break;

        case ModuleCommand::InitResult:
            decodeAndHandle<InitResult> (frame, [this] (const InitResult& r) { showModuleText (LinkDialog::selfClosingMessage, r.text); });
            break;

        case ModuleCommand::ParamValueReport:
            if (state.isConnected)
                decodeAndHandle<ParamValueReport> (frame, on (&ReplyDispatcher::onParamValueReport));
            break;

        default:
            break;
    }

    if (! downloading)
        return;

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
// The connection download: each reply asks for the next item.

void ReplyDispatcher::onPresetName (const ModuleReply::PresetName& reply)
{
    data.addPresetName (reply.text);
    const int k = state.downloadIndex++;
    if (k < numPresets - 1)
    {
        outlet.sendRequest (ModuleRequest::GetPresetName (k + 1));
        outlet.reportProgress ((k + 1) / (double) numPresets);
        return;
    }

    outlet.reportStatus (presetDescriptionsStatus);
    state.downloadIndex = 0;
    outlet.sendRequest (ModuleRequest::GetPresetDescription (0));
}

void ReplyDispatcher::onPresetDescription (const ModuleReply::PresetDescription& reply)
{
    data.addPresetDescription (reply.text);
    const int k = state.downloadIndex++;
    if (k < numPresets - 1)
    {
        outlet.sendRequest (ModuleRequest::GetPresetDescription (k + 1));
        outlet.reportProgress ((k + 1) / (double) numPresets);
        return;
    }

    outlet.sendRequest (ModuleRequest::GetSoundCount());
}

void ReplyDispatcher::onSoundCount (const ModuleReply::SoundCount& reply)
{
    state.lastSoundIndex = reply.lastPosition;
    outlet.reportStatus (soundListStatus);
    state.soundDownloadIndex = 0;
    outlet.sendRequest (ModuleRequest::GetSoundEntry (0));
}

void ReplyDispatcher::onSoundEntry (const ModuleReply::SoundEntry& reply)
{
    data.addSound ({ reply.number, reply.engine, reply.name });
    const int k = state.soundDownloadIndex++;
    const int last = state.lastSoundIndex;
    if (k < last)
    {
        outlet.sendRequest (ModuleRequest::GetSoundEntry (k + 1));
        outlet.reportProgress ((k + 1) / (double) (last + 1));
        return;
    }

    outlet.sendRequest (ModuleRequest::GetParamCount());
}

void ReplyDispatcher::onParamCount (const ModuleReply::ParamCount& reply)
{
    state.lastParamIndex = reply.lastPosition;
    outlet.reportStatus (parametersStatus);
    state.paramDownloadIndex = 0;
    outlet.sendRequest (ModuleRequest::GetParamSpec (0));
}

void ReplyDispatcher::onParamSpec (const ModuleReply::ParamSpec& r)
{
    data.addParameter ({ r.index, r.group, r.id, r.name, r.maxValue, r.value, r.valueText, r.cc });
    const int k = state.paramDownloadIndex++;
    const int last = state.lastParamIndex;
    if (k < last)
    {
        outlet.sendRequest (ModuleRequest::GetParamSpec (k + 1));
        outlet.reportProgress ((k + 1) / (double) (last + 1));
        return;
    }

    outlet.reportStatus (globalsStatus);
    state.globalDownloadIndex = 0;
    outlet.sendRequest (ModuleRequest::GetGlobal (0));
}

void ReplyDispatcher::onGlobalValue (const ModuleReply::GlobalValue& reply)
{
    data.addGlobal ({ reply.type, reply.value });
    const int k = state.globalDownloadIndex++;
    outlet.sendRequest (k < numGlobals - 1 ? ModuleRequest::GetGlobal (k + 1) : ModuleRequest::GetEffectParamRange());
}

void ReplyDispatcher::onEffectParamRange (const ModuleReply::EffectParamRange& reply)
{
    state.effectParamRange.store ({ reply.first, reply.last });
    outlet.sendRequest (ModuleRequest::SelectDsp (0));
    outlet.sendRequest (ModuleRequest::GetCurrentPreset());

    // Only from "downloading": a reset on the message thread meanwhile must not be undone
    // by this late reply into a link that looks complete.
    int expected = LinkState::downloading;
    state.syncState.compare_exchange_strong (expected, LinkState::downloadComplete);
}

//==============================================================================
// Follow-up of a DSP, preset or sound change.

void ReplyDispatcher::onSelectDsp (const ModuleReply::SelectDsp& reply)
{
    state.activeDsp = reply.dsp;
    outlet.sendRequest (ModuleRequest::GetCurrentPreset());
}

void ReplyDispatcher::onCurrentPreset (const ModuleReply::CurrentPreset& reply)
{
    state.currentPreset = reply.preset;
    outlet.sendRequest (ModuleRequest::GetCurrentSound());

    if (state.currentTab == effectsTab)
    {
        const auto effects = state.effectParamRange.load();
        startValueRead (effects.first, effects.last);
    }
}

void ReplyDispatcher::onCurrentSound (const ModuleReply::CurrentSound& reply)
{
    const int sound = reply.sound;
    state.currentSound = sound;
    state.shownSound = sound;
    outlet.sendRequest (ModuleRequest::GetEngineParamRange (sound));

    // A sound outside the downloaded list counts as engine 0.
    const int engine = data.getSoundEngine (sound).value_or (0);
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

void ReplyDispatcher::startValueRead (int first, int last)
{
    state.valueRead.store ({ first, last });
    outlet.sendRequest (ModuleRequest::ParamValue (ParamValueOp::Get, first));
}

void ReplyDispatcher::onParamValueReport (const ModuleReply::ParamValueReport& reply)
{
    // A report for an index outside the downloaded list changes no entry.
    data.setParameterValue (reply.index, reply.value, reply.valueText);

    const auto read = state.valueRead.load();
    if (read.first < 0 || read.last < 0)
        return;

    // A read started meanwhile on the message thread replaces this one: leave it alone.
    const int k = read.first;
    if (k < read.last)
    {
        if (state.valueRead.compareExchange (read, { k + 1, read.last }))
        {
            outlet.sendRequest (ModuleRequest::ParamValue (ParamValueOp::Get, k + 1));
            outlet.reportProgress ((k + 1) / (double) read.last);
        }
        return;
    }

    if (state.valueRead.compareExchange (read, { LinkState::none, LinkState::none }))
        outlet.reportProgress (1.0);
}

//==============================================================================
// System replies: the module's messages, file lists and device information.

void ReplyDispatcher::showModuleText (int type, const juce::String& text)
{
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

        case SystemReplyKind::ExpansionDone:
            outlet.postResync();
            break;

        case SystemReplyKind::DeviceInfo:
            onDeviceInfo (reply);
            break;

        case SystemReplyKind::OperationResult:
            state.syncState = LinkState::running;
            showModuleText (reply.isSuccess() ? LinkDialog::selfClosingMessage : LinkDialog::error,
                            withLineBreaks (reply.text));
            break;
    }
}

void ReplyDispatcher::onFileEntry (const ModuleReply::SystemReply& reply)
{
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
        if (reply.isLastListEntry())
            data.finishUsbFileList (kind.title, kind.list);
        return;
    }
}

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
