/*
 * Implements the store of downloaded module data, where each public member holds the one mutex
 * while it touches the data. Writers append or overwrite entries and readers get copies. Value
 * reports and preset texts reported again also record their positions, which the take calls hand
 * out once and then clear. The clear calls empty the lists and drop those records together, so no
 * recorded position outlives the list it indexes.
 */
#include "editor/link/ModuleData.h"

#include <algorithm>
#include <utility>

namespace
{
    using Guard = std::lock_guard<std::mutex>;
}

void ModuleData::addPresetName (const juce::String& name)
{
    const Guard g (lock);
    presetNames.add (name);
}

void ModuleData::addPresetDescription (const juce::String& description)
{
    const Guard g (lock);
    presetDescriptions.add (description);
}

void ModuleData::addSound (const SoundSpecsStruct& sound)
{
    const Guard g (lock);
    soundList.add (sound);
}

void ModuleData::addParameter (const ParamSpecsStruct& parameter)
{
    const Guard g (lock);
    parameters.add (parameter);
}

void ModuleData::addGlobal (const GlobalStruct& global)
{
    const Guard g (lock);
    globals.add (global);
}

bool ModuleData::setParameterValue (int index, int value, const juce::String& valueText)
{
    const Guard g (lock);
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return false;

    auto& parameter = parameters.getReference (index);
    parameter.value = value;
    parameter.valueText = valueText;

    // addParameter does not grow the marks, so they are widened here to the list's size. resize
    // keeps the marks already set and adds unset ones.
    if (parameterChanged.size() < (size_t) parameters.size())
        parameterChanged.resize ((size_t) parameters.size(), false);
    // The mark keeps each position only once in changedPositions: reports at 5, 2 and 5 record [5,
    // 2].
    if (! parameterChanged[(size_t) index])
    {
        parameterChanged[(size_t) index] = true;
        changedPositions.push_back (index);
    }
    return true;
}

juce::Array<ParamSpecsStruct> ModuleData::takeParameterChanges()
{
    const Guard g (lock);
    // Sorting gives ascending order, so those reports come out as positions 2 then 5. Every
    // recorded position is below the list size, because clearing the list also clears the records.
    std::sort (changedPositions.begin(), changedPositions.end());
    juce::Array<ParamSpecsStruct> changed;
    changed.ensureStorageAllocated ((int) changedPositions.size());
    for (auto position : changedPositions)
    {
        changed.add (parameters.getReference (position));
        // Unmarking lets the next report of this position record it again.
        parameterChanged[(size_t) position] = false;
    }
    changedPositions.clear();
    return changed;
}

void ModuleData::clearParameterChanges()
{
    // Takes no lock itself because it runs inside clearDownload and clearLists, which already hold
    // it, and std::mutex is not recursive.
    parameterChanged.clear();
    changedPositions.clear();
    changedPresets.clear();
}

bool ModuleData::setParameterCc (int position, int cc)
{
    const Guard g (lock);
    if (! juce::isPositiveAndBelow (position, parameters.size()))
        return false;
    // Clamped, not rejected: a cc of -5 is stored as 0, and one above maxDataByte is stored as
    // maxDataByte.
    parameters.getReference (position).cc = juce::jlimit (0, ModuleProtocol::maxDataByte, cc);
    return true;
}

void ModuleData::setParameterCcById (const juce::String& parameterId, int cc)
{
    const Guard g (lock);
    // Every parameter with the ID gets the CC. An ID that matches none changes nothing, and no
    // result says so.
    for (auto& parameter : parameters)
        if (parameter.id == parameterId)
            parameter.cc = juce::jlimit (0, ModuleProtocol::maxDataByte, cc);
}

bool ModuleData::setPresetTexts (int preset, const juce::String& name, const juce::String& description)
{
    const Guard g (lock);
    const bool hasName = juce::isPositiveAndBelow (preset, presetNames.size());
    const bool hasDescription = juce::isPositiveAndBelow (preset, presetDescriptions.size());
    // Writes to whichever list holds the preset and marks nothing, so the change feed carries only
    // texts the module reported.
    if (hasName)
        presetNames.set (preset, name);
    if (hasDescription)
        presetDescriptions.set (preset, description);
    return hasName || hasDescription;
}

bool ModuleData::setPresetName (int preset, const juce::String& name)
{
    return setReportedPresetText (presetNames, preset, name);
}

bool ModuleData::setPresetDescription (int preset, const juce::String& description)
{
    return setReportedPresetText (presetDescriptions, preset, description);
}

bool ModuleData::setReportedPresetText (juce::StringArray& texts, int preset, const juce::String& text)
{
    const Guard g (lock);
    // Checks only the list it writes. When the other list is shorter, takePresetTextChanges reads
    // an empty text from it for this preset.
    if (! juce::isPositiveAndBelow (preset, texts.size()))
        return false;
    texts.set (preset, text);
    markPresetChanged (preset);
    return true;
}

void ModuleData::markPresetChanged (int preset)
{
    // The linear search keeps each preset once in the marks, in the order of its first report.
    if (std::find (changedPresets.begin(), changedPresets.end(), preset) == changedPresets.end())
        changedPresets.push_back (preset);
}

