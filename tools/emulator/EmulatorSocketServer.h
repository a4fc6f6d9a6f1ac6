#pragma once

#include "tools/emulator/ModuleEmulator.h"

#include <atomic>
#include <sys/types.h>

// Serves a ModuleEmulator on a UNIX-domain stream socket, the far end of the editor's
// virtual MIDI cable: raw MIDI bytes both ways. One peer at a time; a new connection
// replaces the previous one. While the module is off its cable (restarting) the peer is
// let go and nothing listens at the path, as a USB device gone from the system.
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
    // Binds and listens at the path (the listener thread, or before it runs).
    juce::Result listen();
    void stopListening();
    void followCable();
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
    std::atomic<bool> cableWanted { true };
    bool onCable = true; // the listener thread's

    mutable std::mutex peerLock;
    int peerFd = -1; // guarded by peerLock
    int accepted = 0;

    std::unique_ptr<Listener> listener;
};
