/*
 * Emulates the module's side of the MIDI protocol on a worker thread. receiveBytes splits incoming
 * bytes, records each message in the transcript and queues it; the worker parses queued requests,
 * answers them from the EmulatedModule state, passes the answers through the configured faults and
 * schedules them by send time. On each pass the worker sends due frames and active sensing outside
 * the lock, and carries out restarts, reporting them through the cable callback. One mutex guards
 * all state, and one condition variable wakes both the worker and callers waiting for idle or for
 * transcript entries.
 */
#include "tools/emulator/ModuleEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"

namespace
{
    // The module's command bytes, as its side of the protocol sees them.
    enum Command
    {
        // Most requests are even, with their reply at the next odd value; selectDsp answers with
        // its own code and selectPreset with currentPreset.
        resyncRequest = 0x00, selectDsp = 0x02, selectPreset = 0x06, getGlobal = 0x10, globalValue = 0x11,
        setGlobal = 0x12, getCurrentPreset = 0x20, currentPreset = 0x21, getPresetName = 0x22, presetName = 0x23,
        getPresetDescription = 0x24, presetDescription = 0x25, storePreset = 0x26, storeResult = 0x27,
        initPreset = 0x28, initResult = 0x29, getSoundCount = 0x30, soundCount = 0x31, getSoundEntry = 0x32,
        soundEntry = 0x33, getCurrentSound = 0x34, currentSound = 0x35, selectSound = 0x36,
        getEngineParamRange = 0x40, engineParamRange = 0x41, getEffectParamRange = 0x42, effectParamRange = 0x43,
        getParamSpec = 0x44, paramSpec = 0x45, paramValue = 0x46, paramValueReport = 0x47, getParamCount = 0x48,
        paramCount = 0x49, setMidiMapCc = 0x52, systemCommand = 0x60, systemReply = 0x61
    };

    enum SubCommand
    {
        // Some names share a value: one names the sub-command the editor sends, the other the
        // reply sent under it, as firmwareUpdate and deviceMessage.
        firmwareUpdate = 0x01, deviceMessage = 0x01, exportBank = 0x03, listBankFiles = 0x04, importBank = 0x05,
        exportPreset = 0x06, listPresetFiles = 0x07, importPreset = 0x08, listExpansionFiles = 0x09,
        installExpansion = 0x0a, listInstalledExpansions = 0x0b, uninstallExpansion = 0x0c, expansionDone = 0x0c,
        getDeviceInfo = 0x0d, deviceInfo = 0x0d, operationResult = 0x0e
    };

    constexpr juce::uint8 activeSensing = 0xfe;
    // The first byte after the command in a system reply: list entries carry more or last,
    // operation results success or failure.
    constexpr int flagLastEntry = 0, flagMoreEntries = 1;
    constexpr int success = 1, failure = 0;

    // Layout of every system reply: command, flag, sub-command, selector, then the text.
    FrameBytes systemReplyFrame (int flag, int sub, int selector, const juce::String& text)
    {
        return ModuleFrameWriter (systemReply).byte (flag).byte (sub).byte (selector).text (text).finish();
    }

    FrameBytes operationResultFrame (bool ok, const juce::String& text)
    {
        return systemReplyFrame (ok ? success : failure, operationResult, 0, text);
    }

    FrameBytes expansionDoneFrame()
    {
        return systemReplyFrame (0, expansionDone, 0, {});
    }

    // A preset as the editor numbers it, from 000 to 127.
    juce::String presetNumber (int preset)
    {
        // For example 7 gives 007.
        return juce::String (preset).paddedLeft ('0', 3);
    }

    // For the transcript file: bytes 0xF0 0x7E become F0 7E, with the trailing space trimmed.
    juce::String hex (const FrameBytes& bytes)
    {
        juce::String text;
        for (auto b : bytes)
            text << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase() << ' ';
        return text.trimEnd();
    }

    // Linear congruential step over 32 bits, wrapping on overflow; only the top 16 bits are
    // returned, so results lie in 0..65535 and a given seed always yields the same sequence.
    juce::uint32 nextRandom (juce::uint32& state)
    {
        state = state * 1664525u + 1013904223u;
        return state >> 16;
    }
}

