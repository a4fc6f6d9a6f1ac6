/*
 * Turns the text of one environment variable into cable entries: split at ';', each item cut at
 * its first '=', both halves trimmed.
 */
#include "editor/midi/VirtualMidiEntries.h"

namespace VirtualMidiEntries
{
    juce::Array<VirtualMidiEntry> parse (const juce::String& text)
    {
        juce::Array<VirtualMidiEntry> entries;

        for (const auto& item : juce::StringArray::fromTokens (text, ";", {}))
        {
            const auto separator = item.indexOfChar ('=');
            if (separator < 0)
                continue;

            // "A = x=y" gives name "A" and path "x=y"; an item without '=' is skipped, and
            // duplicates are kept.
            VirtualMidiEntry entry { item.substring (0, separator).trim(), item.substring (separator + 1).trim() };
            if (entry.name.isNotEmpty() && entry.socketPath.isNotEmpty())
                entries.add (entry);
        }
        return entries;
    }

    juce::Array<VirtualMidiEntry> fromEnvironment()
    {
        return parse (juce::SystemStats::getEnvironmentVariable (environmentVariable, {}));
    }
}
