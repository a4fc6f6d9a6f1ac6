#pragma once

#include "editor/link/ModuleLinkListener.h"
#include "editor/link/ProgressSink.h"
#include "editor/link/ReplyDispatcher.h"
#include "editor/midi/MidiPorts.h"

#include <juce_events/juce_events.h>
#include <mutex>

// The editor's link to the module: finds and opens the module's MIDI ports, holds the
// connection state and everything downloaded, runs the reply dispatcher on the MIDI input
// thread and the connection's state machine on the 50 ms tick.
//
// Threads. The MIDI input thread runs the dispatcher: it writes the state (atomics) and the
// data (behind the data's lock), sends chained requests and records what needs the user
// interface in a queue, which the message thread empties (an AsyncUpdater) before telling
// the listener. Everything else runs on the message thread.
// Locks, never nested: sendLock (held across one send), postedLock, and the data's lock. None is held while a port is
// opened, stopped or deleted, since the MIDI layer holds its own lock across each delivery
// and a delivery may take any of ours.
class ModuleLink : private MidiInputPortCallback,
                   private ReplyDispatcher::Outlet,
                   private juce::AsyncUpdater
{
public:
    static constexpr int downloadTimeoutTicks = 40;
    static constexpr int sensingTimeoutTicks = 100;
    static constexpr int resyncDelayMs = 1000;

    ModuleLink (MidiPorts& ports, ProgressSink& progress, ModuleLinkListener& listener);
    ~ModuleLink() override;

    // Opens the module's input and output and starts the download; reports "Connection
    // Error" when either is missing.
    void SyncStart();

    // Closes the ports and forgets everything downloaded.
    void ResetAll();

    // The state machine's part of the 50 ms tick: counts and acts on time-outs, completes
    // the download, carries out a requested resynchronisation. Returns whether the pages
    // are to be refreshed on this tick.
    bool tick();

    // Sends a request to the module while connected. Refused (false, nothing sent) when the
    // request could not be built, e.g. because a number it needs is still unknown (-1).
    bool sendRequest (const ModuleRequest::Frame& frame) override;

    // Starts reading the values of parameter indices first..last, replacing a running read.
    void startValueRead (int first, int last);

    LinkState& getState() noexcept          { return state; }
    ModuleData& getData() noexcept          { return data; }

private:
    void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) override;

    void reportStatus (const juce::String& text) override;
    void reportProgress (double progress) override;
    void postDialog (const LinkDialog& dialog) override;
    void postResync() override;
    void handleAsyncUpdate() override;

    void completeDownload();
    void resynchroniseNow();
    void closePorts();

    MidiPorts& ports;
    ModuleLinkListener& listener;

    LinkState state;
    ModuleData data;
    ReplyDispatcher dispatcher { state, data, *this };

    std::unique_ptr<MidiInputPort> deviceInput; // message thread only

    std::mutex sendLock;
    std::unique_ptr<MidiOutputPort> midiOutput; // guarded by sendLock

    ProgressSink& progressSink;                 // outlives the link; safe on any thread

    struct Posted
    {
        enum Kind { dialog, resync } kind;
        LinkDialog shown;
    };
    std::mutex postedLock;
    std::vector<Posted> posted;                 // guarded by postedLock

    JUCE_DECLARE_WEAK_REFERENCEABLE (ModuleLink)
    JUCE_DECLARE_NON_COPYABLE (ModuleLink)
};
