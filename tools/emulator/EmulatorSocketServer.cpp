#include "tools/emulator/EmulatorSocketServer.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    constexpr int stopTimeoutMs = 5000;
    constexpr int sendTimeoutMs = 2000;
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

bool EmulatorSocketServer::start()
{
    // A second listener would replace the first while its thread still waits in poll.
    if (listener != nullptr)
        return false;

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto utf8 = path.toRawUTF8();
    if (strlen (utf8) == 0 || strlen (utf8) >= sizeof (address.sun_path))
        return false;
    strcpy (address.sun_path, utf8);

    ::unlink (utf8);
    listenFd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return false;

    if (::bind (listenFd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (listenFd, listenBacklog) != 0
        || ::pipe2 (wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        ::close (listenFd);
        listenFd = -1;
        ::unlink (utf8);
        return false;
    }

    listener = std::make_unique<Listener> (*this);
    listener->startThread();
    return true;
}

void EmulatorSocketServer::stop()
{
    if (listener == nullptr)
        return;

    listener->signalThreadShouldExit();
    [[maybe_unused]] const auto written = ::write (wakePipe[1], "x", 1);
    listener->stopThread (stopTimeoutMs);
    listener.reset();

    emulator.setOutput (nullptr);
    dropPeer();
    ::close (listenFd);
    ::close (wakePipe[0]);
    ::close (wakePipe[1]);
    listenFd = wakePipe[0] = wakePipe[1] = -1;
    ::unlink (path.toRawUTF8());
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
    const std::lock_guard<std::mutex> l (peerLock);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) sendTimeoutMs;

    while (size > 0 && peerFd >= 0)
    {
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
            peer = peerFd;
        }

        pollfd watched[] = { { wakePipe[0], POLLIN, 0 }, { listenFd, POLLIN, 0 }, { peer, POLLIN, 0 } };
        if (::poll (watched, peer >= 0 ? 3 : 2, -1) <= 0)
            continue;

        if (watched[1].revents & POLLIN)
        {
            const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0)
            {
                {
                    const std::lock_guard<std::mutex> l (peerLock);
                    if (peerFd >= 0)
                        ::close (peerFd);
                    peerFd = fd;
                    ++accepted;
                }
                emulator.setOutput ([this] (const juce::uint8* bytes, size_t size) { send (bytes, size); });
                continue; // the previous peer's descriptor is gone
            }
        }

        if (peer >= 0 && watched[2].revents != 0)
        {
            const auto received = ::recv (peer, buffer, sizeof (buffer), 0);
            if (received > 0)
            {
                emulator.receiveBytes (buffer, (size_t) received);
            }
            else if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            {
                emulator.setOutput (nullptr);
                dropPeer();
            }
        }
    }
}
