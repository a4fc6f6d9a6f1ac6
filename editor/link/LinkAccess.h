#pragma once

#include "editor/link/LinkState.h"
#include "editor/link/ModuleData.h"
#include "editor/midi/KeyboardThru.h"
#include "editor/protocol/ModuleRequest.h"

// What the pages, the control handlers and the bottom bar may do with the link to the
// module: named operations, the state read as const, the module's data through copy-out
// accessors, and the hand-overs the 50 ms tick takes. Nothing here exposes a port, a
// counter or the dispatcher, so the link keeps its own invariants.
//
// Threads: every call on the message thread, except the keyboard input's callback, which
// its port calls on the MIDI thread.
//
// The tick (MainComponent::timerCallback) first calls ModuleLink::tick, which runs the
// connection's state machine and says whether the pages are to be refreshed; the refresh
// then takes what changed (takeParameterChanges, takeSoundToMark, ...) once and hands it to
// the pages. Events that need the message thread at once (dialogs, the end of the download,
// the end of a value read) come through ModuleLinkListener.
class LinkAccess
{
public:
    // Which page is shown, as far as the link cares: a CurrentPreset reported while the
    // effect page is shown reads the effect values.
    enum class ShownPage
    {
        other,
        engineParameters,
        effectParameters
    };

    static constexpr int tickMs = 50;
    // How long an answer the editor waits for may take (ticks of 50 ms): the download's
    // replies, a read's value or a USB-drive operation's answer.
    static constexpr int replyTimeoutTicks = 40;

    virtual ~LinkAccess() = default;

    //==========================================================================
    // Operations.

    // The Connect button and the automatic connection: opens the module's ports and
    // downloads everything. While a link is up (a download running, too) it is dropped
    // first and the download starts again from a clean link.
    virtual void SyncStart() = 0;

    // Sends one request to the module while connected. False (nothing sent) when not
    // connected, or when the request could not be built because a number it needs is
    // still unknown (-1) or out of range.
    virtual bool sendRequest (const ModuleRequest::Frame& frame) = 0;

    // Makes the module play on DSP `dsp` (0 or 1) while connected. The current preset is
    // unknown (-1) from now until the module has answered and reported the new DSP's, so that
    // the buttons that act on it act on none. False when nothing was sent.
    virtual bool selectDsp (int dsp) = 0;

    // Makes the module play preset `preset` on the DSP the user chose last (the one of a
    // switch still unanswered, too). No preset is current from now until the module reports
    // it. False when nothing was sent.
    virtual bool selectPreset (int preset) = 0;

    // Reads the values of parameter indices first..last from the module, one request per
    // reply, replacing a running read (which then ends incomplete). An upload read shows
    // the progress window ("Refreshing Preset Parameters...") until it ends; the others
    // show nothing. Each read ends on the report of its last index, and its end reaches
    // ModuleLinkListener::linkValueReadEnded. False when an index is not 0..16383.
    virtual bool startValueRead (int first, int last, ValueReadPurpose purpose) = 0;

    // A list button of the USB drive: empties the list kept from before, then sends the
    // list request. The tick takes the finished list with takeFileChooserRequest.
    virtual bool requestUsbFileList (const ModuleRequest::Frame& listRequest) = 0;

    // INITIALIZE and a preset file picked for import: send the operation for `preset`. Once
    // the module has answered it (InitResult; an OperationResult that reports success), the
    // link asks the module again for that preset's name and description, as the download
    // does, and takePresetTextChanges hands them over. False when nothing was sent.
    virtual bool initializePreset (int preset) = 0;
    virtual bool importPreset (int preset, const juce::String& fileName) = 0;

    // The firmware update: the link goes idle with its ports open, so the tick watches
    // neither a download nor the heartbeat while the module installs, however long that is.
    // The hold ends when the module answers, when the link is reset, when the module's
    // device leaves the system (a module restarting leaves its cable), or with
    // endFirmwareHold; in the last two cases the link watches the heartbeat again, so a
    // module that stays silent ends in the disconnection message, which frees Connect.
    virtual void holdForFirmwareUpdate() = 0;
    // The firmware wait is gone: closed by the user, or replaced by another message.
    virtual void endFirmwareHold() = 0;

    // The tab handler says which page is now shown (the link knows no tab index).
    virtual void setShownPage (ShownPage page) = 0;

    //==========================================================================
    // The keyboard input: open it with getKeyboardInputCallback() as its callback, and name it
    // in the callback's gate while it plays. Its system exclusive never counts as the
    // module's and is dropped; its Active Sensing is a heartbeat like the module's; everything
    // else from the input the gate names is passed to the module at once (unless the keyboard
    // input is the module's own device). The port must be closed before the link goes.
    virtual KeyboardThru& getKeyboardInputCallback() = 0;

    // Sends a message unchanged to the module; needs only an open output, not a running
    // link. False when no output is open. Any thread.
    virtual bool sendThru (const juce::MidiMessage& message) = 0;

    // All Notes Off on channels 1 to 16, in order; needs only an open output.
    virtual void sendAllNotesOff() = 0;

    //==========================================================================
    // Reading.

    virtual const LinkState& getState() const = 0;
    // Copy-out accessors only: a reader never holds the data's lock while it builds widgets.
    virtual const ModuleData& getData() const = 0;

    //==========================================================================
    // Hand-overs for the tick's refresh; each returns what is new since it was last taken.

    // The parameters whose values the module reported, ascending, each once.
    virtual juce::Array<ParamSpecsStruct> takeParameterChanges() = 0;
    // The current sound, when it differs from the one last marked on the sound buttons, and
    // once after every engine range the module reports; it counts as marked from then on.
    // Take it only while the sound buttons exist.
    virtual std::optional<int> takeSoundToMark() = 0;
    // Whether the current sound's engine changed (the engine page is to be rebuilt).
    virtual bool takeEngineChanged() = 0;
    // The presets whose name or description the module reported again, with their texts now.
    virtual std::vector<ModuleData::PresetTexts> takePresetTextChanges() = 0;
    // How many stores the module answered (StoreResult).
    virtual int takeStoreAnswers() = 0;
    // How many operations on its USB drive the module answered: an OperationResult (an
    // import, an export, a failed expansion) or the end of an expansion.
    virtual int takeDriveAnswers() = 0;
    // A finished list of the USB drive, to be shown in the file explorer.
    virtual std::optional<ModuleData::FileChooserRequest> takeFileChooserRequest() = 0;
    // The firmware version the module reported, once (empty: none new).
    virtual juce::String takeFirmwareVersion() = 0;

    //==========================================================================
    // What the pages write into the module's data (they send the matching request themselves).

    // The CC of MIDI-map slot `position` (the parameter at that position), kept to 0..127.
    virtual bool setParameterCc (int position, int cc) = 0;
    // The CC of every parameter with this ID (the factory reset of the MIDI map).
    virtual void setParameterCcById (const juce::String& parameterId, int cc) = 0;
    // A stored preset's name and description.
    virtual bool setPresetTexts (int preset, const juce::String& name, const juce::String& description) = 0;
};
