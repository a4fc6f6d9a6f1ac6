#include "editor/settings/SettingsFile.h"

namespace
{
    juce::PropertiesFile::Options settingsOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "KestalEditor";
        options.filenameSuffix = ".globals";
        // An absolute folder replaces JUCE's own choice of folder on every platform.
        options.folderName = SettingsFile::getDataFolder();
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        options.millisecondsBeforeSaving = SettingsFile::saveDelayMs;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.processLock = nullptr;
        return options;
    }
}

juce::String SettingsFile::getDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
           + "/" + "Drevantis" + "/" + "KestalEditor" + "/";
}

SettingsFile::SettingsFile() : properties (std::make_unique<juce::PropertiesFile> (settingsOptions()))
{
    setAsideIfUnreadable();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

juce::StringPairArray SettingsFile::reload()
{
    properties->reload();
    setAsideIfUnreadable();
    return properties->getAllProperties();
}

void SettingsFile::setAsideIfUnreadable()
{
    // JUCE writes a fresh file over the old one at the next save, which would lose keys the
    // editor could not read this time (a file it may not read, a damaged one). Keep it.
    const auto file = properties->getFile();
    if (properties->isValidFile() || ! file.existsAsFile())
        return;

    auto aside = file.getSiblingFile (file.getFileName() + unreadableSuffix);
    if (aside.exists())
        aside = aside.getNonexistentSibling (false);
    if (! file.moveFileTo (aside))
    {
        // Neither readable nor movable: write nothing over it this run.
        properties = std::make_unique<juce::PropertiesFile> ([]
        {
            auto options = settingsOptions();
            options.doNotSave = true;
            return options;
        }());
    }
}

void SettingsFile::setValue (const juce::String& key, const juce::String& value)
{
    if (key.isNotEmpty())
        properties->setValue (key, value);
}

juce::String SettingsFile::getValue (const juce::String& key) const  { return properties->getValue (key); }
bool SettingsFile::saveIfNeeded()                                    { return properties->saveIfNeeded(); }
bool SettingsFile::needsToBeSaved() const                            { return properties->needsToBeSaved(); }
juce::File SettingsFile::getFile() const                             { return properties->getFile(); }
