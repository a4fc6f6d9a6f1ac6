#pragma once

#include "editor/midi/PortableDescriptors.h"

#include <juce_core/juce_core.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// The far end of a virtual MIDI cable for tests: listens on a UNIX-domain socket, takes
// connections and moves raw bytes. Every wait has a time limit.
class TestSocketPeer
{
public:
    explicit TestSocketPeer (const juce::String& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        strncpy (address.sun_path, path.toRawUTF8(), sizeof (address.sun_path) - 1);
        // A peer listening anew takes the path over from one that went, as the emulator does.
        ::unlink (address.sun_path);
        listenFd = portableDescriptors::openUnixStreamSocket (false);
        listening = ::bind (listenFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
                 && ::listen (listenFd, 4) == 0;
    }

    ~TestSocketPeer()
    {
        for (int fd : accepted)
            ::close (fd);
        ::close (listenFd);
    }

    bool isListening() const { return listening; }

    // The next connection, or -1 when none comes in time.
    int accept (int timeoutMs)
    {
        pollfd p { listenFd, POLLIN, 0 };
        if (::poll (&p, 1, timeoutMs) <= 0)
            return -1;
        const int fd = ::accept (listenFd, nullptr, nullptr);
        if (fd >= 0)
        {
            portableDescriptors::keepSigPipeAway (fd);
            accepted.push_back (fd);
        }
        return fd;
    }

    bool hasPendingConnection (int timeoutMs)
    {
        pollfd p { listenFd, POLLIN, 0 };
        return ::poll (&p, 1, timeoutMs) > 0;
    }

    static bool write (int fd, const std::vector<juce::uint8>& bytes)
    {
        return portableDescriptors::sendWithoutSignal (fd, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
    }

    // Reads until `count` bytes arrived or the time is up.
    static std::vector<juce::uint8> read (int fd, size_t count, int timeoutMs)
    {
        std::vector<juce::uint8> bytes;
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (bytes.size() < count)
        {
            const auto now = juce::Time::getMillisecondCounter();
            pollfd p { fd, POLLIN, 0 };
            if (now >= deadline || ::poll (&p, 1, (int) (deadline - now)) <= 0)
                break;
            juce::uint8 buffer[1024];
            const auto n = ::recv (fd, buffer, juce::jmin (sizeof (buffer), count - bytes.size()), 0);
            if (n <= 0)
                break;
            bytes.insert (bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    // True when the other side has closed the connection within the time.
    static bool seesEnd (int fd, int timeoutMs)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, timeoutMs) <= 0)
            return false;
        juce::uint8 byte;
        return ::recv (fd, &byte, 1, 0) == 0;
    }

private:
    int listenFd = -1;
    bool listening = false;
    std::vector<int> accepted;
};

// A fresh folder for one test's sockets, removed afterwards. mkdtemp creates it atomically,
// so test programs running side by side never share (and delete) each other's folder.
struct TemporarySocketFolder
{
    TemporarySocketFolder() : folder (makeUniqueFolder()) {}

    ~TemporarySocketFolder()
    {
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    juce::String path (const juce::String& name) const { return folder.getChildFile (name).getFullPathName(); }

    juce::File folder;

private:
    // Under /tmp rather than the user's temporary folder: socket paths must stay short.
    static juce::File makeUniqueFolder()
    {
        char pattern[] = "/tmp/kestal-midi-XXXXXX";
        if (::mkdtemp (pattern) == nullptr)
            return {};
        return juce::File (juce::String (pattern));
    }
};