class ModuleEmulator::Worker final : public juce::Thread
{
public:
    // The worker holds only a reference, so the emulator must outlive it, which the destructor
    // ensures by waiting for it.
    explicit Worker (ModuleEmulator& e) : juce::Thread ("Module emulator"), emulator (e) {}
    void run() override { emulator.run(); }

private:
    ModuleEmulator& emulator;
};

// The worker starts here, so run may already be waiting on the lock when the constructor returns;
// startMs is the zero of transcript times.
ModuleEmulator::ModuleEmulator (EmulatedModule m)
    : module (std::move (m)), startMs (juce::Time::getMillisecondCounterHiRes())
{
    worker = std::make_unique<Worker> (*this);
    worker->startThread();
}

ModuleEmulator::~ModuleEmulator()
{
    {
        // exiting is set under the lock so run's wait predicate cannot miss it between checking
        // and sleeping.
        const std::lock_guard<std::mutex> l (lock);
        exiting = true;
    }
    changed.notify_all();
    // Woken above, it leaves once a send under way returns (a cable's send has its own
    // time-out): waited for however long a busy machine makes that, never killed.
    worker->signalThreadShouldExit();
    worker->waitForThreadToExit (-1);
}

void ModuleEmulator::setOutput (Output newOutput)
{
    {
        // Whoever replaces the output may free what the old one wrote to: let a send in
        // progress finish first.
        std::unique_lock<std::mutex> l (lock);
        // Called from the worker, this would wait on its own sending flag forever.
        jassert (juce::Thread::getCurrentThread() != worker.get());
        changed.wait (l, [this] { return ! sending; });
        output = std::move (newOutput);
        // Sensing starts again at once on the new output.
        nextSensing = Clock::now();
    }
    changed.notify_all();
}

void ModuleEmulator::receiveBytes (const void* bytes, size_t size)
{
    {
        const std::lock_guard<std::mutex> l (lock);
        // The splitter keeps partial messages between calls and is fed under the lock, so two
        // callers never share its state at once. Every whole message, real-time bytes and messages
        // the protocol ignores included, is timestamped from startMs, recorded, written and
        // flushed to the file as time and hex, and queued for the worker.
        splitter.feed (static_cast<const juce::uint8*> (bytes), size, [this] (const FrameBytes& message)
        {
            const double now = juce::Time::getMillisecondCounterHiRes() - startMs;
            transcript.push_back ({ now, message });
            if (transcriptFile != nullptr)
            {
                *transcriptFile << juce::String (now, 1) << ' ' << hex (message) << '\n';
                transcriptFile->flush();
            }
            inbound.push_back (message);
        });
    }
    // Wakes the worker and any waitForTranscript caller.
    changed.notify_all();
}

EmulatedModule ModuleEmulator::getModule() const
{
    const std::lock_guard<std::mutex> l (lock);
    // A copy taken under the lock, so it stays consistent while the worker edits the module.
    return module;
}

void ModuleEmulator::editModule (const std::function<void (EmulatedModule&)>& edit)
{
    const std::lock_guard<std::mutex> l (lock);
    // The edit runs holding the lock: it must not call back into this emulator, which would lock
    // the same mutex again, and the worker answers no requests meanwhile.
    edit (module);
}

void ModuleEmulator::addFault (const ReplyFault& fault)
{
    const std::lock_guard<std::mutex> l (lock);
    // Each fault starts having seen no matching request; applyFaults uses that count to pick which
    // requests it hits.
    faults.push_back ({ fault, 0 });
}

void ModuleEmulator::clearFaults()
{
    const std::lock_guard<std::mutex> l (lock);
    faults.clear();
}

void ModuleEmulator::setReplyLatency (int minMs, int maxMs)
{
    const std::lock_guard<std::mutex> l (lock);
    // A negative minimum becomes 0 and a maximum below the minimum is raised to it, so
    // setReplyLatency (5, 2) gives a fixed 5 ms; a maximum of 0 turns latency off in schedule.
    latencyMinMs = juce::jmax (0, minMs);
    latencyMaxMs = juce::jmax (latencyMinMs, maxMs);
}

