/*
 * Reads a whole file into memory only when the path names a regular file no larger than a limit.
 * The path is opened once, and the kind of file is checked through that same descriptor. Reading
 * then continues until end of file or until one byte past the limit has arrived. A missing path
 * returns the result untouched; every other problem marks it unreadable with a reason.
 */
#include "editor/settings/RegularFileReading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::String systemReason()
{
    return std::strerror (errno);
}

juce::String kindOf (mode_t mode)
{
    if (S_ISDIR (mode))
        return "a folder";
    if (S_ISFIFO (mode))
        return "a named pipe";
    if (S_ISCHR (mode) || S_ISBLK (mode))
        return "a device";
    if (S_ISSOCK (mode))
        return "a socket";
    return "no regular file";
}

class OpenDescriptor
{
public:
    explicit OpenDescriptor (int d) : descriptor (d) {}
    ~OpenDescriptor()  { ::close (descriptor); }
    int get() const noexcept { return descriptor; }

private:
    const int descriptor;
    JUCE_DECLARE_NON_COPYABLE (OpenDescriptor)
};
} // namespace

RegularFileRead readRegularFile (const juce::File& file, size_t limit)
{
    RegularFileRead result;
    const auto unreadable = [&result] (const juce::String& why)
    {
        result.outcome = RegularFileRead::Outcome::unreadable;
        result.problem = why;
        return result;
    };

    int opened = -1;
    // The open is retried while a signal interrupts it. O_NONBLOCK keeps it from waiting on a
    // named pipe that has no writer, so the kind check below can reject the pipe.
    do
        opened = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (opened < 0 && errno == EINTR);
    // A folder on the way that is no folder leaves nothing at the path either.
    if (opened < 0)
        return errno == ENOENT || errno == ENOTDIR ? result : unreadable ("cannot open it: " + systemReason());

    // Closes the descriptor on every return below.
    const OpenDescriptor descriptor (opened);
    struct stat status {};
    // Calling fstat on the open descriptor checks the very file that will be read, not whatever
    // the path names a moment later.
    if (::fstat (descriptor.get(), &status) != 0)
        return unreadable ("cannot look at it: " + systemReason());
    if (! S_ISREG (status.st_mode))
        return unreadable ("it is " + kindOf (status.st_mode) + ", not a file");

    // One byte past the limit tells a file that is too large, whatever its size says.
    result.bytes.setSize (limit + 1);
    auto* buffer = static_cast<char*> (result.bytes.getData());
    size_t total = 0;
    // Example with limit 4: a 4-byte file ends at total 4 when read returns 0, while a 5-byte file
    // reaches total 5 and is reported as too large.
    while (total <= limit)
    {
        const auto got = ::read (descriptor.get(), buffer + total, limit + 1 - total);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return unreadable ("reading it failed: " + systemReason());
        }
        total += (size_t) got;
    }
    if (total > limit)
        return unreadable ("it is larger than " + juce::String ((juce::int64) limit) + " bytes");

    // Shrinks the buffer from limit + 1 bytes to the number of bytes actually read.
    result.bytes.setSize (total);
    result.outcome = RegularFileRead::Outcome::read;
    return result;
}
