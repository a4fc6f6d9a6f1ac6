#include "editor/settings/SettingsFile.h"
#include "untrusted/UntrustedText.h"
#include "untrusted/UntrustedXml.h"

namespace
{
const char* const applicationName = "KestalEditor";
const char* const rootTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";
} // namespace

juce::String SettingsFile::getDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
           + "/" + "Drevantis" + "/" + applicationName + "/";
}

std::optional<juce::StringPairArray> SettingsFile::readProperties (const juce::String& text)
{
    const auto root = parseUntrustedXml (text);
    if (root == nullptr || ! root->hasTagNameIgnoringCase (rootTag))
        return std::nullopt;

    juce::StringPairArray pairs (false);
    for (const auto& element : root->getChildren())
    {
        // JUCE wrote a value that looked like XML as a child element; this editor stores
        // none, and such a value reads as empty.
        const auto name = element.getStringAttribute (nameAttribute);
        if (element.hasTagNameIgnoringCase (valueTag) && name.isNotEmpty())
            pairs.set (name, element.getStringAttribute (valueAttribute));
    }
    return pairs;
}

juce::XmlElement SettingsFile::propertiesDocument (const juce::StringPairArray& pairs)
{
    juce::XmlElement document (rootTag);
    for (int i = 0; i < pairs.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, pairs.getAllKeys()[i]);
        // Always as text: JUCE parsed every value to see whether it was XML.
        element->setAttribute (valueAttribute, pairs.getAllValues()[i]);
    }
    return document;
}

SettingsFile::SettingsFile() : file (getDataFolder() + applicationName + ".globals")
{
    load();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

juce::StringPairArray SettingsFile::reload()
{
    load();
    return values;
}

void SettingsFile::load()
{
    values.clear();
    if (! file.existsAsFile())
        return;

    juce::MemoryBlock bytes;
    std::optional<juce::StringPairArray> stored;
    if (file.getSize() <= maxFileBytes && file.loadFileAsData (bytes) && bytes.getSize() <= (size_t) maxFileBytes)
        stored = readProperties (untrustedTextOf (bytes.getData(), bytes.getSize()));

    if (stored.has_value())
        values = *stored;
    else
        setAside();
}

void SettingsFile::setAside()
{
    // A fresh file written over this one would lose keys the editor could not read this
    // time (a file it may not read, a damaged one). Keep it.
    auto aside = file.getSiblingFile (file.getFileName() + unreadableSuffix);
    if (aside.exists())
        aside = aside.getNonexistentSibling (false);
    // Neither readable nor movable: write nothing over it this run.
    if (! file.moveFileTo (aside))
        mayWrite = false;
}

void SettingsFile::setValue (const juce::String& key, const juce::String& value)
{
    if (key.isEmpty())
        return;

    const auto index = values.getAllKeys().indexOf (key);
    if (index >= 0 && values.getAllValues()[index] == value)
        return;

    values.set (key, value);
    needsWriting = true;
    // A further change within the delay puts the save off again.
    startTimer (saveDelayMs);
}

juce::String SettingsFile::getValue (const juce::String& key) const
{
    return values.getValue (key, {});
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsWriting || save();
}

bool SettingsFile::save()
{
    stopTimer();
    if (! mayWrite || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    // Through a temporary file, so a failed write leaves the old file whole.
    if (! propertiesDocument (values).writeTo (file, {}))
        return false;

    needsWriting = false;
    return true;
}

void SettingsFile::timerCallback()
{
    saveIfNeeded();
}