bool ModuleEmulator::isIdle() const
{
    const std::lock_guard<std::mutex> l (lock);
    return idle();
}

bool ModuleEmulator::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> l (lock);
    // False when the time-out passes first; the worker notifies after every pass, so the predicate
    // is checked again.
    return changed.wait_for (l, std::chrono::milliseconds (timeoutMs), [this] { return idle(); });
}

int ModuleEmulator::getNumFramesSent() const
{
    const std::lock_guard<std::mutex> l (lock);
    // Counts only frames longer than one byte, so active sensing bytes are not included.
    return framesSent;
}

void ModuleEmulator::setActiveSensing (bool shouldSend)
{
    {
        // Once stopped, not even a byte already on its way leaves afterwards.
        std::unique_lock<std::mutex> l (lock);
        jassert (juce::Thread::getCurrentThread() != worker.get());
        changed.wait (l, [this] { return ! sending; });
        sensing = shouldSend;
        // Turning sensing on sends the first byte at once.
        nextSensing = Clock::now();
    }
    changed.notify_all();
}

void ModuleEmulator::setCable (Cable newCable)
{
    {
        std::unique_lock<std::mutex> l (lock);
        jassert (juce::Thread::getCurrentThread() != worker.get());
        changed.wait (l, [this] { return ! sending; });
        // Waiting for the send in progress keeps the worker from calling a cable while it is
        // replaced.
        cable = std::move (newCable);
    }
    changed.notify_all();
}

void ModuleEmulator::restart (int awayMs)
{
    {
        const std::lock_guard<std::mutex> l (lock);
        // Only marks when to leave; the worker goes off the cable on its next pass, and replies
        // scheduled until then are dropped.
        leaveCableAt (Clock::now(), awayMs);
    }
    changed.notify_all();
}

bool ModuleEmulator::isOnCable() const
{
    const std::lock_guard<std::mutex> l (lock);
    return onCable;
}

void ModuleEmulator::leaveCableAt (Clock::time_point when, int awayMs)
{
    // A module restarting is silent from now on.
    sensing = false;
    leaveAt = when;
    // The leave itself happens in moveAlongRestart once when is reached; a negative away time
    // counts as 0.
    restartAwayMs = juce::jmax (0, awayMs);
}

// All go through schedule, so they get reply latency and are dropped while off the cable or with a
// restart pending.
void ModuleEmulator::sendResyncRequest()                           { sendFrame (ModuleFrameWriter (resyncRequest).byte (0).finish()); }
void ModuleEmulator::sendDeviceMessage (const juce::String& text)  { sendFrame (systemReplyFrame (0, deviceMessage, 0, text)); }
void ModuleEmulator::sendOperationResult (bool ok, const juce::String& text) { sendFrame (operationResultFrame (ok, text)); }
void ModuleEmulator::sendExpansionDone()                           { sendFrame (expansionDoneFrame()); }

void ModuleEmulator::sendFrame (const FrameBytes& bytes)
{
    {
        const std::lock_guard<std::mutex> l (lock);
        schedule (0, bytes);
    }
    changed.notify_all();
}

ModuleEmulator::Transcript ModuleEmulator::getTranscript() const
{
    const std::lock_guard<std::mutex> l (lock);
    // A copy, so the caller can read it while messages keep arriving.
    return transcript;
}

void ModuleEmulator::clearTranscript()
{
    const std::lock_guard<std::mutex> l (lock);
    transcript.clear();
}

bool ModuleEmulator::waitForTranscript (const std::function<bool (const Transcript&)>& condition, int timeoutMs)
{
    std::unique_lock<std::mutex> l (lock);
    // The condition runs under the lock each time the emulator notifies, so it must not call into
    // the emulator.
    return changed.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return condition (transcript); });
}

bool ModuleEmulator::setTranscriptFile (const juce::File& file)
{
    // The file is opened before taking the lock, and one that fails to open leaves any earlier
    // file in place.
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;

    const std::lock_guard<std::mutex> l (lock);
    transcriptFile = std::move (stream);
    return true;
}

