/*
 * A non-blocking client socket. connect builds the address and connects once, write pushes a
 * message whole under a lock against one deadline, read takes what is there without waiting, and
 * hasEnded looks at the socket without consuming anything. The atomic broken flag, set by a failed
 * write or read or by shutdown, makes later writes fail at once and hasEnded return true.
 */
#include "editor/midi/UnixSocketStream.h"
#include "editor/midi/PortableDescriptors.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

std::unique_ptr<UnixSocketStream> UnixSocketStream::connect (const juce::String& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;

    const auto utf8 = path.toRawUTF8();
    const auto length = strlen (utf8);
    // The address is zero-filled, so the path must leave room for its terminating zero; an empty
    // path is refused.
    if (length == 0 || length >= sizeof (address.sun_path))
        return nullptr;
    memcpy (address.sun_path, utf8, length);

    const int fd = portableDescriptors::openUnixStreamSocket (true);
    if (fd < 0)
        return nullptr;

    // A UNIX socket connects at once or not at all (EAGAIN: the listener's backlog is full).
    if (::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
    {
        ::close (fd);
        return nullptr;
    }
    return std::unique_ptr<UnixSocketStream> (new UnixSocketStream (fd));
}

UnixSocketStream::~UnixSocketStream()
{
    ::close (fd);
}

bool UnixSocketStream::write (const void* data, size_t size)
{
    const std::lock_guard<std::mutex> lock (writeLock);

    // One deadline covers the whole message: a peer that takes nothing makes the write give up
    // about sendTimeoutMs after it began, however many partial sends came before.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) sendTimeoutMs;
    auto bytes = static_cast<const char*> (data);

    while (size > 0 && ! broken)
    {
        const auto sent = portableDescriptors::sendWithoutSignal (fd, bytes, size);
        if (sent > 0)
        {
            bytes += sent;
            size -= (size_t) sent;
            continue;
        }

        if (sent < 0 && errno == EINTR)
            continue;

        const auto now = juce::Time::getMillisecondCounter();
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && now < deadline)
        {
            // Waits for room, at most until the deadline; whatever poll returns, the loop then
            // tries send again.
            pollfd waitForRoom { fd, POLLOUT, 0 };
            ::poll (&waitForRoom, 1, (int) (deadline - now));
            continue;
        }

        // Half a message is worse than none: the stream is given up.
        broken = true;
        ::shutdown (fd, SHUT_RDWR);
    }
    // False when the stream broke before or during this write, even if part of the message went
    // out.
    return size == 0;
}

int UnixSocketStream::read (void* buffer, size_t size)
{
    for (;;)
    {
        // A return of 0 means the peer closed its end; that, like any error but EINTR or EAGAIN,
        // gives -1.
        const auto received = ::recv (fd, buffer, size, 0);
        if (received > 0)
            return (int) received;
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;

        broken = true;
        return -1;
    }
}

void UnixSocketStream::shutdown()
{
    broken = true;
    ::shutdown (fd, SHUT_RDWR);
}

bool UnixSocketStream::hasEnded() const
{
    if (broken)
        return true;

    // Looked at without taking anything: the reading thread may read this descriptor now.
    pollfd state { fd, POLLIN, 0 };
    if (::poll (&state, 1, 0) <= 0)
        return false;
    if ((state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;

    char byte;
    // MSG_PEEK leaves the byte for the reader; a zero return is an orderly close, while waiting
    // data makes this false.
    return (state.revents & POLLIN) != 0 && ::recv (fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}