std::vector<ModuleData::PresetTexts> ModuleData::takePresetTextChanges()
{
    const Guard g (lock);
    std::vector<PresetTexts> changed;
    // std::exchange empties the marks as they are read. StringArray's operator[] gives an empty
    // string for a preset beyond a list.
    for (auto preset : std::exchange (changedPresets, {}))
        changed.push_back ({ preset, presetNames[preset], presetDescriptions[preset] });
    return changed;
}

ModuleData::ProgramSnapshot ModuleData::getProgramSnapshot (int soundPosition) const
{
    const Guard g (lock);
    ProgramSnapshot snapshot;
    // The name and the parameters are read under one lock, so they come from the same state of the
    // data even while the MIDI thread writes.
    if (juce::isPositiveAndBelow (soundPosition, soundList.size()))
        snapshot.soundName = soundList.getReference (soundPosition).name;
    snapshot.parameters = parameters;
    return snapshot;
}

juce::StringArray ModuleData::getPresetNames() const               { const Guard g (lock); return presetNames; }
juce::StringArray ModuleData::getPresetDescriptions() const        { const Guard g (lock); return presetDescriptions; }
juce::Array<SoundSpecsStruct> ModuleData::getSoundList() const     { const Guard g (lock); return soundList; }
juce::Array<ParamSpecsStruct> ModuleData::getParameters() const    { const Guard g (lock); return parameters; }
juce::Array<GlobalStruct> ModuleData::getGlobals() const           { const Guard g (lock); return globals; }
int ModuleData::getNumPresetNames() const                          { const Guard g (lock); return presetNames.size(); }
int ModuleData::getNumSounds() const                               { const Guard g (lock); return soundList.size(); }
int ModuleData::getNumParameters() const                           { const Guard g (lock); return parameters.size(); }

juce::Array<ParamSpecsStruct> ModuleData::getParameters (int first, int last) const
{
    const Guard g (lock);
    juce::Array<ParamSpecsStruct> range;
    const int from = juce::jmax (0, first);
    // Cut to the list: with five parameters, first -3 and last 10 give positions 0 to 4. With an
    // empty list, to is -1 and the result is empty.
    const int to = juce::jmin (last, parameters.size() - 1);
    for (int i = from; i <= to; ++i)
        range.add (parameters.getReference (i));
    return range;
}

std::optional<ParamSpecsStruct> ModuleData::getParameter (int index) const
{
    const Guard g (lock);
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return std::nullopt;
    return parameters.getReference (index);
}

std::optional<int> ModuleData::getSoundEngine (int position) const
{
    const Guard g (lock);
    if (! juce::isPositiveAndBelow (position, soundList.size()))
        return std::nullopt;
    return soundList.getReference (position).engine;
}

void ModuleData::setDeviceInfo (DeviceInfoItem item, const juce::String& text)
{
    // jassert checks only in debug builds; in release the index relies on the enum's values.
    jassert (juce::isPositiveAndBelow ((int) item, (int) numDeviceInfoItems));
    const Guard g (lock);
    deviceInfo[item] = text;
}

juce::String ModuleData::getDeviceInfo (DeviceInfoItem item) const
{
    jassert (juce::isPositiveAndBelow ((int) item, (int) numDeviceInfoItems));
    const Guard g (lock);
    return deviceInfo[item];
}

juce::String ModuleData::takeFirmwareVersion()
{
    const Guard g (lock);
    // Read and emptied under one lock, so a report written between the two steps cannot be lost.
    auto version = deviceInfo[firmwareItem];
    deviceInfo[firmwareItem] = {};
    return version;
}

void ModuleData::addUsbFile (const juce::String& name)
{
    const Guard g (lock);
    usbFileList.add (name);
}

void ModuleData::finishUsbFileList (const juce::String& title, FileList kind)
{
    const Guard g (lock);
    // Copies the names gathered so far. A second completion before the take replaces the first
    // request, and usbFileList itself stays until clearUsbFileList.
    completedFileList = FileChooserRequest { title, kind, usbFileList };
}

juce::StringArray ModuleData::getUsbFileList() const
{
    const Guard g (lock);
    return usbFileList;
}

void ModuleData::clearUsbFileList()
{
    const Guard g (lock);
    usbFileList.clear();
}

std::optional<ModuleData::FileChooserRequest> ModuleData::takeFileChooserRequest()
{
    const Guard g (lock);
    // Leaves nullopt behind, so a completed list is returned at most once.
    return std::exchange (completedFileList, std::nullopt);
}

void ModuleData::clearDownload()
{
    const Guard g (lock);
    // Keeps the globals, the USB file list and the device information. The marks go with the
    // lists, so no marked position points past the emptied parameter list.
    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
    clearParameterChanges();
}

void ModuleData::clearDeviceInfo()
{
    const Guard g (lock);
    for (auto& text : deviceInfo)
        text = {};
}

void ModuleData::clearLists()
{
    // Array::clear releases the storage too.
    const Guard g (lock);
    // Unlike clearDownload, this also empties the globals and the USB file list. The pending
    // file-chooser request and the device information stay.
    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
    globals.clear();
    usbFileList.clear();
    clearParameterChanges();
}