void ModuleEmulator::schedule (int delayMs, FrameBytes bytes)
{
    // Off its cable the module sends nothing, and a restart forgets what it would have sent.
    if (! onCable || leaveAt != Clock::time_point::max())
        return;

    auto at = Clock::now();
    if (latencyMaxMs > 0)
    {
        // The wire keeps the order: no frame overtakes one made before it.
        const auto spread = (juce::uint32) (latencyMaxMs - latencyMinMs + 1);
        // Example: min 10, max 20 gives spread 11 and a latency of 10 to 20 ms, never earlier than
        // the last latent frame. delayMs is added after lastLatentTime is recorded, so a
        // deliberately delayed reply does not hold back later frames.
        at = std::max (at + std::chrono::milliseconds (latencyMinMs + (int) (nextRandom (latencySeed) % spread)),
                       lastLatentTime);
        lastLatentTime = at;
    }
    // outbound is keyed by send time; run takes frames from its front.
    outbound.emplace (at + std::chrono::milliseconds (delayMs), std::move (bytes));
}

// Holds the lock except while sending, so each batch of requests is handled and its replies
// scheduled in one piece.
void ModuleEmulator::run()
{
    std::unique_lock<std::mutex> l (lock);

    while (! exiting)
    {
        // The earliest of leaving, coming back, the first outbound frame and the next sensing
        // byte; max means nothing is timed and the wait has no limit.
        auto wakeAt = std::min (leaveAt, backAt);
        if (! outbound.empty())
            wakeAt = std::min (wakeAt, outbound.begin()->first);
        if (sensing && output)
            wakeAt = std::min (wakeAt, nextSensing);

        // A frame scheduled, an output attached, sensing switched on or a restart asked for
        // while waiting may be due before the time computed above.
        const auto ready = [&]
        {
            return exiting || ! inbound.empty() || Clock::now() >= wakeAt
                || (! outbound.empty() && outbound.begin()->first < wakeAt)
                || (sensing && output && nextSensing < wakeAt)
                || leaveAt < wakeAt;
        };
        if (wakeAt == Clock::time_point::max())
            changed.wait (l, ready);
        else
            changed.wait_until (l, wakeAt, ready);
        if (exiting)
            break;

        // Taken as a batch; clear leaves the moved-from vector in a known empty state.
        // receiveBytes blocks until the worker releases the lock.
        auto messages = std::move (inbound);
        inbound.clear();
        for (const auto& message : messages)
            handleMessage (message);

        const auto now = Clock::now();
        // false when the module has just left, true when it has just come back, empty otherwise.
        const auto cableChange = moveAlongRestart (now);

        // Everything due now leaves in order, outside the lock.
        std::vector<FrameBytes> due;
        while (! outbound.empty() && outbound.begin()->first <= now)
        {
            due.push_back (std::move (outbound.begin()->second));
            outbound.erase (outbound.begin());
        }
        // The sensing byte follows the due frames and the next one is timed from now, so a late
        // pass sends only one.
        if (sensing && output && now >= nextSensing)
        {
            due.push_back ({ activeSensing });
            nextSensing = now + std::chrono::milliseconds (activeSensingIntervalMs);
        }
        // Without an output or off the cable, due frames are discarded, not kept for later.
        if (! output || ! onCable)
            due.clear();

        // Nothing to send and no cable change to report.
        if (due.empty() && ! (cableChange.has_value() && cable))
        {
            changed.notify_all(); // whoever waits for idle looks again
            continue;
        }

        // Counted when handed over, before the output call.
        for (const auto& bytes : due)
            framesSent += bytes.size() > 1 ? 1 : 0;

        // sending lets setOutput, setActiveSensing and setCable wait until the callbacks below
        // have returned.
        sending = true;
        l.unlock();
        // A cable change is reported before the frames of the same pass; when leaving, due is
        // always empty because onCable is false.
        if (cableChange.has_value() && cable)
            cable (*cableChange);
        for (const auto& bytes : due)
            output (bytes.data(), bytes.size());
        l.lock();
        sending = false;
        changed.notify_all();
    }
}

