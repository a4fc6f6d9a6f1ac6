/*
 * Creates UNIX-domain sockets and pipes with close-on-exec and, when asked, non-blocking set;
 * Linux gets the flags at creation, while other systems add them afterwards with fcntl. SIGPIPE is
 * kept off by SO_NOSIGPIPE on the socket or MSG_NOSIGNAL on each send, whichever the platform
 * defines.
 */
#include "editor/midi/PortableDescriptors.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace portableDescriptors
{
namespace
{
#if ! defined (__linux__)
// The status flags are read first so that O_NONBLOCK is added to them instead of replacing them;
// false when any fcntl fails.
bool addFlags (int descriptor, bool nonBlocking)
{
    const int statusFlags = ::fcntl (descriptor, F_GETFL);
    return ::fcntl (descriptor, F_SETFD, FD_CLOEXEC) == 0 && statusFlags >= 0
        && (! nonBlocking || ::fcntl (descriptor, F_SETFL, statusFlags | O_NONBLOCK) == 0);
}
#endif
} // namespace

int openUnixStreamSocket (bool nonBlocking)
{
   #if defined (__linux__)
    // The flags come with the socket: no exec on another thread can inherit it meanwhile.
    return ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
   #else
    const int descriptor = ::socket (AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return -1;

    if (! addFlags (descriptor, nonBlocking))
    {
        ::close (descriptor);
        return -1;
    }

    keepSigPipeAway (descriptor);
    return descriptor;
   #endif
}

void keepSigPipeAway ([[maybe_unused]] int socket)
{
   #if defined (SO_NOSIGPIPE)
    const int on = 1;
    ::setsockopt (socket, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof (on));
   #endif
}

ssize_t sendWithoutSignal (int socket, const void* data, size_t size)
{
   #if defined (MSG_NOSIGNAL)
    return ::send (socket, data, size, MSG_NOSIGNAL);
   #else
    return ::send (socket, data, size, 0); // the socket carries SO_NOSIGPIPE
   #endif
}

// On failure both ends are already closed, so the caller must not close them.
bool openNonBlockingPipe (int ends[2])
{
   #if defined (__linux__)
    return ::pipe2 (ends, O_NONBLOCK | O_CLOEXEC) == 0;
   #else
    if (::pipe (ends) != 0)
        return false;

    if (addFlags (ends[0], true) && addFlags (ends[1], true))
        return true;

    ::close (ends[0]);
    ::close (ends[1]);
    return false;
   #endif
}
} // namespace portableDescriptors
