#pragma once

#include "tools/emulator/ModuleEmulator.h"

// Serves a ModuleEmulator on a UNIX-domain stream socket, the far end of the editor's
// virtual MIDI cable: raw MIDI bytes both ways. One peer at a time; a new connection
// replaces the previous one.
class EmulatorSocketServer
{
public:
    EmulatorSocketServer (ModuleEmulator& emulator, const juce::String& socketPath);
    ~EmulatorSocketServer();

    // Binds and listens (a stale socket file at the path is replaced); false on failure.
    bool start();
    void stop();

    bool isPeerConnected() const;
    int getNumConnectionsAccepted() const;

private:
    class Listener;

    void serve();
    void send (const juce::uint8* bytes, size_t size);
    void dropPeer();

    ModuleEmulator& emulator;
    const juce::String path;
    int listenFd = -1;
    int wakePipe[2] { -1, -1 };

    mutable std::mutex peerLock;
    int peerFd = -1; // guarded by peerLock
    int accepted = 0;

    std::unique_ptr<Listener> listener;
};
