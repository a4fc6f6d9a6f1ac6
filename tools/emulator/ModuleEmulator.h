#pragma once

#include "tools/emulator/EmulatedModule.h"
#include "tools/emulator/MidiStreamSplitter.h"
#include "tools/emulator/ReplyFault.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

// Plays the Kestal module: reads the editor's MIDI bytes, answers every request of the
// module's protocol from the module it holds, sends Active Sensing about every 300 ms,
// and records each message it received. Faults can be put on chosen replies, frames the
// module sends on its own can be sent at any time, and Active Sensing can be stopped.
// Replies leave on the emulator's own thread, through the output it is given.
class ModuleEmulator
{
public:
    using Output = std::function<void (const juce::uint8* bytes, size_t size)>;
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

    // Returns once no Active Sensing byte from before a stop can still leave.
    void setActiveSensing (bool shouldSend);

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
    void run();

    mutable std::mutex lock;
    std::condition_variable changed;

    EmulatedModule module;
    MidiStreamSplitter splitter;
    std::vector<FrameBytes> inbound;
    std::multimap<Clock::time_point, FrameBytes> outbound;
    std::vector<ActiveFault> faults;
    Output output;
    bool sending = false; // the worker is calling `output` outside the lock; it stays unchanged meanwhile
    bool sensing = true;
    Clock::time_point nextSensing;
    juce::uint32 corruptionSeed = 1;

    const double startMs;
    Transcript transcript;
    std::unique_ptr<juce::FileOutputStream> transcriptFile;

    bool exiting = false;
    std::unique_ptr<Worker> worker;
};
