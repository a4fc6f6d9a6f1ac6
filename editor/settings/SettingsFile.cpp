#include "editor/settings/SettingsFile.h"
#include "untrusted/UntrustedText.h"
#include "untrusted/UntrustedXml.h"
#include "untrusted/XmlWriting.h"

#include <algorithm>

namespace
{
const char* const applicationName = "KestalEditor";
const char* const rootTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";
// The line end of JUCE's XML writer.
const char* const newLine = "\r\n";
} // namespace

juce::String SettingsFile::getDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
           + "/" + "Drevantis" + "/" + applicationName + "/";
}

std::optional<SettingsFile::Properties> SettingsFile::readProperties (const juce::String& text)
{
    // With its text: a value stored as an element is written back whole.
    const auto root = parseUntrustedXml (text, TextBetweenElements::kept);
    if (root == nullptr || ! root->hasTagNameIgnoringCase (rootTag))
        return std::nullopt;

    Properties properties;
    for (const auto& element : root->getChildren())
    {
        const auto name = element.getStringAttribute (nameAttribute);
        if (! element.hasTagNameIgnoringCase (valueTag) || name.isEmpty())
            continue;

        // JUCE stored a value that was XML as the element's first child element.
        const auto& children = element.getChildren();
        const auto child = std::find_if (children.begin(), children.end(), [] (const auto& c) { return ! c.isTextElement(); });
        if (child != children.end())
        {
            properties.pairs.set (name, singleLineXmlOf (*child));
            properties.elementKeys.insert (name);
        }
        else
        {
            properties.pairs.set (name, element.getStringAttribute (valueAttribute));
            properties.elementKeys.erase (name);
        }
    }
    return properties;
}

juce::String SettingsFile::propertiesDocument (const Properties& properties)
{
    const auto& pairs = properties.pairs;
    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << newLine << newLine << '<' << rootTag;
    if (pairs.size() == 0)
    {
        out << "/>" << newLine;
        return out.toUTF8();
    }

    out << '>' << newLine;
    for (int i = 0; i < pairs.size(); ++i)
    {
        const auto& key = pairs.getAllKeys()[i];
        const auto& value = pairs.getAllValues()[i];
        out << "  <" << valueTag << ' ' << nameAttribute << "=\"";
        appendEscapedXmlText (out, key);
        out << '"';
        // Only a value read as an element is written as one, and then as it was read (the
        // text is our own writing of a parsed element). Any other value is text: JUCE
        // parsed every value to see whether it was XML.
        if (properties.elementKeys.count (key) > 0)
        {
            out << '>' << value << "</" << valueTag << '>' << newLine;
            continue;
        }
        out << ' ' << valueAttribute << "=\"";
        appendEscapedXmlText (out, value);
        out << "\"/>" << newLine;
    }
    out << "</" << rootTag << '>' << newLine;
    return out.toUTF8();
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
    return stored.pairs;
}

void SettingsFile::load()
{
    stored = {};
    if (! file.existsAsFile())
        return;

    juce::MemoryBlock bytes;
    std::optional<Properties> read;
    if (file.getSize() <= maxFileBytes && file.loadFileAsData (bytes) && bytes.getSize() <= (size_t) maxFileBytes)
        read = readProperties (untrustedTextOf (bytes.getData(), bytes.getSize()));

    if (read.has_value())
        stored = std::move (*read);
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

    const auto index = stored.pairs.getAllKeys().indexOf (key);
    if (index >= 0 && stored.pairs.getAllValues()[index] == value)
        return;

    stored.pairs.set (key, value);
    // A value set here is text, whatever it looks like.
    stored.elementKeys.erase (key);
    needsWriting = true;
    // A further change within the delay puts the save off again.
    startTimer (saveDelayMs);
}

juce::String SettingsFile::getValue (const juce::String& key) const
{
    return stored.pairs.getValue (key, {});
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
    const auto document = propertiesDocument (stored);
    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithData (document.toRawUTF8(), document.getNumBytesAsUTF8())
        || ! temporary.overwriteTargetFileWithTemporary())
        return false;

    needsWriting = false;
    return true;
}

void SettingsFile::timerCallback()
{
    saveIfNeeded();
}
