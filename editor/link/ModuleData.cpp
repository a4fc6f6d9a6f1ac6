#include "editor/link/ModuleData.h"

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
    return true;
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
    fileChooserTitle = title;
    fileListKind = kind;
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
    if (fileChooserTitle.isEmpty())
        return std::nullopt;

    FileChooserRequest request { fileChooserTitle, fileListKind, usbFileList };
    fileChooserTitle = {};
    return request;
}

void ModuleData::clearDownload()
{
    const Guard g (lock);
    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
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
    presetNames.clear();
    presetDescriptions.clear();
    soundList.clear();
    parameters.clear();
    globals.clear();
    usbFileList.clear();
}
