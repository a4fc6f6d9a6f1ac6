#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/link/ModuleLinkListener.h"
#include "editor/link/ProgressSink.h"
#include "editor/link/ReplyDispatcher.h"

#include <juce_events/juce_events.h>
#include <mutex>

// The editor's link to the module: finds and opens the module's MIDI ports, holds the
// connection state and everything downloaded, runs the reply dispatcher on the MIDI input
// thread and the connection's state machine on the 50 ms tick. Pages and handlers reach it
// through LinkAccess.
//
// Restarts. A resynchronisation, a finished expansion and a SyncStart while a link is up
// drop the link (ports closed, lists emptied) and connect again. Replies to requests of the
// old link may still be on their way, so once anything was ever sent the new download
// waits, ports open, until the module has been quiet for a few ticks before it asks for
// the first preset name; and the download takes a reply only when it is the one it waits
// for. At most one resynchronisation is pending at a time: more requests before it is
// carried out join it.
//
// Threads. The MIDI input thread runs the dispatcher: it writes the state (atomics) and the
// data (behind the data's lock), sends chained requests and records what needs the user
// interface in a queue, which the message thread empties (an AsyncUpdater) before telling
// the listener. Everything else runs on the message thread.
// Locks, never nested: sendLock (held across one send; it also guards the keyboard thru's
// gate, so a keyboard change and the thru take turns), postedLock, and the data's lock. None
// is held while a port is opened, stopped or deleted, since the MIDI layer holds its own lock
// across each delivery and a delivery may take any of ours.
class ModuleLink : public LinkAccess,
                   private MidiInputPortCallback,
                   private ReplyDispatcher::Outlet,
                   private juce::AsyncUpdater
{
public:
    using LinkAccess::tickMs;
    static constexpr int downloadTimeoutTicks = replyTimeoutTicks;
    static constexpr int sensingTimeoutTicks = 100;
    static constexpr int resyncDelayMs = 1000;
    static constexpr int resyncDelayTicks = resyncDelayMs / tickMs;
    // Quiet ticks a restarted download waits before its first request: well above the
    // reply time of USB and Bluetooth MIDI.
    static constexpr int drainQuietTicks = 4;
    // A read with a progress window that gets no awaited report for this long is given up,
    // so its window cannot stay open for good.
    static constexpr int readStallLimitTicks = downloadTimeoutTicks;
    // A DSP switch or preset click the module has not answered for this long is taken as
    // lost, so that the current preset cannot stay unknown for good.
    static constexpr int presetAnswerLimitTicks = downloadTimeoutTicks;

    static inline const juce::String refreshingStatus { "Refreshing Preset Parameters..." };

    ModuleLink (MidiPorts& ports, ProgressSink& progress, ModuleLinkListener& listener);
    ~ModuleLink() override;

    // Closes the ports and forgets everything downloaded.
    void ResetAll();

    // The state machine's part of the 50 ms tick: counts and acts on time-outs, completes
    // the download, carries out a requested resynchronisation. Returns whether the pages
    // are to be refreshed on this tick.
    bool tick();

    // Whether a started download still waits for the wire to be quiet (tests).
    bool isWaitingForQuiet() const noexcept    { return awaitingQuiet; }

    // LinkAccess
    void SyncStart() override;
    bool sendRequest (const ModuleRequest::Frame& frame) override;
    bool selectDsp (int dsp) override;
    bool selectPreset (int preset) override;
    bool startValueRead (int first, int last, ValueReadPurpose purpose) override;
    bool requestUsbFileList (const ModuleRequest::Frame& listRequest) override;
    bool initializePreset (int preset) override;
    bool importPreset (int preset, const juce::String& fileName) override;
    void holdForFirmwareUpdate() override;
    void endFirmwareHold() override;
    void setShownPage (ShownPage page) override;
    KeyboardThru& getKeyboardInputCallback() override  { return keyboardInput; }
    bool sendThru (const juce::MidiMessage& message) override;
    void sendAllNotesOff() override;
    const LinkState& getState() const override    { return state; }
    const ModuleData& getData() const override    { return data; }
    juce::Array<ParamSpecsStruct> takeParameterChanges() override;
    std::vector<ModuleData::PresetTexts> takePresetTextChanges() override;
    std::optional<int> takeSoundToMark() override;
    bool takeEngineChanged() override;
    int takeStoreAnswers() override;
    int takeDriveAnswers() override;
    std::optional<ModuleData::FileChooserRequest> takeFileChooserRequest() override;
    juce::String takeFirmwareVersion() override;
    bool setParameterCc (int position, int cc) override;
    void setParameterCcById (const juce::String& parameterId, int cc) override;
    bool setPresetTexts (int preset, const juce::String& name, const juce::String& description) override;

private:
    // The keyboard input's messages arrive here, apart from the module's.
    class KeyboardInput : public KeyboardThru
    {
    public:
        explicit KeyboardInput (ModuleLink& l) : link (l) {}
        void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) override;
        void passOnlyFrom (const MidiInputPort* input) override;

    private:
        ModuleLink& link;
    };

    // The module's input.
    void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) override;

    void setDownloadStatus (const juce::String& text) override;
    void setDownloadProgress (double progress) override;
    void setReadProgress (ProgressSink::JobId job, double progress) override;
    void postDialog (const LinkDialog& dialog) override;
    void postResync() override;
    void postValueReadEnd (ValueReadPurpose purpose, bool complete) override;
    void handleAsyncUpdate() override;

    bool stepStateMachine();
    void watchFirmwareHold();
    void watchStalledRead();
    void watchPresetSelection();
    void countDownResync();
    void completeDownload();
    void closePorts();
    // Sends an operation on `preset` whose answer has the preset's texts asked for again.
    bool sendPresetOperation (std::atomic<int>& awaitingAnswer, int preset, const ModuleRequest::Frame& frame);
    void sendKeyboardThru (MidiInputPort* source, const juce::MidiMessage& message);

    MidiPorts& ports;
    ModuleLinkListener& listener;

    LinkState state;
    ModuleData data;
    ReplyDispatcher dispatcher { state, data, *this };
    KeyboardInput keyboardInput { *this };

    std::unique_ptr<MidiInputPort> deviceInput; // message thread only
    bool awaitingQuiet = false;                 // message thread only
    bool firmwareHold = false;                  // likewise: idle for a firmware update
    int presetWatchTicks = 0;                   // likewise: ticks an answer about the preset has waited
    std::atomic<bool> anyRequestSent { false };

    std::mutex sendLock;
    std::unique_ptr<MidiOutputPort> midiOutput; // guarded by sendLock
    juce::String moduleInputIdentifier;         // likewise
    const MidiInputPort* thruSource = nullptr;  // likewise: the keyboard input that passes

    ProgressSink& progressSink;                 // outlives the link; safe on any thread
    std::atomic<ProgressSink::JobId> downloadJob { ProgressSink::noJob };

    struct Posted
    {
        enum Kind { dialog, readEnd } kind;
        LinkDialog shown;
        ValueReadPurpose purpose = ValueReadPurpose::plain;
        bool complete = false;
    };
    std::mutex postedLock;
    std::vector<Posted> posted;                 // guarded by postedLock

    JUCE_DECLARE_NON_COPYABLE (ModuleLink)
};