// Makes at most one transition per call, leaving checked first: leaving clears outbound and
// silences sensing, and the return value feeds the cable callback. With an away time of 0, backAt
// is already due, so the next pass brings the module back. Coming back turns sensing on even if it
// was off before.
std::optional<bool> ModuleEmulator::moveAlongRestart (Clock::time_point now)
{
    if (now >= leaveAt)
    {
        leaveAt = Clock::time_point::max();
        onCable = false;
        sensing = false;
        outbound.clear();
        backAt = now + std::chrono::milliseconds (restartAwayMs);
        return false;
    }

    if (now >= backAt)
    {
        backAt = Clock::time_point::max();
        onCable = true;
        sensing = true;
        nextSensing = now;
        return true;
    }

    return std::nullopt;
}

void ModuleEmulator::handleMessage (const FrameBytes& message)
{
    ReceivedRequest request;
    if (! ReceivedRequest::parse (message, request))
        return; // not for the module's protocol: thru notes, All Notes Off

    // The replies to one request are faulted together, then scheduled in order with their own
    // delays.
    auto replies = answer (request.command, request);
    applyFaults (request, replies);
    for (auto& reply : replies)
        schedule (reply.delayMs, std::move (reply.bytes));
}

// dsp is the active DSP when the request arrives; an empty result means the module stays silent,
// which every rejected request gets.
std::vector<ModuleEmulator::Reply> ModuleEmulator::answer (int command, const ReceivedRequest& r)
{
    auto& m = module;
    const int dsp = m.activeDsp;
    const auto reply = [] (FrameBytes bytes) { return std::vector<Reply> { { 0, std::move (bytes) } }; };
    const auto isPreset = [&] (int p) { return p >= 0 && p < (int) m.presets.size(); };
    const auto isParameter = [&] (int i) { return i >= 0 && i < (int) m.parameters.size(); };

    switch (command)
    {
        case selectDsp:
        {
            const int d = r.byteAt (0);
            // An out-of-range DSP is ignored without a reply.
            if (d < 0 || d >= EmulatedModule::numDsps)
                return {};
            m.activeDsp = d;
            return reply (ModuleFrameWriter (selectDsp).byte (d).byte (0).finish());
        }

        case selectPreset:
        {
            const int d = r.byteAt (0), p = r.byteAt (1);
            if (d < 0 || d >= EmulatedModule::numDsps || ! isPreset (p))
                return {};
            // The preset's stored sound becomes that DSP's current sound.
            m.currentPreset[(size_t) d] = p;
            m.currentSound[(size_t) d] = m.presets[(size_t) p].sound;
            // The module reports a change of what the active DSP plays, as it does for its
            // own front panel.
            if (d != dsp)
                return {};
            return reply (ModuleFrameWriter (currentPreset).byte (p).byte (0).finish());
        }

        case getGlobal:
        {
            const int type = r.byteAt (0);
            if (type < 0 || type >= EmulatedModule::numGlobals)
                return {};
            return reply (ModuleFrameWriter (globalValue).byte (type).byte (m.globals[(size_t) type]).finish());
        }

        case setGlobal:
        {
            const int type = r.byteAt (0), value = r.byteAt (1);
            // Stored without a reply; an invalid type or negative value changes nothing.
            if (type >= 0 && type < EmulatedModule::numGlobals && value >= 0)
                m.globals[(size_t) type] = value;
            return {};
        }

        case getCurrentPreset:
            return reply (ModuleFrameWriter (currentPreset).byte (m.currentPreset[(size_t) dsp]).byte (0).finish());

        case getPresetName:
        case getPresetDescription:
        {
            const int p = r.byteAt (0);
            if (! isPreset (p))
                return {};
            const auto& preset = m.presets[(size_t) p];
            const bool name = command == getPresetName;
            return reply (ModuleFrameWriter (name ? presetName : presetDescription)
                              .byte (p).wideTextWithCount (name ? preset.name : preset.description).finish());
        }

        case storePreset:
        {
            const int p = r.byteAt (0);
            int afterName = -1, afterDescription = -1;
            // textAt reports through its out parameter where the next field starts; the
            // description is read only when the name gave a positive offset, and afterDescription
            // stays -1 when it is not read, so the store is then rejected.
            const auto name = r.textAt (1, afterName);
            const auto description = afterName > 0 ? r.textAt (afterName, afterDescription) : juce::String();
            if (! isPreset (p) || afterDescription < 0)
                return {};
            m.presets[(size_t) p].name = name;
            m.presets[(size_t) p].description = description;
            // The sound stored is the active DSP's current sound, not that of the DSP the preset
            // was selected on.
            m.presets[(size_t) p].sound = m.currentSound[(size_t) dsp];
            return reply (ModuleFrameWriter (storeResult).byte (0).text ("Preset " + presetNumber (p) + " stored.").finish());
        }

        case initPreset:
        {
            const int p = r.byteAt (0);
            if (! isPreset (p))
                return {};
            // Only name and description are reset; the preset keeps its sound.
            m.presets[(size_t) p].name = "Init";
            m.presets[(size_t) p].description = {};
            return reply (ModuleFrameWriter (initResult).byte (0).text ("Preset " + presetNumber (p) + " initialized.").finish());
        }

        case getSoundCount:
            if (m.sounds.empty())
                return {};
            // Replies with the highest position, count minus one: 200 sounds give 199; with no
            // sounds there is no reply.
            return reply (ModuleFrameWriter (soundCount).byte (0).number14 ((int) m.sounds.size() - 1).finish());

        case getSoundEntry:
        {
            const int position = r.number14At (0);
            if (position < 0 || position >= (int) m.sounds.size())
                return {};
            const auto& s = m.sounds[(size_t) position];
            return reply (ModuleFrameWriter (soundEntry).byte (0).byte (s.engine).byte (0).number14 (s.number)
                              .byte (0).text (s.name).finish());
        }

        case getCurrentSound:
            // currentSound holds positions in sounds, not sound numbers.
            return reply (ModuleFrameWriter (currentSound).byte (0).number14 (m.currentSound[(size_t) dsp]).finish());

        case selectSound:
        {
            // The request names a sound number; the DSP stores its position and the reply reports
            // that position.
            const int position = m.findSoundByNumber (r.number14At (0));
            if (position < 0)
                return {};
            m.currentSound[(size_t) dsp] = position;
            return reply (ModuleFrameWriter (currentSound).byte (0).number14 (position).finish());
        }

        case getEngineParamRange:
        {
            const int position = r.number14At (0);
            if (position < 0 || position >= (int) m.sounds.size())
                return {};
            // The engine is clamped, so an out-of-range engine reads the first or last range; an
            // empty range with first > last is sent as it is.
            const auto engine = juce::jlimit (0, EmulatedModule::numEngines - 1, m.sounds[(size_t) position].engine);
            const auto range = m.engineRanges[(size_t) engine];
            return reply (ModuleFrameWriter (engineParamRange).byte (0).number14 (range.first).number14 (range.last).finish());
        }

        case getEffectParamRange:
            return reply (ModuleFrameWriter (effectParamRange).byte (0).number14 (m.effectRange.first)
                              .number14 (m.effectRange.last).finish());

        case getParamSpec:
        {
            const int position = r.number14At (0);
            if (! isParameter (position))
                return {};
            const auto& p = m.parameters[(size_t) position];
            return reply (ModuleFrameWriter (paramSpec).byte (0).number14 (position).byte (0)
                              .text (p.group).text (p.id).text (p.name)
                              .byte (p.maxValue).byte (p.value).byte (p.cc)
                              .text (p.displayText()).finish());
        }

        case paramValue:
        {
            // Layout: op at 0, index in two bytes from 1, value at 4; a negative value byte
            // rejects even a query.
            const int op = r.byteAt (0), index = r.number14At (1), value = r.byteAt (4);
            if (! isParameter (index) || value < 0)
                return {};
            auto& p = m.parameters[(size_t) index];
            // op 0 reports the value; 1 and 2 set it, clamped to 0..maxValue, without a reply; any
            // other op does nothing.
            if (op == 0)
                return reply (ModuleFrameWriter (paramValueReport).byte (p.value).number14 (index).byte (0)
                                  .text (p.displayText()).finish());
            if (op == 1 || op == 2)
                p.value = juce::jlimit (0, p.maxValue, value);
            return {};
        }

        case getParamCount:
            if (m.parameters.empty())
                return {};
            // Like the sound count, the highest index rather than the count.
            return reply (ModuleFrameWriter (paramCount).byte (0).number14 ((int) m.parameters.size() - 1).finish());

        case setMidiMapCc:
        {
            // cc comes first, then the slot in two bytes.
            const int cc = r.byteAt (0), slot = r.number14At (1);
            if (cc >= 0 && isParameter (slot))
                m.parameters[(size_t) slot].cc = cc;
            return {};
        }

        case systemCommand:
            return answerSystemCommand (r);

        default:
            return {};
    }
}

