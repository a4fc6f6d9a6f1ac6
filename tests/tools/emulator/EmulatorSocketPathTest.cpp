/*
 * Checks how EmulatorSocketServer treats the path it is given. Starting fails, and leaves the path
 * as it was, for a regular file, a folder, a symbolic link (even one to a stale socket) and a
 * socket some program still listens on. A stale socket, on the other hand, is taken over and
 * served. On stop, the server removes the socket file only while the file at the path is still the
 * one it made. The helpers build sockets with plain POSIX calls, so each case is set up exactly.
 */
#include "tests/support/TestSocketPeer.h"
#include "tools/emulator/EmulatorSocketServer.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// A socket file that nobody listens on any more, as a killed emulator leaves it.
bool leaveStaleSocket (const juce::String& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    strncpy (address.sun_path, path.toRawUTF8(), sizeof (address.sun_path) - 1);
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file and listen makes it a real listener. Closing the descriptor
    // ends the listener but leaves the file behind, so later connects to it are refused. The
    // result is true only when both calls succeeded.
    const bool bound = ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 && ::listen (fd, 1) == 0;
    ::close (fd);
    return bound;
}

// Returns a connected descriptor, which the caller must close, or -1 when nothing accepts at the
// path.
int connectTo (const juce::String& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    strncpy (address.sun_path, path.toRawUTF8(), sizeof (address.sun_path) - 1);
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0)
        return fd;
    ::close (fd);
    return -1;
}

bool isSocket (const juce::String& path)
{
    struct stat info {};
    // lstat rather than stat, so a symbolic link is judged as itself and not as its target.
    return ::lstat (path.toRawUTF8(), &info) == 0 && S_ISSOCK (info.st_mode);
}
} // namespace

// The path comes from the command line: whatever stands there is the user's, unless it is a
// socket that nobody listens on.
TEST (EmulatorSocketPath, RefusesAnyFileButAStaleSocketAndLeavesItAsItWas)
{
    TemporarySocketFolder sockets;
    ModuleEmulator emulator (FactoryModules::standard());

    {
        SCOPED_TRACE ("a regular file");
        const juce::File file (sockets.path ("notes.txt"));
        ASSERT_TRUE (file.replaceWithText ("keep me"));
        EmulatorSocketServer server (emulator, file.getFullPathName());
        const auto started = server.start();
        EXPECT_TRUE (started.failed());
        // The error message names the case, so the test checks which refusal happened and not only
        // that start failed.
        EXPECT_TRUE (started.getErrorMessage().contains ("other than a socket")) << started.getErrorMessage();
        EXPECT_EQ (file.loadFileAsString(), "keep me");
    }
    {
        SCOPED_TRACE ("a folder");
        const juce::File folder (sockets.path ("folder"));
        ASSERT_TRUE (folder.createDirectory());
        EmulatorSocketServer server (emulator, folder.getFullPathName());
        EXPECT_TRUE (server.start().failed());
        EXPECT_TRUE (folder.isDirectory());
    }
    {
        SCOPED_TRACE ("a link to a stale socket");
        const auto target = sockets.path ("stale-target.sock");
        ASSERT_TRUE (leaveStaleSocket (target));
        const auto link = sockets.path ("link.sock");
        // Only by following the link would a replaceable stale socket be found; the server is
        // expected to refuse the link and touch neither it nor its target.
        ASSERT_EQ (::symlink (target.toRawUTF8(), link.toRawUTF8()), 0);
        EmulatorSocketServer server (emulator, link);
        EXPECT_TRUE (server.start().failed());
        EXPECT_TRUE (juce::File (link).isSymbolicLink());
        EXPECT_TRUE (isSocket (target));
        ::unlink (target.toRawUTF8()); // the folder's clean-up passes over socket files
    }
    {
        SCOPED_TRACE ("a socket someone listens on");
        const auto path = sockets.path ("live.sock");
        TestSocketPeer peer (path);
        ASSERT_TRUE (peer.isListening());
        EmulatorSocketServer server (emulator, path);
        const auto started = server.start();
        EXPECT_TRUE (started.failed());
        EXPECT_TRUE (started.getErrorMessage().contains ("another program listens")) << started.getErrorMessage();
        // Asked without connecting: the listener sees no connection, and still has its path.
        EXPECT_FALSE (peer.hasPendingConnection (0));
        // A successful connect and accept afterwards show that the peer still owns and listens on
        // the path, so the server neither unlinked it nor bound it.
        const int client = connectTo (path);
        EXPECT_GE (client, 0);
        EXPECT_GE (peer.accept (5000), 0);
        ::close (client);
        ::unlink (path.toRawUTF8());
    }
}

TEST (EmulatorSocketPath, ReplacesAStaleSocketAndRemovesOnlyItsOwn)
{
    TemporarySocketFolder sockets;
    ModuleEmulator emulator (FactoryModules::standard());
    const auto path = sockets.path ("kestal.sock");
    ASSERT_TRUE (leaveStaleSocket (path));

    {
        EmulatorSocketServer server (emulator, path);
        const auto started = server.start();
        ASSERT_TRUE (started.wasOk()) << started.getErrorMessage();
        const int client = connectTo (path);
        ASSERT_GE (client, 0);
        // The accept count can rise later than connect returns, so it is polled for up to five
        // seconds rather than read once.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        while (server.getNumConnectionsAccepted() == 0 && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (10);
        EXPECT_EQ (server.getNumConnectionsAccepted(), 1);
        ::close (client);

        // Stopped, it removes its socket file.
        server.stop();
        EXPECT_FALSE (juce::File (path).exists());
    }
    {
        EmulatorSocketServer server (emulator, path);
        ASSERT_TRUE (server.start().wasOk());
        // Someone replaced the socket file meanwhile: what stands there now is not the server's.
        ASSERT_EQ (::unlink (path.toRawUTF8()), 0);
        ASSERT_TRUE (juce::File (path).replaceWithText ("someone else's"));
        server.stop();
        EXPECT_EQ (juce::File (path).loadFileAsString(), "someone else's");
    }
}
