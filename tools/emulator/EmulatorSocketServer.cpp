/*
 * Runs a ModuleEmulator behind a UNIX-domain stream socket, served by one listener thread that
 * polls a wake pipe, the listening socket and the current peer. start checks the path, clears a
 * stale socket file, makes the wake pipe, binds, hooks the emulator's cable callback and only then
 * starts the thread; stop wakes and joins that thread before it closes anything. The cable
 * callback only records the wanted state and writes to the pipe, so the socket is opened and
 * closed on the listener thread, in followCable. peerFd is shared by that thread and the callers
 * of send, isPeerConnected and dropPeer, and every access to it holds peerLock.
 */
#include "tools/emulator/EmulatorSocketServer.h"
#include "tools/emulator/SocketFileListener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    // The whole message gets this long in total, across all partial writes, before send gives the
    // peer up.
    constexpr int sendTimeoutMs = 2000;
    // One recv reads at most this many bytes; longer input arrives over several poll rounds.
    constexpr size_t readBufferSize = 4096;
    constexpr int listenBacklog = 4;
}

class EmulatorSocketServer::Listener final : public juce::Thread
{
public:
    explicit Listener (EmulatorSocketServer& s) : juce::Thread ("Emulator socket"), server (s) {}
    void run() override { server.serve(); }

private:
    EmulatorSocketServer& server;
};

EmulatorSocketServer::EmulatorSocketServer (ModuleEmulator& e, const juce::String& socketPath)
    : emulator (e), path (socketPath)
{
}

EmulatorSocketServer::~EmulatorSocketServer()
{
    stop();
}

