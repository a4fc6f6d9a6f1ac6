#include "editor/settings/SettingsFile.h"
#include "editor/settings/AtomicFileReplacement.h"
#include "untrusted/UntrustedText.h"
#include "untrusted/UntrustedXml.h"
#include "untrusted/XmlWriting.h"

#include <algorithm>
#include <cstdio>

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

std::optional<SettingsFile::Properties> SettingsFile::readFileContent (const void* data, size_t size)
{
    if (size > (size_t) maxFileBytes)
        return std::nullopt;
    return readProperties (untrustedTextOf (data, size));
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
    if (file.getSize() <= maxFileBytes && file.loadFileAsData (bytes))
        read = readFileContent (bytes.getData(), bytes.getSize());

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
    if (! mayWrite)
        return saveFailed ("the file there could be neither read nor moved aside");
    if (file.isDirectory())
        return saveFailed ("a folder has its name");
    if (const auto folder = file.getParentDirectory().createDirectory(); folder.failed())
        return saveFailed ("cannot create its folder: " + folder.getErrorMessage());

    // Anything the editor reads may grow when written again (a quote written as "&quot;",
    // a line end in a value stored as an element as "&#10;", a missing value as val=""), past
    // what it reads: such a document would be set aside at the next start, and every
    // setting with it.
    const auto document = propertiesDocument (stored);
    const auto size = document.getNumBytesAsUTF8();
    if (size > (size_t) maxFileBytes)
        return saveFailed ("its " + juce::String ((juce::int64) size) + " bytes are more than the "
                           + juce::String (maxFileBytes) + " the editor reads");

    if (const auto replaced = replaceFileAtomically (file, document.toRawUTF8(), size); replaced.failed())
        return saveFailed (replaced.getErrorMessage());

    needsWriting = false;
    return true;
}

bool SettingsFile::saveFailed (const juce::String& what) const
{
    // A save runs on a timer and as the editor ends, where no dialog can say it.
    const auto line = "Settings not saved to " + file.getFullPathName() + ": " + what + "\n";
    std::fputs (line.toRawUTF8(), stderr);
    return false;
}

void SettingsFile::timerCallback()
{
    saveIfNeeded();
}