// Byte 0 is the sub-command, byte 1 the selector such as a preset or info item, and texts start at
// byte 2.
std::vector<ModuleEmulator::Reply> ModuleEmulator::answerSystemCommand (const ReceivedRequest& r)
{
    auto& m = module;
    const auto reply = [] (FrameBytes bytes, int delayMs = 0) { return std::vector<Reply> { { delayMs, std::move (bytes) } }; };

    const auto listFiles = [] (const juce::StringArray& files, int entry) {
        // An empty list answers with a failed operation result; otherwise one entry per file, only
        // the last flagged as last.
        std::vector<Reply> replies;
        if (files.isEmpty())
            replies.push_back ({ 0, operationResultFrame (false, "No files found on the USB drive.") });
        for (int i = 0; i < files.size(); ++i)
            replies.push_back ({ 0, systemReplyFrame (i == files.size() - 1 ? flagLastEntry : flagMoreEntries, entry, 0, files[i]) });
        return replies;
    };

    // The file name after the selector byte; empty when the frame does not end it with 00.
    const auto fileName = [&r] (bool& complete) {
        int next = -1;
        const auto name = r.textAt (2, next);
        complete = next > 0;
        return name;
    };

    bool complete = false;
    switch (r.byteAt (0))
    {
        case firmwareUpdate:
            // With restarts enabled there is no reply: the module leaves after the update time and
            // stays away for the restart time, and schedule drops everything meanwhile. Otherwise
            // success arrives after the update time.
            if (m.firmwareUpdateRestarts)
            {
                leaveCableAt (Clock::now() + std::chrono::milliseconds (m.firmwareUpdateTimeMs), m.restartTimeMs);
                return {};
            }
            return reply (operationResultFrame (true, "Firmware updated.<br>Please restart your Kestal."), m.firmwareUpdateTimeMs);

        case exportBank:
            return reply (operationResultFrame (true, "Preset bank exported to the USB drive."));

        case listBankFiles:      return listFiles (m.bankFiles, listBankFiles);
        case listPresetFiles:    return listFiles (m.presetFiles, listPresetFiles);
        case listExpansionFiles: return listFiles (m.expansionFiles, listExpansionFiles);
        case listInstalledExpansions: return listFiles (m.installedExpansions, listInstalledExpansions);

        case importBank:
        {
            const auto name = fileName (complete);
            if (complete && m.bankFiles.contains (name))
                return reply (operationResultFrame (true, "Bank " + name + " imported."));
            return reply (operationResultFrame (false, "Bank file not found:<br>" + name));
        }

        case exportPreset:
        {
            const int p = r.byteAt (1);
            if (p < 0 || p >= (int) m.presets.size())
                return reply (operationResultFrame (false, "No such preset."));
            return reply (operationResultFrame (true, "Preset " + presetNumber (p) + " exported to the USB drive."));
        }

        case importPreset:
        {
            const int p = r.byteAt (1);
            const auto name = fileName (complete);
            if (! complete || p < 0 || p >= (int) m.presets.size() || ! m.presetFiles.contains (name))
                return reply (operationResultFrame (false, "Preset file not found:<br>" + name));
            // The preset takes the file name up to its last dot.
            m.presets[(size_t) p].name = name.upToLastOccurrenceOf (".", false, false);
            return reply (operationResultFrame (true, "Preset " + name + " imported."));
        }

        case installExpansion:
        {
            const auto name = fileName (complete);
            const int index = m.expansionFiles.indexOf (name);
            if (! complete || index < 0)
                return reply (operationResultFrame (false, "Expansion file not found:<br>" + name));
            // The installed entry is the file name with .2ex replaced by .log, added once; the
            // reply waits expansionTimeMs.
            m.installedExpansions.addIfNotAlreadyThere (name.upToLastOccurrenceOf (".2ex", false, false) + ".log");
            return reply (expansionDoneFrame(), m.expansionTimeMs);
        }

        case uninstallExpansion:
        {
            const auto name = fileName (complete);
            // Uninstall expects the installed entry's name, as listInstalledExpansions reports it.
            const int index = m.installedExpansions.indexOf (name);
            if (! complete || index < 0)
                return reply (operationResultFrame (false, "Expansion not installed:<br>" + name));
            m.installedExpansions.remove (index);
            return reply (expansionDoneFrame(), m.expansionTimeMs);
        }

        case getDeviceInfo:
        {
            const int item = r.byteAt (1);
            if (item < 0 || item >= EmulatedModule::numDeviceInfoItems)
                return {};
            // The item goes back as the selector.
            return reply (systemReplyFrame (0, deviceInfo, item, m.deviceInfo[(size_t) item]));
        }

        default:
            return {};
    }
}

