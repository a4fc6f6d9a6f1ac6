#include "editor/settings/AtomicFileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace
{
// As many as the system follows before it gives up (ELOOP).
constexpr int maxLinksFollowed = 40;
constexpr mode_t permissionBits = 07777;

juce::String systemReason()
{
    return std::strerror (errno);
}

// The file at the end of the links from `file`; nothing when they go round.
std::optional<juce::File> fileBehindLinks (juce::File file)
{
    for (int n = 0; n < maxLinksFollowed; ++n)
    {
        if (! file.isSymbolicLink())
            return file;
        file = file.getLinkedTarget();
    }
    return std::nullopt;
}
} // namespace

juce::Result replaceFileAtomically (const juce::File& path, const void* data, size_t size)
{
    const auto behindLinks = fileBehindLinks (path);
    if (! behindLinks)
        return juce::Result::fail ("too many symbolic links lead from " + path.getFullPathName());
    const auto& target = *behindLinks;

    // The file's permissions (a 0600 file stays private); a new file takes the usual ones.
    std::optional<mode_t> permissions;
    struct stat status {};
    if (::stat (target.getFullPathName().toRawUTF8(), &status) == 0)
        permissions = status.st_mode & permissionBits;
    else if (errno != ENOENT)
    {
        const auto reason = systemReason();
        return juce::Result::fail ("cannot look at " + target.getFullPathName() + ": " + reason);
    }

    // Beside the target, so that the rename stays on one file system and replaces it at once.
    // Whatever is left of it when this returns is deleted with it.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto& written = temporary.getFile();
    {
        juce::FileOutputStream out (written);
        if (out.failedToOpen())
            return juce::Result::fail ("cannot create " + written.getFullPathName() + ": " + out.getStatus().getErrorMessage());

        // Before a byte is written: what the file keeps private is never readable by others.
        if (permissions && ::chmod (written.getFullPathName().toRawUTF8(), *permissions) != 0)
        {
            const auto reason = systemReason();
            return juce::Result::fail ("cannot set the permissions of " + written.getFullPathName() + ": " + reason);
        }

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
        const auto reason = systemReason();
        return juce::Result::fail ("cannot rename " + written.getFullPathName() + " to " + target.getFileName() + ": " + reason);
    }
    return juce::Result::ok();
}
