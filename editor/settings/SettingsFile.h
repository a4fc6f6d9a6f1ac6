#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>
#include <set>

// The editor's one per-user settings file, "KestalEditor.globals", in JUCE's XML properties
// format (a PROPERTIES element with a VALUE element per key: attributes "name" and "val") in
// the folder Drevantis/KestalEditor of the user's application-data folder (~/.config on
// Linux, ~/Library on macOS). A changed value is written 3000 ms later, and whatever is
// still pending when the file goes. Keys the editor does not know stay in the file.
//
// A write replaces the file whole or not at all (see AtomicFileReplacement), through a
// symbolic link to the file it leads to, with the file's permissions kept. A write that
// fails leaves the file as it was, says what failed in one line on the standard error (each
// kind once until a save works), and keeps the change pending: the next change and the end
// write it. A write the disk or the system refused is also tried again at least once a minute,
// as that may pass. A document larger than the editor reads back will not shrink by itself: it
// is never tried again on the timer. The first failure of each kind after a success is
// also handed to onSaveFailed, unless it comes from saveIfNeeded (the end, where nothing
// could show it).
//
// The file is read by the reader of outside XML, not by juce::PropertiesFile: JUCE's parser
// never returns from some damaged files, and its properties loader tries a binary format
// first that a damaged file can send round a loop of two thousand million turns. It is read
// only when it is a regular file, without waiting and never past the size limit (see
// RegularFileReading): a named pipe or a device at its name cannot hold the start. Whatever
// is there but cannot be read (damaged, too large, not a properties file, not a file) gives
// empty settings. It is moved aside under a name of its own before anything is written, so
// a later save never replaces what it held, and one line on the standard error names it;
// what cannot be moved is left alone, and nothing is written over it.
//
// Message thread only (the delayed save runs on a JUCE timer), but for
// savePendingFromAnyThread.
class SettingsFile : private juce::Timer
{
public:
    static inline const juce::String fileName { "KestalEditor.globals" };
    static inline const juce::String unreadableSuffix { ".unreadable" };
    // When a change is written, and how often a write the disk refused is tried again while
    // the change is pending.
    struct Timing
    {
        int saveDelayMs = 3000;
        int retryMs = 60 * 1000;
    };
    // A settings file holds a line or two; a larger one is not ours (and its keys, each
    // looked up among those before it, would take long to read). The editor writes no larger
    // document either: it would not read it back.
    static constexpr juce::int64 maxFileBytes = 64 * 1024;

    // Why a save failed.
    struct SaveFailure
    {
        enum class Kind
        {
            // The disk or the system refused the write (a full disk, a spent quota): it may pass.
            writeRefused,
            // The document is larger than the editor reads back: it stays so until a change
            // makes it smaller.
            documentTooLarge
        };

        Kind kind = Kind::writeRefused;
        // One line: what failed.
        juce::String what;
        // The size of the document that was not written.
        juce::int64 documentBytes = 0;
    };

    // The user application-data folder with "Drevantis/KestalEditor/" appended.
    static juce::String getDataFolder();

    // What a properties document holds.
    struct Properties
    {
        // In stored order; keys compare with case.
        juce::StringPairArray pairs { false };
        // Keys whose value the document holds as a child element, as JUCE stored a value that
        // was XML. Such a value reads as the reader's own writing of that element on one line
        // (singleLineXmlOf): the same tags, attributes and text, but not the file's bytes nor
        // JUCE's writing of them (comments, instructions and text of nothing but white space
        // are left out, a character-data section is escaped text). While it is not changed
        // it is written back as that element.
        std::set<juce::String> elementKeys;

        bool operator== (const Properties& other) const { return pairs == other.pairs && elementKeys == other.elementKeys; }
    };

    // The properties of a document, or nothing when the text is not one. A VALUE without a
    // name is skipped; a name given twice keeps its first place and its last value.
    static std::optional<Properties> readProperties (const juce::String& text);
    // The document that readProperties reads back as the same properties.
    static juce::String propertiesDocument (const Properties& properties);
    // The properties in a file's bytes, with the limits the editor reads the file with.
    static std::optional<Properties> readFileContent (const void* data, size_t size);

    SettingsFile();
    ~SettingsFile() override;

    // Reads the file again and returns every stored pair, in stored order.
    juce::StringPairArray reload();

    // Stores a pair. Only a new key or a changed value schedules a save; an empty key is
    // refused.
    void setValue (const juce::String& key, const juce::String& value);
    juce::String getValue (const juce::String& key) const;

    // Writes a pending change at once; true when nothing was pending or the write succeeded.
    // After a failed write the change is still pending. A failure here is told on the
    // standard error only.
    bool saveIfNeeded();
    bool needsToBeSaved() const noexcept { return needsWriting; }

    // Writes what each settings file of the process has pending, as saveIfNeeded would, from
    // any thread and without the message thread: for an end that cannot wait for it (the
    // display gone, when whichever thread noticed ends the process). Each file's document is
    // made on the message thread at each change, so this only writes. A failure is told on the
    // standard error.
    static void savePendingFromAnyThread();

    juce::File getFile() const { return file; }

    // For a change set from now on.
    void setTiming (Timing newTiming);
    // Whether the timer will write: a delayed save, or the retry of a refused write.
    bool isSaveScheduled() const noexcept { return isTimerRunning(); }
    // The writes that failed since the last that worked.
    int getNumFailedWrites() const noexcept { return failedWrites; }

    // When a delayed save fails in a way it has not failed since the last success (or since
    // the start): the user should learn that the settings are not kept.
    std::function<void (const SaveFailure&)> onSaveFailed;

private:
    enum class Report { standardErrorOnly, alsoOnSaveFailed };

    void load();
    juce::File unusedAsideName() const;
    void setAside (const juce::String& problem);
    bool save (Report report);
    std::optional<SaveFailure> write() const;
    void sayOnStandardError (const SaveFailure& failure);
    // Hands what a save would write now to savePendingFromAnyThread; after every change of
    // what is stored or pending.
    void publishPending() const;
    void timerCallback() override;

    const juce::File file;
    Properties stored;
    Timing timing;
    bool needsWriting = false;
    // Off when a file that could not be read could not be moved aside either.
    bool mayWrite = true;
    // Since the last success: the kinds of failure onSaveFailed was told of, and those the
    // standard error was told of.
    std::set<SaveFailure::Kind> kindsTold;
    std::set<SaveFailure::Kind> kindsSaid;
    int failedWrites = 0;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
