#pragma once

#include <juce_core/juce_core.h>

// What reading a file that must be a regular file of a bounded size found.
struct RegularFileRead
{
    enum class Outcome { missing, read, unreadable };

    Outcome outcome = Outcome::missing;
    // What the file holds, when read.
    juce::MemoryBlock bytes;
    // Why it could not be read, in a few words, when unreadable.
    juce::String problem;
};

// Reads `file` only when it is a regular file (or a link to one) of at most `limit` bytes,
// and never waits on it: it is opened without blocking, so that a named pipe or a device
// cannot hold the caller, and judged by what the opened descriptor is, so that nothing can
// be put in its place between a look and the read. At most `limit` + 1 bytes are read,
// whatever size the file reports (a device reports none and never ends). Nothing at the
// path (a link to nothing, a folder on the way that is a file) is missing.
RegularFileRead readRegularFile (const juce::File& file, size_t limit);