juce::Result EmulatorSocketServer::start()
{
    const auto refused = [this] (const juce::String& why) { return juce::Result::fail ("cannot listen on " + path + ": " + why); };

    // A second listener would replace the first while its thread still waits in poll.
    if (listener != nullptr)
        return refused ("this emulator listens already");

    const auto utf8 = path.toRawUTF8();
    // sun_path must also hold the terminating zero, so the longest path is its size minus one; the
    // strcpy in listen relies on this check.
    if (strlen (utf8) == 0 || strlen (utf8) >= sizeof (sockaddr_un::sun_path))
        return refused ("the path must hold 1 to " + juce::String ((int) sizeof (sockaddr_un::sun_path) - 1) + " bytes");

    const auto cleared = removeStaleSocket();
    if (cleared.failed())
        return refused (cleared.getErrorMessage());

    // Non-blocking, so the drain loop in serve ends once the pipe is empty, and a full pipe makes
    // a wake write fail instead of blocking.
    if (::pipe2 (wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return refused (strerror (errno));

    const auto listening = listen();
    if (listening.failed())
    {
        ::close (wakePipe[0]);
        ::close (wakePipe[1]);
        // -1 marks the pipe as closed again, so a later start begins from the constructor's state.
        wakePipe[0] = wakePipe[1] = -1;
        return refused (listening.getErrorMessage());
    }

    // The module leaving its cable and coming back: the socket goes and comes back with it.
    emulator.setCable ([this] (bool onCable)
    {
        // This may run on any thread the emulator calls it from; the atomic holds only the latest
        // wish, and the byte wakes the listener, which acts on it in followCable. A failed write
        // to a full pipe loses nothing, since a wake is already pending.
        cableWanted = onCable;
        [[maybe_unused]] const auto written = ::write (wakePipe[1], "c", 1);
    });

    // Started last, because serve polls listenFd and the pipe at once.
    listener = std::make_unique<Listener> (*this);
    listener->startThread();
    return juce::Result::ok();
}

juce::Result EmulatorSocketServer::listen()
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto utf8 = path.toRawUTF8();
    strcpy (address.sun_path, utf8);

    // Non-blocking, so accept4 in serve returns at once if a pending connection went away after
    // poll reported it.
    listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return juce::Result::fail (strerror (errno));

    // bind fails rather than replace a file that appeared at the path meanwhile.
    if (::bind (listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
    {
        const auto error = errno;
        ::close (listenFd);
        listenFd = -1;
        return juce::Result::fail (strerror (error));
    }

    // Device and inode of the file bind has just made, kept so that stopListening can tell it from
    // a file put at the path later.
    struct stat bound {};
    if (::lstat (utf8, &bound) != 0 || ::listen (listenFd, listenBacklog) != 0)
    {
        // bind has already created the file, so a failure from here on closes the socket and
        // unlinks the file too.
        const auto error = errno;
        ::close (listenFd);
        listenFd = -1;
        ::unlink (utf8);
        return juce::Result::fail (strerror (error));
    }
    boundDevice = bound.st_dev;
    boundInode = bound.st_ino;
    return juce::Result::ok();
}

void EmulatorSocketServer::stopListening()
{
    if (listenFd >= 0)
        ::close (listenFd);
    listenFd = -1;

    // Only the socket file this server made: whatever took its place meanwhile stays.
    struct stat standing {};
    // If the file is gone, lstat fails and nothing is unlinked; if another file stands there, its
    // inode differs and it stays.
    if (::lstat (path.toRawUTF8(), &standing) == 0 && standing.st_dev == boundDevice && standing.st_ino == boundInode)
        ::unlink (path.toRawUTF8());
}

void EmulatorSocketServer::followCable()
{
    // Several cable changes between two wakes collapse into the last one: off then on before the
    // thread runs leaves wanted equal to onCable, and nothing is done.
    const bool wanted = cableWanted.load();
    if (wanted == onCable)
        return;

    onCable = wanted;
    if (! onCable)
    {
        // Unplugged: nothing is there to connect to, and the editor's connection ends.
        stopListening();
        // Output is detached before the peer closes, so the emulator no longer routes its bytes to
        // send.
        emulator.setOutput (nullptr);
        dropPeer();
        return;
    }

    // Back, where the socket was. Should the path have been taken meanwhile, the module stays
    // out of reach until the emulator is started again.
    if (listen().failed())
        onCable = false;
}

juce::Result EmulatorSocketServer::removeStaleSocket() const
{
    struct stat standing {};
    if (::lstat (path.toRawUTF8(), &standing) != 0)
        return errno == ENOENT ? juce::Result::ok() : juce::Result::fail (strerror (errno));

    if (! S_ISSOCK (standing.st_mode))
        return juce::Result::fail ("something other than a socket stands there; it was left as it is");

    // Only the none outcome goes on to the unlink below, which also accepts ENOENT in case the
    // file went away between lstat and unlink.
    switch (listenerOnSocketFile (standing))
    {
        case SocketFileListener::listening:
            return juce::Result::fail ("another program listens on this socket");
        case SocketFileListener::unknown:
            return juce::Result::fail ("a socket stands there and the system cannot tell whether a program listens on it; "
                                       "remove it if none does");
        case SocketFileListener::none:
            break;
    }

    // Left behind by an emulator that was killed.
    if (::unlink (path.toRawUTF8()) != 0 && errno != ENOENT)
        return juce::Result::fail (strerror (errno));
    return juce::Result::ok();
}

void EmulatorSocketServer::stop()
{
    if (listener == nullptr)
        return;

    // Detached before the pipe the callback writes to is closed further down.
    emulator.setCable (nullptr);
    listener->signalThreadShouldExit();
    // The byte ends the listener's poll; serve then sees threadShouldExit at the top of its loop.
    [[maybe_unused]] const auto written = ::write (wakePipe[1], "x", 1);
    // Woken through the pipe; waited for, never killed, however busy the machine.
    listener->waitForThreadToExit (-1);
    listener.reset();

    // With the thread gone, these no longer race the listener.
    emulator.setOutput (nullptr);
    dropPeer();
    stopListening();
    ::close (wakePipe[0]);
    ::close (wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

bool EmulatorSocketServer::isPeerConnected() const
{
    const std::lock_guard<std::mutex> l (peerLock);
    return peerFd >= 0;
}

int EmulatorSocketServer::getNumConnectionsAccepted() const
{
    const std::lock_guard<std::mutex> l (peerLock);
    return accepted;
}

void EmulatorSocketServer::dropPeer()
{
    const std::lock_guard<std::mutex> l (peerLock);
    if (peerFd >= 0)
        ::close (peerFd);
    peerFd = -1;
}

void EmulatorSocketServer::send (const juce::uint8* bytes, size_t size)
{
    // The lock stays held for the whole send, up to sendTimeoutMs, so an accept or dropPeer waits
    // behind a slow peer.
    const std::lock_guard<std::mutex> l (peerLock);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) sendTimeoutMs;

    while (size > 0 && peerFd >= 0)
    {
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE in the process.
        const auto sent = ::send (peerFd, bytes, size, MSG_NOSIGNAL);
        if (sent > 0)
        {
            bytes += sent;
            size -= (size_t) sent;
        }
        else if (sent < 0 && errno == EINTR)
        {
            continue;
        }
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && juce::Time::getMillisecondCounter() < deadline)
        {
            // Waits for room or for the deadline; once the deadline has passed, the next EAGAIN
            // falls into the last branch and shuts the connection.
            pollfd room { peerFd, POLLOUT, 0 };
            ::poll (&room, 1, (int) (deadline - juce::Time::getMillisecondCounter()));
        }
        else
        {
            ::shutdown (peerFd, SHUT_RDWR); // the reader sees the end and lets the peer go
            break;
        }
    }
}

void EmulatorSocketServer::serve()
{
    juce::uint8 buffer[readBufferSize];

    while (! listener->threadShouldExit())
    {
        int peer;
        {
            const std::lock_guard<std::mutex> l (peerLock);
            // A copy, so that poll runs without the lock, which send may hold for a long time.
            peer = peerFd;
        }

        // Without a socket (off the cable) poll skips the negative descriptor.
        pollfd watched[] = { { wakePipe[0], POLLIN, 0 }, { listenFd, POLLIN, 0 }, { peer, POLLIN, 0 } };
        // No timeout: only the pipe, a connection or peer input wakes it. A poll that fails, for
        // example on EINTR, is simply retried.
        if (::poll (watched, peer >= 0 ? 3 : 2, -1) <= 0)
            continue;

        // The pipe comes first, and the loop starts over after followCable, because that call may
        // have closed listenFd or the peer.
        if (watched[0].revents & POLLIN)
        {
            char drain[64];
            while (::read (wakePipe[0], drain, sizeof (drain)) > 0) {}
            followCable();
            continue;
        }

        if (watched[1].revents & POLLIN)
        {
            const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0)
            {
                {
                    const std::lock_guard<std::mutex> l (peerLock);
                    // A newer connection replaces the old peer, which is closed without notice.
                    if (peerFd >= 0)
                        ::close (peerFd);
                    peerFd = fd;
                    ++accepted;
                }
                // Installed after peerFd is set, so the first bytes sent reach the new peer.
                emulator.setOutput ([this] (const juce::uint8* bytes, size_t size) { send (bytes, size); });
                continue; // the previous peer's descriptor is gone
            }
        }

        // Any event, including POLLHUP or POLLERR alone, leads to recv, which then returns 0 or an
        // error and drops the peer.
        if (peer >= 0 && watched[2].revents != 0)
        {
            const auto received = ::recv (peer, buffer, sizeof (buffer), 0);
            if (received > 0)
            {
                emulator.receiveBytes (buffer, (size_t) received);
            }
            else if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            {
                // End of stream or a real error; EAGAIN, EWOULDBLOCK and EINTR keep the peer.
                emulator.setOutput (nullptr);
                dropPeer();
            }
        }
    }
}
