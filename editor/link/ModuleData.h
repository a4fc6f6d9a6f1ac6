#pragma once

#include "editor/link/ModuleRecords.h"
#include "editor/protocol/ModuleCommand.h"

#include <mutex>
#include <optional>
#include <vector>

// Everything downloaded from the module: preset names and descriptions, the sound list, the
// parameter definitions and values, the globals, the USB drive's file list and the device
// information. The MIDI input thread writes it while the message thread reads it, so every
// access takes the one lock, and readers get copies to build their widgets from.
//
// Change feed: each value report marks its parameter, and each preset text reported again
// its preset; the tick takes the marked entries (takeParameterChanges, takePresetTextChanges)
// and updates only the widgets of those, instead of copying whole lists on every tick.
class ModuleData
{
public:
    // Which list of the USB drive the module sent, so the file explorer knows what a pick means.
    enum class FileList
    {
        none,
        banks,
        presets,
        expansions,
        installedExpansions
    };

    // The module's own item numbers, as plain ints to index the texts.
    enum DeviceInfoItem
    {
        versionItem = (int) ::DeviceInfoItem::VersionText,
        firmwareItem = (int) ::DeviceInfoItem::FirmwareVersion,
        machineIdItem = (int) ::DeviceInfoItem::MachineId,
        freeMemoryItem = (int) ::DeviceInfoItem::FreeSampleMemory,
        numDeviceInfoItems = 4
    };

    // The download's writers (MIDI input thread).
    void addPresetName (const juce::String& name);
    void addPresetDescription (const juce::String& description);
    void addSound (const SoundSpecsStruct& sound);
    void addParameter (const ParamSpecsStruct& parameter);
    void addGlobal (const GlobalStruct& global);

    // Writes the value of the parameter at position `index` and marks it changed; false
    // (nothing written) when the index is not a position of the downloaded list.
    bool setParameterValue (int index, int value, const juce::String& valueText);

    // The entries whose values changed since the last call, in ascending position, each
    // once; the marks are cleared.
    juce::Array<ParamSpecsStruct> takeParameterChanges();

    // What the pages write: the CC of one MIDI-map slot (the parameter at that position),
    // the CC of every parameter with an ID, and a stored preset's texts. CCs are kept to
    // 0..127; positions outside the lists change nothing (false).
    bool setParameterCc (int position, int cc);
    void setParameterCcById (const juce::String& parameterId, int cc);
    bool setPresetTexts (int preset, const juce::String& name, const juce::String& description);

    // A preset's name or description the module reported again after an operation changed
    // the preset (MIDI input thread); marks the preset. False (nothing written) outside the
    // downloaded list.
    bool setPresetName (int preset, const juce::String& name);
    bool setPresetDescription (int preset, const juce::String& description);

    struct PresetTexts
    {
        int preset = 0;
        juce::String name, description;
    };
    // The presets marked since the last call, each once, with their texts now; the marks
    // are cleared.
    std::vector<PresetTexts> takePresetTextChanges();

    juce::StringArray getPresetNames() const;
    juce::StringArray getPresetDescriptions() const;
    juce::Array<SoundSpecsStruct> getSoundList() const;
    juce::Array<ParamSpecsStruct> getParameters() const;
    juce::Array<GlobalStruct> getGlobals() const;

    // The parameters at positions first..last, cut to the downloaded list (empty when the
    // range lies outside it or first > last).
    juce::Array<ParamSpecsStruct> getParameters (int first, int last) const;
    std::optional<ParamSpecsStruct> getParameter (int index) const;

    // The engine of the sound at a position of the sound list; nothing outside it.
    std::optional<int> getSoundEngine (int position) const;

    // A program as the module holds it, taken under one lock: the name of the sound at a
    // position of the sound list (empty outside it) and every parameter.
    struct ProgramSnapshot
    {
        juce::String soundName;
        juce::Array<ParamSpecsStruct> parameters;
    };
    ProgramSnapshot getProgramSnapshot (int soundPosition) const;

    int getNumPresetNames() const;
    int getNumSounds() const;
    int getNumParameters() const;

    // Texts the module reports about itself; empty = not reported.
    void setDeviceInfo (DeviceInfoItem item, const juce::String& text);
    juce::String getDeviceInfo (DeviceInfoItem item) const;
    // Returns the firmware version and empties it, so each report is acted on once.
    juce::String takeFirmwareVersion();

    struct FileChooserRequest
    {
        juce::String title;
        FileList kind = FileList::none;
        juce::StringArray files;
    };

    // File names listed from the USB drive. The last entry of a list completes it: the names
    // are taken then, together with the title under which the explorer shows them and what a
    // pick means, so a list begun afterwards (another list button pressed before the tick)
    // cannot mix its names into the one completed.
    void addUsbFile (const juce::String& name);
    void finishUsbFileList (const juce::String& title, FileList kind);
    juce::StringArray getUsbFileList() const;
    void clearUsbFileList();

    // The completed list waiting to be shown, taken once.
    std::optional<FileChooserRequest> takeFileChooserRequest();

    // What a new connection starts without: preset texts, sounds and parameters.
    void clearDownload();
    // What a dropped link leaves behind: the device information first, then every list.
    void clearDeviceInfo();
    void clearLists();

private:
    // Forgets every change marked, of parameters and of presets.
    void clearParameterChanges();
    // Writes a reported name or description and marks its preset; takes the lock.
    bool setReportedPresetText (juce::StringArray& texts, int preset, const juce::String& text);
    void markPresetChanged (int preset);

    mutable std::mutex lock;
    juce::StringArray presetNames, presetDescriptions, usbFileList;
    juce::Array<SoundSpecsStruct> soundList;
    juce::Array<ParamSpecsStruct> parameters;
    juce::Array<GlobalStruct> globals;
    juce::String deviceInfo[numDeviceInfoItems];
    std::optional<FileChooserRequest> completedFileList;

    std::vector<bool> parameterChanged;  // by position
    std::vector<int> changedPositions;
    std::vector<int> changedPresets;
};
