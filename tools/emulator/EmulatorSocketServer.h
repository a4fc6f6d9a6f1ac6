#pragma once

#include "tools/emulator/ModuleEmulator.h"

#include <sys/types.h>

// Serves a ModuleEmulator on a UNIX-domain stream socket, the far end of the editor's
// virtual MIDI cable: raw MIDI bytes both ways. One peer at a time; a new connection
// replaces the previous one.
class EmulatorSocketServer
{
public:
    EmulatorSocketServer (ModuleEmulator& emulator, const juce::String& socketPath);
    ~EmulatorSocketServer();

    // Binds and listens. A socket file nobody listens on is replaced; anything else at the
    // path (a file given by mistake, another emulator's live socket) is left alone and the
    // start fails, saying why.
    juce::Result start();
    void stop();

    bool isPeerConnected() const;
    int getNumConnectionsAccepted() const;

private:
    class Listener;

    // Nothing at the path, or a socket file nobody listens on, which is removed.
    juce::Result removeStaleSocket() const;
    void serve();
    void send (const juce::uint8* bytes, size_t size);
    void dropPeer();

    ModuleEmulator& emulator;
    const juce::String path;
    int listenFd = -1;
    // The socket file this server made, so that stop removes only that one.
    dev_t boundDevice = 0;
    ino_t boundInode = 0;
    int wakePipe[2] { -1, -1 };

    mutable std::mutex peerLock;
    int peerFd = -1; // guarded by peerLock
    int accepted = 0;

    std::unique_ptr<Listener> listener;
};
