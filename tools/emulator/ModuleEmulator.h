#pragma once

#include "tools/emulator/EmulatedModule.h"
#include "tools/emulator/MidiStreamSplitter.h"
#include "tools/emulator/ReplyFault.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// Plays the Kestal module: reads the editor's MIDI bytes, answers every request of the
// module's protocol from the module it holds, sends Active Sensing about every 300 ms,
// and records each message it received. Faults can be put on chosen replies, frames the
// module sends on its own can be sent at any time, Active Sensing can be stopped, the
// module can restart (leaving its cable for a while), and every frame can be given a reply
// latency, as over USB or Bluetooth.
// Replies leave on the emulator's own thread, through the output it is given.
class ModuleEmulator
{
public:
    using Output = std::function<void (const juce::uint8* bytes, size_t size)>;
    // What carries the module to the editor, told when the module leaves its cable (false)
    // and when it is back (true), as a USB device is unplugged and plugged in again.
    using Cable = std::function<void (bool onCable)>;
    using Clock = std::chrono::steady_clock;

    static constexpr int activeSensingIntervalMs = 300;

    explicit ModuleEmulator (EmulatedModule module);
    ~ModuleEmulator();

    // Where the module's bytes go; none = nothing is connected (no Active Sensing either).
    // Returns once no byte goes to the previous output any more.
    void setOutput (Output output);

    // Bytes from the editor, in chunks of any size, from any thread.
    void receiveBytes (const void* bytes, size_t size);

    EmulatedModule getModule() const;
    void editModule (const std::function<void (EmulatedModule&)>& edit);

    void addFault (const ReplyFault& fault);
    void clearFaults();

    // Every frame the module sends from now on leaves between minMs and maxMs after it was
    // made, drawn at random but in the order made, as on one wire. 0, 0: at once.
    void setReplyLatency (int minMs, int maxMs);

    // Idle: every message received has been answered and nothing waits to leave (Active
    // Sensing apart). A test that also knows its own side is quiet then knows the exchange is.
    bool isIdle() const;
    bool waitUntilIdle (int timeoutMs);

    // Frames sent to the output so far (Active Sensing not counted).
    int getNumFramesSent() const;

    // Returns once no Active Sensing byte from before a stop can still leave.
    void setActiveSensing (bool shouldSend);

    // Told on the emulator's thread; it must not wait for the emulator. Returns once the
    // previous one is no longer being told anything.
    void setCable (Cable cable);
    // Restarts without a word: Active Sensing stops, the module leaves its cable at once,
    // and what it had yet to send is lost; it is back awayMs later, sending Active Sensing.
    void restart (int awayMs);
    bool isOnCable() const;

    // Frames the module sends on its own.
    void sendResyncRequest();
    void sendDeviceMessage (const juce::String& text);
    void sendOperationResult (bool success, const juce::String& text);
    void sendExpansionDone();
    void sendFrame (const FrameBytes& bytes);

    struct ReceivedMessage
    {
        double timeMs = 0; // since the emulator started
        FrameBytes bytes;
    };
    using Transcript = std::vector<ReceivedMessage>;

    Transcript getTranscript() const;
    void clearTranscript();

    // Waits until the transcript satisfies the condition; false on time-out.
    bool waitForTranscript (const std::function<bool (const Transcript&)>& condition, int timeoutMs);

    // Also writes each received message to a file, one line each: time in ms and the bytes in hex.
    bool setTranscriptFile (const juce::File& file);

private:
    class Worker;
    struct Reply
    {
        int delayMs = 0;
        FrameBytes bytes;
    };
    struct ActiveFault
    {
        ReplyFault fault;
        int seen = 0;
    };

    void handleMessage (const FrameBytes& message);
    std::vector<Reply> answer (int command, const ReceivedRequest& request);
    std::vector<Reply> answerSystemCommand (const ReceivedRequest& request);
    void applyFaults (const ReceivedRequest& request, std::vector<Reply>& replies);
    void schedule (int delayMs, FrameBytes bytes);
    void leaveCableAt (Clock::time_point when, int awayMs);
    // Leaves the cable or comes back when that is due; what changed for the cable, if anything.
    std::optional<bool> moveAlongRestart (Clock::time_point now);
    bool idle() const { return inbound.empty() && outbound.empty() && ! sending; }
    void run();

    mutable std::mutex lock;
    std::condition_variable changed;

    EmulatedModule module;
    MidiStreamSplitter splitter;
    std::vector<FrameBytes> inbound;
    std::multimap<Clock::time_point, FrameBytes> outbound;
    std::vector<ActiveFault> faults;
    Output output;
    Cable cable;
    bool sending = false; // the worker is calling `output` or `cable` outside the lock; both stay unchanged meanwhile
    bool onCable = true;
    Clock::time_point leaveAt = Clock::time_point::max();
    Clock::time_point backAt = Clock::time_point::max();
    int restartAwayMs = 0;
    bool sensing = true;
    Clock::time_point nextSensing;
    juce::uint32 corruptionSeed = 1;
    int latencyMinMs = 0, latencyMaxMs = 0;
    juce::uint32 latencySeed = 1;
    Clock::time_point lastLatentTime;
    int framesSent = 0;

    const double startMs;
    Transcript transcript;
    std::unique_ptr<juce::FileOutputStream> transcriptFile;

    bool exiting = false;
    std::unique_ptr<Worker> worker;
};
