#include "app/HandOverFiles.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    const char* pathOf (const juce::File& file)  { return file.getFullPathName().toRawUTF8(); }

    // Why an opening failed, in the words a reader of the line understands best.
    juce::String openingProblem (const juce::File& file)
    {
        const auto error = errno;
        struct stat status {};
        if (::lstat (pathOf (file), &status) == 0 && S_ISLNK (status.st_mode))
            return "is a link";

        errno = error;
        return "cannot be opened: " + HandOverFiles::systemError();
    }

    // Keeps an opened handle only when it is a named pipe; closes it otherwise.
    juce::String keepOnlyAPipe (int& handle)
    {
        struct stat status {};
        if (::fstat (handle, &status) == 0 && S_ISFIFO (status.st_mode))
            return {};

        ::close (handle);
        handle = -1;
        return "is not a named pipe";
    }
}

juce::String HandOverFiles::systemError()
{
    return std::strerror (errno);
}

juce::String HandOverFiles::checkPrivateFolder (const juce::File& folder)
{
    if (::mkdir (pathOf (folder), 0700) != 0 && errno != EEXIST)
        return "cannot be made: " + systemError();

    struct stat status {};
    if (::lstat (pathOf (folder), &status) != 0)
        return "cannot be read: " + systemError();
    if (S_ISLNK (status.st_mode))
        return "is a link";
    if (! S_ISDIR (status.st_mode))
        return "is not a folder";
    if (status.st_uid != ::geteuid())
        return "belongs to another user";
    if ((status.st_mode & 077) != 0)
        return "may be entered by other users";
    if (::access (pathOf (folder), W_OK | X_OK) != 0)
        return "is not writable";
    return {};
}

juce::String HandOverFiles::openLockFile (const juce::File& file, int& handle)
{
    // Not inherited by programs the editor starts (a browser for a help link), which would
    // otherwise keep the lock after a crash of the editor.
    handle = ::open (pathOf (file), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (handle < 0)
        return openingProblem (file);

    struct stat status {};
    if (::fstat (handle, &status) == 0 && S_ISREG (status.st_mode))
        return {};

    ::close (handle);
    handle = -1;
    return "is not a regular file";
}

juce::String HandOverFiles::makePipeAnew (const juce::File& file, int& handle)
{
    handle = -1;
    struct stat status {};
    if (::lstat (pathOf (file), &status) == 0)
    {
        const auto removed = S_ISDIR (status.st_mode) ? ::rmdir (pathOf (file)) : ::unlink (pathOf (file));
        if (removed != 0)
            return "cannot be replaced: " + systemError();
    }

    if (::mkfifo (pathOf (file), 0600) != 0)
        return "cannot be made: " + systemError();

    handle = ::open (pathOf (file), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return openingProblem (file);
    return keepOnlyAPipe (handle);
}

juce::String HandOverFiles::openPipeToWrite (const juce::File& file, int& handle)
{
    handle = ::open (pathOf (file), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (handle < 0)
    {
        if (errno == ENXIO)
            return "has no reader";
        if (errno == ENOENT)
            return "does not exist";
        return openingProblem (file);
    }
    return keepOnlyAPipe (handle);
}

void HandOverFiles::writeByteIntoPipe (const juce::File& file)
{
    // Opened for reading too, so that the write never meets a pipe without a reader.
    int handle = ::open (pathOf (file), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (handle < 0 || keepOnlyAPipe (handle).isNotEmpty())
        return;

    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (handle, &byte, 1);
    ::close (handle);
}

bool HandOverFiles::writeWhole (int handle, const void* data, size_t size)
{
    // SIGPIPE goes to the thread that wrote: held back here, and taken if the write raised it.
    sigset_t brokenPipe, previous, pending;
    sigemptyset (&brokenPipe);
    sigaddset (&brokenPipe, SIGPIPE);
    ::pthread_sigmask (SIG_BLOCK, &brokenPipe, &previous);
    sigpending (&pending);
    const bool alreadyPending = sigismember (&pending, SIGPIPE) == 1;

    const auto written = ::write (handle, data, size);
    const auto error = errno;

    if (written < 0 && error == EPIPE && ! alreadyPending)
    {
        const timespec noWait {};
        ::sigtimedwait (&brokenPipe, nullptr, &noWait);
    }

    ::pthread_sigmask (SIG_SETMASK, &previous, nullptr);
    errno = error;
    return written == (ssize_t) size;
}

#endif