void ModuleEmulator::applyFaults (const ReceivedRequest& request, std::vector<Reply>& replies)
{
    // Faults apply in the order added, each to every reply of the request, so later faults see the
    // changes of earlier ones.
    for (auto& active : faults)
    {
        const auto& fault = active.fault;
        // A negative command or selector matches any; the selector is compared with the request's
        // first data byte.
        if ((fault.command >= 0 && fault.command != request.command)
            || (fault.selector >= 0 && fault.selector != request.byteAt (0)))
            continue;

        // seen counts every matching request, inside the window or not. Example: skip 2, count 1
        // affects only the third match; a negative count keeps the fault on for every match after
        // the skipped ones.
        const int order = active.seen++;
        if (order < fault.skip || (fault.count >= 0 && order >= fault.skip + fault.count))
            continue;

        for (auto& reply : replies)
        {
            auto& bytes = reply.bytes;
            switch (fault.kind)
            {
                case ReplyFault::Kind::Drop:
                    // Emptied replies are removed at the end.
                    bytes.clear();
                    break;

                case ReplyFault::Kind::Delay:
                    reply.delayMs += fault.delayMs;
                    break;

                case ReplyFault::Kind::Truncate:
                    // Only frames longer than keepBytes are cut; at least the first byte stays and
                    // F7 closes the frame, so 10 bytes with keepBytes 4 become those 4 plus F7.
                    if (! bytes.empty() && fault.keepBytes < (int) bytes.size())
                    {
                        bytes.resize ((size_t) juce::jmax (1, fault.keepBytes));
                        bytes.push_back (0xf7);
                    }
                    break;

                case ReplyFault::Kind::Corrupt:
                {
                    constexpr size_t firstDataByte = 5;
                    // Bytes from index 5 up to the one before the last are replaced, so the final
                    // byte stays; masking to 7 bits keeps them data bytes. Its own seed leaves the
                    // latency sequence unchanged.
                    for (size_t i = firstDataByte; i + 1 < bytes.size(); ++i)
                        bytes[i] = (juce::uint8) (nextRandom (corruptionSeed) & 0x7f);
                    break;
                }
            }
        }
    }

    // Dropped replies are removed so no empty frame is scheduled.
    replies.erase (std::remove_if (replies.begin(), replies.end(), [] (const Reply& r) { return r.bytes.empty(); }),
                   replies.end());
}
