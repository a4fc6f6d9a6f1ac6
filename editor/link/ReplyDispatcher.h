#pragma once

#include "editor/link/AwaitedReply.h"
#include "editor/link/LinkDialog.h"
#include "editor/link/LinkState.h"
#include "editor/link/ModuleData.h"
#include "editor/protocol/ModuleReply.h"
#include "editor/protocol/ModuleRequest.h"

// The receiving side of the module's protocol, run on the MIDI input thread for every
// message of the module's input: stores what the module reports, sends the next request of
// each chain (download, DSP and preset follow-up, device information, value reads) and
// hands what needs the user interface (dialogs, resynchronisation, the end of a value
// read) to its outlet. It touches no widget and never waits for the message thread.
//
// The download and the value reads move on only on the reply they wait for: a download
// reply must carry the command awaited and, where it names one, the position asked for
// (a ParamSpec for index k at step k, a GlobalValue of type k at step k); a value read
// moves on on the report of the index it asked for and ends on the report of its last.
//
// Once the module has answered an initialisation or a preset import, the preset's name and
// then its description are asked for again with the download's requests, while the link
// runs; the newest such read replaces one still waiting. A PresetName or PresetDescription
// outside the download is taken only as the step such a read waits for.
class ReplyDispatcher
{
public:
    // What the dispatcher needs of the link around it. Every call may come on the MIDI thread.
    class Outlet
    {
    public:
        virtual ~Outlet() = default;
        // Sends while the link is connected; false when nothing went out.
        virtual bool sendRequest (const ModuleRequest::Frame& frame) = 0;
        // The connection download's progress window; a value not below 1.0 ends it.
        virtual void setDownloadStatus (const juce::String& text) = 0;
        virtual void setDownloadProgress (double progress) = 0;
        // The window a value read opened (noJob: none, nothing happens).
        virtual void setReadProgress (ProgressSink::JobId job, double progress) = 0;
        virtual void postDialog (const LinkDialog& dialog) = 0;
        virtual void postResync() = 0;
        virtual void postValueReadEnd (ValueReadPurpose purpose, bool complete) = 0;
    };

    static constexpr int numPresets = 128;
    static constexpr int numGlobals = 5;

    static inline const juce::String presetNamesStatus        { "Downloading Preset Names..." };
    static inline const juce::String presetDescriptionsStatus { "Downloading Preset Descriptions..." };
    static inline const juce::String soundListStatus          { "Downloading Sound List..." };
    static inline const juce::String parametersStatus         { "Downloading Parameters..." };
    static inline const juce::String globalsStatus            { "Downloading Globals..." };

    ReplyDispatcher (LinkState& state, ModuleData& data, Outlet& outlet);

    // A message from the module's input: Active Sensing, a frame of the protocol, or
    // anything else (ignored).
    void handleModuleMessage (const juce::MidiMessage& message);

    // Starts the connection download at the first preset name; message thread.
    void beginDownload();
    // Sends SelectDsp and forgets the current preset until the module has answered every
    // switch sent and reported the preset of the DSP it plays then. False when nothing went
    // out (the switch is then not awaited). Any thread.
    bool selectDsp (int dsp);

    // Gives the download up, and a read of a preset's texts: no reply moves them on any more.
    void cancelDownload();
    bool isDownloadAwaitingReply() const   { return awaited.get().has_value(); }

    // Starts reading the values of the parameter indices first..last, replacing a running
    // read (which ends incomplete). `job` is the progress window the read opened, if any.
    // Refused (false) when an index is not a 14-bit number. Any thread.
    bool startValueRead (int first, int last, ValueReadPurpose purpose, ProgressSink::JobId job);

    // Ends a running read without its last value (its window closes, its end is posted);
    // with `onlyIfStill`, only if the read has not moved on since it was looked at.
    void abandonValueRead (std::optional<ValueRead> onlyIfStill = std::nullopt);

private:
    void handleFrame (const ModuleFrame& frame);

    void onPresetName (const ModuleReply::PresetName&);
    void onPresetDescription (const ModuleReply::PresetDescription&);
    void onSoundCount (const ModuleReply::SoundCount&);
    void onSoundEntry (const ModuleReply::SoundEntry&);
    void onParamCount (const ModuleReply::ParamCount&);
    void onParamSpec (const ModuleReply::ParamSpec&);
    void onGlobalValue (const ModuleReply::GlobalValue&);
    void onEffectParamRange (const ModuleReply::EffectParamRange&);
    void readPresetTextsAgain (int preset);
    void onPresetNameReadAgain (const ModuleReply::PresetName&);
    void onPresetDescriptionReadAgain (const ModuleReply::PresetDescription&);
    void onSelectDsp (const ModuleReply::SelectDsp&);
    static void countSwitchAnswered (PresetSelection&);
    void onCurrentPreset (const ModuleReply::CurrentPreset&);
    void onCurrentSound (const ModuleReply::CurrentSound&);
    void onEngineParamRange (const ModuleReply::EngineParamRange&);
    void onParamValueReport (const ModuleReply::ParamValueReport&);
    void onSystemReply (const ModuleReply::SystemReply&);
    void onOperationResult (const ModuleReply::SystemReply&);
    void onFileEntry (const ModuleReply::SystemReply&);
    void onDeviceInfo (const ModuleReply::SystemReply&);

    // Moves the download from `step` to `next` and sends the request for it.
    void moveOn (AwaitedReply::Step step, AwaitedReply::Step next, const ModuleRequest::Frame& request);
    void endRead (const ValueRead& read, bool complete);
    void showModuleText (int type, const juce::String& text);

    LinkState& state;
    ModuleData& data;
    Outlet& outlet;
    AwaitedReply awaited;
    // The step of a preset's texts read again, its position the preset.
    AwaitedReply presetTextsAwaited;
};
