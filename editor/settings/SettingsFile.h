#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The editor's one per-user settings file, "KestalEditor.globals": JUCE's XML properties in
// the folder Drevantis/KestalEditor of the user's application-data folder (~/.config on
// Linux, ~/Library on macOS). A changed value is written 3000 ms later, and whatever is
// still pending when the file goes. Keys the editor does not know stay in the file.
//
// A file that is there but cannot be read (corrupt, not a properties file) gives empty
// settings. It is moved aside under a name of its own before anything is written, so a
// later save never replaces what it held.
//
// Message thread only (the delayed save runs on a JUCE timer).
class SettingsFile
{
public:
    static inline const juce::String fileName { "KestalEditor.globals" };
    static inline const juce::String unreadableSuffix { ".unreadable" };
    static constexpr int saveDelayMs = 3000;

    // The user application-data folder with "Drevantis/KestalEditor/" appended.
    static juce::String getDataFolder();

    SettingsFile();
    ~SettingsFile();

    // Reads the file again and returns every stored pair, in stored order.
    juce::StringPairArray reload();

    // Stores a pair. Only a new key or a changed value schedules a save; an empty key is
    // refused.
    void setValue (const juce::String& key, const juce::String& value);
    juce::String getValue (const juce::String& key) const;

    // Writes a pending change at once; true when nothing was pending or the write succeeded.
    bool saveIfNeeded();
    bool needsToBeSaved() const;

    juce::File getFile() const;

private:
    void setAsideIfUnreadable();

    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
