#pragma once

#include "editor/link/LinkDialog.h"
#include "editor/link/LinkState.h"
#include "editor/link/ModuleData.h"
#include "editor/protocol/ModuleReply.h"
#include "editor/protocol/ModuleRequest.h"

// The receiving side of the module's protocol, run on the MIDI input thread: stores what
// the module reports, sends the next request of each chain (download, DSP and preset
// follow-up, device information, value reads) and hands what needs the user interface
// (dialogs, resynchronisation) to its outlet. It touches no widget and never waits for
// the message thread.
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
        virtual void reportStatus (const juce::String& text) = 0;
        virtual void reportProgress (double progress) = 0;
        virtual void postDialog (const LinkDialog& dialog) = 0;
        virtual void postResync() = 0;
    };

    static constexpr int numPresets = 128;
    static constexpr int numGlobals = 5;
    static constexpr int effectsTab = 3;

    static inline const juce::String presetNamesStatus        { "Downloading Preset Names..." };
    static inline const juce::String presetDescriptionsStatus { "Downloading Preset Descriptions..." };
    static inline const juce::String soundListStatus          { "Downloading Sound List..." };
    static inline const juce::String parametersStatus         { "Downloading Parameters..." };
    static inline const juce::String globalsStatus            { "Downloading Globals..." };

    ReplyDispatcher (LinkState& state, ModuleData& data, Outlet& outlet);

    // A message from the module's input: Active Sensing, a frame of the protocol, or
    // anything else (ignored).
    void handleModuleMessage (const juce::MidiMessage& message);

    // Starts reading the values of the parameter indices first..last, replacing a running read.
    void startValueRead (int first, int last);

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
    void onSelectDsp (const ModuleReply::SelectDsp&);
    void onCurrentPreset (const ModuleReply::CurrentPreset&);
    void onCurrentSound (const ModuleReply::CurrentSound&);
    void onEngineParamRange (const ModuleReply::EngineParamRange&);
    void onParamValueReport (const ModuleReply::ParamValueReport&);
    void onSystemReply (const ModuleReply::SystemReply&);
    void onFileEntry (const ModuleReply::SystemReply&);
    void onDeviceInfo (const ModuleReply::SystemReply&);

    void showModuleText (int type, const juce::String& text);

    LinkState& state;
    ModuleData& data;
    Outlet& outlet;
};
