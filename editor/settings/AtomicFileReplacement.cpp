#include "editor/settings/AtomicFileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

juce::Result replaceFileAtomically (const juce::File& target, const void* data, size_t size)
{
    // Beside the target, so that the rename stays on one file system and replaces it at once.
    // Whatever is left of it when this returns is deleted with it.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto& written = temporary.getFile();
    {
        juce::FileOutputStream out (written);
        if (out.failedToOpen())
            return juce::Result::fail ("cannot create " + written.getFullPathName() + ": " + out.getStatus().getErrorMessage());

        const bool taken = out.write (data, size);
        // To the disk (fsync), so that the rename never puts a file in place whose bytes are
        // still only on their way.
        out.flush();
        if (! taken || out.getStatus().failed())
            return juce::Result::fail ("writing " + written.getFullPathName() + " failed: "
                                       + (out.getStatus().failed() ? out.getStatus().getErrorMessage() : juce::String ("not all bytes taken")));
    }

    // The stream passes over a write that took only part of the bytes: count them.
    const auto onDisk = written.getSize();
    if (onDisk != (juce::int64) size)
        return juce::Result::fail ("only " + juce::String (onDisk) + " of " + juce::String ((juce::int64) size) + " bytes reached "
                                   + written.getFullPathName());

    if (std::rename (written.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        const juce::String reason (std::strerror (errno));
        return juce::Result::fail ("cannot rename " + written.getFullPathName() + " to " + target.getFileName() + ": " + reason);
    }
    return juce::Result::ok();
}
