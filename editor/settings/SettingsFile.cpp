#include "editor/settings/SettingsFile.h"
#include "editor/settings/AtomicFileReplacement.h"
#include "editor/settings/RegularFileReading.h"
#include "untrusted/UntrustedText.h"
#include "untrusted/UntrustedXml.h"
#include "untrusted/XmlWriting.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace
{
const char* const applicationName = "KestalEditor";
const char* const rootTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";
// The line end of JUCE's XML writer.
const char* const newLine = "\r\n";

using SaveFailure = SettingsFile::SaveFailure;

// What a settings file writes, with the checks that come first.
std::optional<SaveFailure> writeDocument (const juce::File& file, bool mayWrite, const juce::String& document)
{
    const auto refused = [] (const juce::String& what) { return SaveFailure { SaveFailure::Kind::writeRefused, what }; };

    if (! mayWrite)
        return refused ("the file there could be neither read nor moved aside");
    if (file.isDirectory())
        return refused ("a folder has its name");
    if (const auto folder = file.getParentDirectory().createDirectory(); folder.failed())
        return refused ("cannot create its folder: " + folder.getErrorMessage());

    // Anything the editor reads may grow when written again (a quote written as "&quot;",
    // a line end in a value stored as an element as "&#10;", a missing value as val=""), past
    // what it reads: such a document would be set aside at the next start, and every
    // setting with it.
    const auto size = (juce::int64) document.getNumBytesAsUTF8();
    if (size > SettingsFile::maxFileBytes)
        return SaveFailure { SaveFailure::Kind::documentTooLarge,
                             "its " + juce::String (size) + " bytes are more than the " + juce::String (SettingsFile::maxFileBytes)
                                 + " the editor reads",
                             size };

    if (const auto replaced = replaceFileAtomically (file, document.toRawUTF8(), (size_t) size); replaced.failed())
        return refused (replaced.getErrorMessage());
    return std::nullopt;
}

void sayNotSaved (const juce::File& file, const SaveFailure& failure)
{
    const auto line = "Settings not saved to " + file.getFullPathName() + ": " + failure.what + "\n";
    std::fputs (line.toRawUTF8(), stderr);
}

// What each settings file of the process would write now, made on the message thread.
struct PendingSaves
{
    struct Pending
    {
        juce::File file;
        bool mayWrite = true;
        // Empty when nothing is pending.
        std::optional<juce::String> document;
    };

    std::mutex lock;
    std::map<const SettingsFile*, Pending> ofFile;

    // Never destroyed: a lost display may end the process from another thread while the
    // exit destroys what is static.
    static PendingSaves& get()
    {
        static auto* const saves = new PendingSaves();
        return *saves;
    }
};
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
    publishPending();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();

    auto& saves = PendingSaves::get();
    const std::lock_guard<std::mutex> held (saves.lock);
    saves.ofFile.erase (this);
}

void SettingsFile::publishPending() const
{
    PendingSaves::Pending pending { file, mayWrite, std::nullopt };
    if (needsWriting)
        pending.document = propertiesDocument (stored);

    auto& saves = PendingSaves::get();
    const std::lock_guard<std::mutex> held (saves.lock);
    saves.ofFile[this] = std::move (pending);
}

void SettingsFile::savePendingFromAnyThread()
{
    // The lock is held on the message thread only while a document is handed over, never
    // across a call that could wait for this one.
    auto& saves = PendingSaves::get();
    const std::lock_guard<std::mutex> held (saves.lock);
    for (auto& [settingsFile, pending] : saves.ofFile)
    {
        if (! pending.document)
            continue;
        if (const auto failure = writeDocument (pending.file, pending.mayWrite, *pending.document))
            sayNotSaved (pending.file, *failure);
        else
            pending.document.reset();
    }
}

juce::StringPairArray SettingsFile::reload()
{
    load();
    publishPending();
    return stored.pairs;
}

void SettingsFile::load()
{
    stored = {};
    mayWrite = true;
    auto read = readRegularFile (file, (size_t) maxFileBytes);
    if (read.outcome == RegularFileRead::Outcome::missing)
        return;

    if (read.outcome == RegularFileRead::Outcome::read)
    {
        if (auto properties = readFileContent (read.bytes.getData(), read.bytes.getSize()))
        {
            stored = std::move (*properties);
            return;
        }
        read.problem = "it is damaged or not a properties file";
    }
    setAside (read.problem);
}

juce::File SettingsFile::unusedAsideName() const
{
    // Looked at without following links: a link left aside before, even one to nothing,
    // is never replaced. A name that cannot be looked at is left to the rename to refuse.
    const auto isFree = [] (const juce::File& candidate)
    {
        struct stat status {};
        return ::lstat (candidate.getFullPathName().toRawUTF8(), &status) != 0;
    };
    auto candidate = file.getSiblingFile (file.getFileName() + unreadableSuffix);
    for (int n = 2; ! isFree (candidate); ++n)
        candidate = file.getSiblingFile (file.getFileName() + juce::String (n) + unreadableSuffix);
    return candidate;
}

void SettingsFile::setAside (const juce::String& problem)
{
    // A fresh file written over this one would lose keys the editor could not read this
    // time (a file it may not read, a damaged one). Keep it. Renamed as it is: a link is
    // moved, not what it leads to, and a named pipe or a device stays one.
    const auto aside = unusedAsideName();
    if (std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
    {
        // Neither readable nor movable: write nothing over it this run.
        mayWrite = false;
        return;
    }
    const auto line = "Settings file " + file.getFullPathName() + " could not be read (" + problem + "); set aside as "
                      + aside.getFullPathName() + "\n";
    std::fputs (line.toRawUTF8(), stderr);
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
    publishPending();
    // A further change within the delay puts the save off again.
    startTimer (timing.saveDelayMs);
}

juce::String SettingsFile::getValue (const juce::String& key) const
{
    return stored.pairs.getValue (key, {});
}

void SettingsFile::setTiming (Timing newTiming)
{
    timing = newTiming;
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsWriting || save (Report::standardErrorOnly);
}

bool SettingsFile::save (Report report)
{
    stopTimer();
    const auto failure = write();
    if (! failure)
    {
        needsWriting = false;
        publishPending();
        kindsTold.clear();
        kindsSaid.clear();
        failedWrites = 0;
        return true;
    }

    ++failedWrites;
    sayOnStandardError (*failure);
    // What the disk refused (a full disk) may pass: tried again at the next change, at the end
    // and meanwhile on this timer. A document too large stays so however often it is tried.
    if (failure->kind == SaveFailure::Kind::writeRefused)
        startTimer (timing.retryMs);

    if (report == Report::alsoOnSaveFailed && kindsTold.insert (failure->kind).second)
        if (auto tell = onSaveFailed)
            tell (*failure);
    return false;
}

void SettingsFile::sayOnStandardError (const SaveFailure& failure)
{
    // Each kind once until a save works: a full disk retried every minute, or a document too
    // large tried at every change, would otherwise say the same for hours.
    if (kindsSaid.insert (failure.kind).second)
        sayNotSaved (file, failure);
}

std::optional<SettingsFile::SaveFailure> SettingsFile::write() const
{
    return writeDocument (file, mayWrite, propertiesDocument (stored));
}

void SettingsFile::timerCallback()
{
    if (needsWriting)
        save (Report::alsoOnSaveFailed);
    else
        stopTimer();
}
