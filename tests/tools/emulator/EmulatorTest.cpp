/*
 * Exercises ModuleEmulator through in-process loopback MIDI. The fixture adds one loopback device,
 * attaches the emulator to the device's far side, and on the editor side opens an output and a
 * started input that feeds a Collector. Requests are built with ModuleRequest and replies decoded
 * with ModuleReply, so every check runs the emulator against the editor's own protocol code. The
 * tests cover the factory module's layout, the full download, selections and edits, USB-drive
 * operations, injected reply faults, unasked frames, Active Sensing, the transcript and idleness.
 * Waits for replies go through the collector's condition variable; checks that depend on time
 * passing sleep or poll against a deadline.
 */
#include "tests/tools/emulator/DownloadDriver.h"
#include "tests/support/EmulatorOnLoopback.h"
#include "tests/support/Hex.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>
#include <mutex>

namespace
{
    // The default limit for every wait. A passing test returns as soon as its condition holds, so
    // only a failing one waits the whole time.
    constexpr int waitMs = 10000;
    // The one-byte MIDI Active Sensing status. The emulator sends it periodically, so it is
    // counted apart to keep it out of the frames that answer requests.
    constexpr juce::uint8 activeSensing = 0xfe;

    // Keeps what the module sends, Active Sensing apart.
    struct Collector : MidiInputPortCallback
    {
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
        {
            {
                const std::lock_guard<std::mutex> l (lock);
                if (message.getRawDataSize() == 1 && message.getRawData()[0] == activeSensing)
                    ++sensing;
                else
                    frames.push_back (message);
            }
            // Notifying after the lock is released lets a woken waiter take the lock at once
            // instead of blocking on it again.
            arrived.notify_all();
        }

        // Returns every frame collected so far, even when fewer than count arrived in time, so
        // callers check the size themselves; a count of 0 with a timeout of 0 takes a snapshot
        // without waiting.
        std::vector<juce::MidiMessage> waitForFrames (size_t count, int timeoutMs = waitMs)
        {
            std::unique_lock<std::mutex> l (lock);
            arrived.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return frames.size() >= count; });
            return frames;
        }

        void clear()
        {
            const std::lock_guard<std::mutex> l (lock);
            frames.clear();
            sensing = 0;
        }

        // The Active Sensing count once it reaches `count`, or what it is when the time is up.
        int waitForSensing (int count, int timeoutMs = waitMs)
        {
            std::unique_lock<std::mutex> l (lock);
            arrived.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return sensing >= count; });
            return sensing;
        }

        int sensingCount()
        {
            const std::lock_guard<std::mutex> l (lock);
            return sensing;
        }

        std::mutex lock;
        std::condition_variable arrived;
        std::vector<juce::MidiMessage> frames;
        int sensing = 0;
    };

    // Empty when the editor's frame check rejects the message, or when the frame is not a Reply of
    // that type.
    template <typename Reply>
    std::optional<Reply> decodeAs (const juce::MidiMessage& message)
    {
        if (auto frame = ModuleFrame::accept (message))
            return Reply::decode (*frame);
        return std::nullopt;
    }

    // The declaration order matters: ports must exist before addDevice, and the device before the
    // attachment. Members are destroyed in reverse, so the input and output close first, while the
    // collector and emulator they reach still exist.
    struct EmulatedModuleLink : ::testing::Test
    {
        LoopbackMidiPorts ports;
        LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL");
        ModuleEmulator emulator { FactoryModules::standard() };
        EmulatorOnLoopback attachment { device, emulator };
        Collector collector;
        std::unique_ptr<MidiInputPort> input;
        std::unique_ptr<MidiOutputPort> output;

        void SetUp() override
        {
            input = ports.openInput (device.getDeviceInfo().identifier, &collector);
            output = ports.openOutput (device.getDeviceInfo().identifier);
            ASSERT_NE (input, nullptr);
            ASSERT_NE (output, nullptr);
            // The input is started only after both opens succeeded; before start, deliveries do
            // not reach the collector.
            input->start();
        }

        // Sends one request and returns the frames that answer it.
        std::vector<juce::MidiMessage> exchange (const ModuleRequest::Frame& request, size_t expectedFrames = 1, int timeoutMs = waitMs)
        {
            EXPECT_TRUE (request.has_value());
            // Waiting for earlier deliveries before clearing keeps a late frame from a previous
            // request from being taken as this request's answer.
            EXPECT_TRUE (ports.waitUntilDelivered (waitMs));
            collector.clear();
            if (request)
                output->sendMessageNow (*request);
            return collector.waitForFrames (expectedFrames, timeoutMs);
        }

        // Sends one request the module is expected to leave unanswered and returns what came
        // once it has handled the request and sent everything it had to send.
        std::vector<juce::MidiMessage> exchangeUnanswered (const ModuleRequest::Frame& request)
        {
            const auto received = emulator.getTranscript().size();
            const auto frames = exchange (request, 0);
            EXPECT_TRUE (emulator.waitForTranscript ([received] (const auto& t) { return t.size() > received; }, waitMs));
            EXPECT_TRUE (emulator.waitUntilIdle (waitMs));
            EXPECT_TRUE (ports.waitUntilDelivered (waitMs));
            return collector.waitForFrames (0, 0);
        }

        template <typename Reply>
        std::optional<Reply> ask (const ModuleRequest::Frame& request)
        {
            const auto frames = exchange (request);
            if (frames.size() != 1)
                return std::nullopt;
            // More or fewer than exactly one frame gives an empty result, as does a frame of
            // another type, so callers see a missing or extra reply as a failed decode.
            return decodeAs<Reply> (frames[0]);
        }

        // Sends without waiting for or clearing anything; used for commands whose effect a later
        // ask reads back.
        void send (const ModuleRequest::Frame& request)
        {
            ASSERT_TRUE (request.has_value());
            output->sendMessageNow (*request);
        }
    };
}

TEST_F (EmulatedModuleLink, TheStandardModuleFollowsTheFactoryMidiMap)
{
    const auto module = emulator.getModule();
    ASSERT_EQ (module.presets.size(), 128u);
    ASSERT_EQ (module.parameters.size(), 428u);
    EXPECT_EQ (module.sounds.size(), 200u);

    const struct { int slot; const char* id; int cc; } factory[] = {
        { 0, "veq_vol", 7 }, { 1, "veq_pan", 0 }, { 39, "rot_sf", 1 }, { 85, "rev_ls", 0 }, { 86, "qt9_p00", 12 },
        { 114, "qt9_p28", 0 }, { 115, "qt9_p59", 0 }, { 147, "qt9_p58", 0 }, { 230, "orx_p11", 12 },
        { 303, "orx_g00", 0 }, { 343, "brs_p07", 0 }, { 373, "vas_p23", 21 }, { 427, "smr_p09", 0 },
    };
    for (const auto& f : factory)
    {
        EXPECT_EQ (module.parameters[(size_t) f.slot].id, f.id) << f.slot;
        EXPECT_EQ (module.parameters[(size_t) f.slot].cc, f.cc) << f.slot;
    }

    // A cc of 0 counts as unassigned here, so 106 of the 428 parameters carry a controller.
    int assigned = 0;
    std::set<juce::String> ids;
    for (const auto& p : module.parameters)
    {
        assigned += p.cc != 0 ? 1 : 0;
        ids.insert (p.id);
        // Each group is seven characters long and shares its first four with the id of its
        // parameters.
        EXPECT_EQ (p.group.substring (0, 4), p.id.substring (0, 4)) << p.id;
        EXPECT_EQ (p.group.length(), 7) << p.id;
        // isPositiveAndNotGreaterThan allows 0 and maxValue itself, so the value's range is
        // inclusive at both ends.
        EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (p.value, p.maxValue)) << p.id;
    }
    EXPECT_EQ (assigned, 106);
    EXPECT_EQ (ids.size(), 428u);

    // The effects, then each engine's parameters in one range; every engine has sounds.
    EXPECT_EQ (module.effectRange.first, 0);
    EXPECT_EQ (module.effectRange.last, 85);
    // The ranges must be contiguous: the effects take 0 to 85, engine 0 starts at 86, each engine
    // starts right after the last one ends, and the final one ends at 427, leaving next at 428.
    int next = 86;
    for (int engine = 0; engine < EmulatedModule::numEngines; ++engine)
    {
        const auto range = module.engineRanges[(size_t) engine];
        EXPECT_EQ (range.first, next) << engine;
        next = range.last + 1;
        EXPECT_TRUE (std::any_of (module.sounds.begin(), module.sounds.end(), [&] (auto& s) { return s.engine == engine; })) << engine;
    }
    EXPECT_EQ (next, 428);
}

TEST_F (EmulatedModuleLink, TheEditorsDownloadGathersExactlyWhatTheModuleHolds)
{
    for (auto makeModule : { &FactoryModules::standard, &FactoryModules::large })
    {
        ModuleEmulator module (makeModule());
        // Each module gets a device of its own, so the download never sees the fixture's emulator
        // or collector.
        LoopbackMidiPorts::Device& other = ports.addDevice ("Vyn KESTAL 2");
        EmulatorOnLoopback link (other, module);

        auto out = ports.openOutput (other.getDeviceInfo().identifier);
        DownloadDriver driver (*out);
        auto in = ports.openInput (other.getDeviceInfo().identifier, &driver);
        in->start();
        driver.start();
        ASSERT_TRUE (driver.waitUntilDone (60000));
        // Closing the input waits for any delivery in progress, so no callback touches the driver
        // while the result is read.
        in.reset();

        const auto held = module.getModule();
        const auto& got = driver.getResult();

        ASSERT_EQ (got.names.size(), 128);
        for (int p = 0; p < 128; ++p)
        {
            EXPECT_EQ (got.names[p], held.presets[(size_t) p].name);
            EXPECT_EQ (got.descriptions[p], held.presets[(size_t) p].description);
        }

        ASSERT_EQ (got.sounds.size(), held.sounds.size());
        for (size_t i = 0; i < got.sounds.size(); ++i)
        {
            EXPECT_EQ (got.sounds[i].number, held.sounds[i].number);
            EXPECT_EQ (got.sounds[i].engine, held.sounds[i].engine);
            EXPECT_EQ (got.sounds[i].name, held.sounds[i].name);
        }

        ASSERT_EQ (got.parameters.size(), held.parameters.size());
        for (size_t i = 0; i < got.parameters.size(); ++i)
        {
            const auto& a = got.parameters[i];
            const auto& b = held.parameters[i];
            // Parameter specs must arrive in index order, since each one's index has to equal its
            // position in the result.
            EXPECT_EQ (a.index, (int) i);
            // The reply's text is compared with what the held parameter renders through
            // displayText, so the text the editor shows matches the module's own formatting.
            EXPECT_TRUE (a.group == b.group && a.id == b.id && a.name == b.name && a.maxValue == b.maxValue
                         && a.value == b.value && a.cc == b.cc && a.valueText == b.displayText()) << b.id;
        }

        ASSERT_EQ (got.globals.size(), 5u);
        for (int t = 0; t < 5; ++t)
        {
            // Globals come back in type order, 0 to 4, each with the value the module holds.
            EXPECT_EQ (got.globals[(size_t) t].type, t);
            EXPECT_EQ (got.globals[(size_t) t].value, held.globals[(size_t) t]);
        }
        EXPECT_EQ (got.effects.first, held.effectRange.first);
        EXPECT_EQ (got.effects.last, held.effectRange.last);
    }
}

TEST_F (EmulatedModuleLink, AnswersSelectionsAndEdits)
{
    // DSP 2 plays preset 1; after selecting it, the current preset and sound are DSP 2's.
    auto dsp = ask<ModuleReply::SelectDsp> (ModuleRequest::SelectDsp (1));
    ASSERT_TRUE (dsp);
    EXPECT_EQ (dsp->dsp, 1);
    EXPECT_EQ (ask<ModuleReply::CurrentPreset> (ModuleRequest::GetCurrentPreset())->preset, 1);

    // A selection on the active DSP is reported, as a change on the front panel would be.
    EXPECT_EQ (ask<ModuleReply::CurrentPreset> (ModuleRequest::SelectPreset (1, 10))->preset, 10);
    EXPECT_EQ (ask<ModuleReply::CurrentPreset> (ModuleRequest::GetCurrentPreset())->preset, 10);
    const auto module = emulator.getModule();
    const int soundOfPreset = module.presets[10].sound;
    EXPECT_EQ (ask<ModuleReply::CurrentSound> (ModuleRequest::GetCurrentSound())->sound, soundOfPreset);

    // A sound of engine 14 (ZRX-1) reports that engine's range.
    const auto zrx = std::find_if (module.sounds.begin(), module.sounds.end(), [] (auto& s) { return s.engine == 14; });
    // SelectSound takes the sound's number, while CurrentSound reports the sound's position in the
    // module's list, hence the comparison with the iterator offset.
    EXPECT_EQ (ask<ModuleReply::CurrentSound> (ModuleRequest::SelectSound (zrx->number))->sound, (int) (zrx - module.sounds.begin()));
    const int current = ask<ModuleReply::CurrentSound> (ModuleRequest::GetCurrentSound())->sound;
    EXPECT_EQ (current, (int) (zrx - module.sounds.begin()));
    // The range is asked by that position; in the standard module engine 14 covers parameters 350
    // to 417.
    const auto range = ask<ModuleReply::EngineParamRange> (ModuleRequest::GetEngineParamRange (current));
    ASSERT_TRUE (range);
    EXPECT_EQ (range->first, 350);
    EXPECT_EQ (range->last, 417);

    // Values are kept within the parameter's range and reported with their text.
    send (ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, 0, 90));
    auto report = ask<ModuleReply::ParamValueReport> (ModuleRequest::ParamValue (ParamValueOp::Get, 0));
    ASSERT_TRUE (report);
    EXPECT_EQ (report->index, 0);
    EXPECT_EQ (report->value, 90);
    EXPECT_EQ (report->valueText, "90");
    // 100 lies beyond the parameter's top, so the value is kept at the top and reported with its
    // text rather than as a number.
    send (ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, 2, 100)); // veq_byp: 0..1
    EXPECT_EQ (ask<ModuleReply::ParamValueReport> (ModuleRequest::ParamValue (ParamValueOp::Get, 2))->valueText, "On");

    send (ModuleRequest::SetGlobal (0, 20));
    auto global = ask<ModuleReply::GlobalValue> (ModuleRequest::GetGlobal (0));
    EXPECT_EQ (global->type, 0);
    EXPECT_EQ (global->value, 20);

    // The controller is assigned first and the parameter second; reading spec 427 back shows the
    // map change.
    send (ModuleRequest::SetMidiMapCc (99, 427));
    EXPECT_EQ (ask<ModuleReply::ParamSpec> (ModuleRequest::GetParamSpec (427))->cc, 99);

    // Storing under preset 7 changes that preset's name and description, read back by the two asks
    // that follow; InitPreset is only checked for a decodable reply.
    auto stored = ask<ModuleReply::StoreResult> (ModuleRequest::StorePreset (7, "My Organ", "Warm and wide"));
    ASSERT_TRUE (stored);
    EXPECT_TRUE (stored->text.isNotEmpty());
    EXPECT_EQ (ask<ModuleReply::PresetName> (ModuleRequest::GetPresetName (7))->text, "My Organ");
    EXPECT_EQ (ask<ModuleReply::PresetDescription> (ModuleRequest::GetPresetDescription (7))->text, "Warm and wide");
    EXPECT_TRUE (ask<ModuleReply::InitResult> (ModuleRequest::InitPreset (7)).has_value());

    const char* const info[] = { "KESTAL OS 2.41", "2.41", "4B53-FE3A-10C2-77D1", "412 MB" };
    // Selectors 0 to 3 each answer with a DeviceInfo reply that echoes the selector and carries
    // the standard module's text for it.
    for (int item = 0; item < 4; ++item)
    {
        auto reply = ask<ModuleReply::SystemReply> (ModuleRequest::GetDeviceInfo (item));
        ASSERT_TRUE (reply);
        EXPECT_EQ (reply->kind, SystemReplyKind::DeviceInfo);
        EXPECT_EQ (reply->selector, item);
        EXPECT_EQ (reply->text, info[item]);
    }
}

TEST_F (EmulatedModuleLink, NumbersPresetsInItsMessagesAsTheEditorShowsThem)
{
    // The editor lists the presets as 000 to 127; the module's answers name them alike.
    EXPECT_EQ (ask<ModuleReply::StoreResult> (ModuleRequest::StorePreset (5, "Jazz", "Warm"))->text, "Preset 005 stored.");
    EXPECT_EQ (ask<ModuleReply::InitResult> (ModuleRequest::InitPreset (0))->text, "Preset 000 initialized.");
    EXPECT_EQ (ask<ModuleReply::SystemReply> (ModuleRequest::ExportPreset (127))->text, "Preset 127 exported to the USB drive.");
}

TEST_F (EmulatedModuleLink, ListsTheUsbDriveAndRunsItsOperations)
{
    emulator.editModule ([] (EmulatedModule& m) { m.expansionTimeMs = 50; });

    // One entry per file; only the last has flag 00.
    const auto entries = exchange (ModuleRequest::ListBankFiles(), 2);
    ASSERT_EQ (entries.size(), 2u);
    const auto first = decodeAs<ModuleReply::SystemReply> (entries[0]);
    const auto last = decodeAs<ModuleReply::SystemReply> (entries[1]);
    EXPECT_EQ (first->kind, SystemReplyKind::BankFileEntry);
    EXPECT_FALSE (first->isLastListEntry());
    EXPECT_EQ (first->text, "FACTORY.KBK");
    EXPECT_TRUE (last->isLastListEntry());
    EXPECT_EQ (last->text, "LIVE_SET.KBK");

    // A file the drive does not hold is answered with a failed OperationResult instead of being
    // left unanswered.
    auto result = ask<ModuleReply::SystemReply> (ModuleRequest::ImportBank ("NOPE.KBK"));
    EXPECT_EQ (result->kind, SystemReplyKind::OperationResult);
    EXPECT_FALSE (result->isSuccess());
    EXPECT_TRUE (ask<ModuleReply::SystemReply> (ModuleRequest::ImportBank ("FACTORY.KBK"))->isSuccess());

    auto done = ask<ModuleReply::SystemReply> (ModuleRequest::InstallExpansion ("Mellotron.2ex"));
    ASSERT_TRUE (done);
    EXPECT_EQ (done->kind, SystemReplyKind::ExpansionDone);

    // After the install the list has two entries, and the second carries a different name from the
    // file that was installed.
    const auto installed = exchange (ModuleRequest::ListInstalledExpansions(), 2);
    ASSERT_EQ (installed.size(), 2u);
    EXPECT_EQ (decodeAs<ModuleReply::SystemReply> (installed[1])->text, "Mellotron.log");
    EXPECT_EQ (ask<ModuleReply::SystemReply> (ModuleRequest::UninstallExpansion ("Mellotron.log"))->kind, SystemReplyKind::ExpansionDone);

    // With the preset files cleared, the listing answers with a failed OperationResult rather than
    // an empty list.
    emulator.editModule ([] (EmulatedModule& m) { m.presetFiles.clear(); });
    auto none = ask<ModuleReply::SystemReply> (ModuleRequest::ListPresetFiles());
    EXPECT_EQ (none->kind, SystemReplyKind::OperationResult);
    EXPECT_FALSE (none->isSuccess());
}

TEST_F (EmulatedModuleLink, FaultsSpoilOnlyTheRepliesTheyMatch)
{
    // Drop: the third GetPresetName goes unanswered, the others do not.
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x22, -1, 2, 1 });
    for (int p = 0; p < 4; ++p)
    {
        const auto request = ModuleRequest::GetPresetName (p);
        // The dropped request goes through exchangeUnanswered, whose waits make zero frames a real
        // absence; every other request must get exactly one frame.
        EXPECT_EQ ((p == 2 ? exchangeUnanswered (request) : exchange (request)).size(), p == 2 ? 0u : 1u) << p;
    }

    // Selector: only the SystemCommand GetDeviceInfo is dropped.
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x60, 0x0d, 0, -1 });
    EXPECT_TRUE (exchangeUnanswered (ModuleRequest::GetDeviceInfo (2)).empty());
    // The bank listing still returns both frames, so the second fault spoils only the replies it
    // matches.
    EXPECT_EQ (exchange (ModuleRequest::ListBankFiles(), 2).size(), 2u);
    // Clearing the faults first keeps the earlier drops from spoiling the replies of the cases
    // that follow.
    emulator.clearFaults();

    // Truncate: the frame keeps its first bytes and F7, and the editor's decoder ignores it.
    ReplyFault truncate { ReplyFault::Kind::Truncate, 0x30 };
    truncate.keepBytes = 6;
    emulator.addFault (truncate);
    const auto cut = exchange (ModuleRequest::GetSoundCount());
    ASSERT_EQ (cut.size(), 1u);
    // Seven bytes in all: the first six bytes of the reply and a closing F7 appended.
    EXPECT_EQ (hexOf (cut[0]), "F0 75 26 10 31 00 F7");
    // The shortened frame passes no decoder, so the editor would ignore it rather than read
    // partial data.
    EXPECT_FALSE (decodeAs<ModuleReply::SoundCount> (cut[0]).has_value());

    // Corrupt: same header, command and length, different data bytes, all still 7-bit.
    emulator.addFault ({ ReplyFault::Kind::Corrupt, 0x44 });
    // The clean spec is read from the module before asking, to compare with what the corrupted
    // reply decodes to.
    const auto clean = emulator.getModule().parameters[300];
    const auto scrambled = exchange (ModuleRequest::GetParamSpec (300));
    ASSERT_EQ (scrambled.size(), 1u);
    const auto* bytes = scrambled[0].getRawData();
    // The first five bytes are compared in the lower-case, space-separated form that toHexString
    // produces.
    EXPECT_EQ (juce::String::toHexString (bytes, 5), "f0 75 26 10 45");
    EXPECT_EQ (bytes[scrambled[0].getRawDataSize() - 1], 0xf7);
    // Every byte between F0 and F7 stays below 0x80, so the corrupted frame is still well-formed
    // SysEx data.
    EXPECT_TRUE (std::all_of (bytes + 1, bytes + scrambled[0].getRawDataSize() - 1, [] (auto b) { return b < 0x80; }));
    const auto decoded = decodeAs<ModuleReply::ParamSpec> (scrambled[0]);
    // A corrupted frame may decode or not; the check fails only if it decodes to the very same id
    // and index.
    EXPECT_FALSE (decoded && decoded->id == clean.id && decoded->index == 300);
    emulator.clearFaults();

    // Delay: a delayed reply is overtaken by the next one (sent long before the delay ends).
    ReplyFault delay { ReplyFault::Kind::Delay, 0x22, 5 };
    delay.delayMs = 1000;
    emulator.addFault (delay);
    // Both requests are sent without waiting, so only the delay decides the order in which the
    // replies arrive.
    collector.clear();
    send (ModuleRequest::GetPresetName (5));
    send (ModuleRequest::GetPresetName (6));
    // The default wait of 10 seconds outlasts the one-second delay, so the delayed reply arrives
    // second rather than being missed.
    const auto both = collector.waitForFrames (2);
    ASSERT_EQ (both.size(), 2u);
    const auto names = emulator.getModule().presets;
    EXPECT_EQ (decodeAs<ModuleReply::PresetName> (both[0])->text, names[6].name);
    EXPECT_EQ (decodeAs<ModuleReply::PresetName> (both[1])->text, names[5].name);
}

TEST_F (EmulatedModuleLink, SendsUnaskedFramesAndActiveSensing)
{
    emulator.sendResyncRequest();
    emulator.sendDeviceMessage ("Hello<br>there");
    emulator.sendOperationResult (false, "Failed");
    emulator.sendExpansionDone();
    // The four unasked frames arrive in the order the emulator was told to send them.
    const auto frames = collector.waitForFrames (4);
    ASSERT_EQ (frames.size(), 4u);
    EXPECT_TRUE (decodeAs<ModuleReply::ResyncRequest> (frames[0]).has_value());
    const auto message = decodeAs<ModuleReply::SystemReply> (frames[1]);
    EXPECT_EQ (message->kind, SystemReplyKind::DeviceMessage);
    EXPECT_EQ (message->text, "Hello<br>there");
    const auto result = decodeAs<ModuleReply::SystemReply> (frames[2]);
    EXPECT_EQ (result->kind, SystemReplyKind::OperationResult);
    EXPECT_FALSE (result->isSuccess());
    EXPECT_EQ (decodeAs<ModuleReply::SystemReply> (frames[3])->kind, SystemReplyKind::ExpansionDone);

    // About every 300 ms while on; none once stopped.
    collector.clear();
    EXPECT_GE (collector.waitForSensing (2), 2);

    emulator.setActiveSensing (false);
    // Waiting for deliveries before clearing keeps sensing bytes already queued from landing after
    // the clear.
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    collector.clear();
    // 700 ms covers more than two intervals of about 300 ms, so sensing that was still running
    // would show up in the count.
    juce::Thread::sleep (700);
    EXPECT_EQ (collector.sensingCount(), 0);
}

TEST_F (EmulatedModuleLink, StartsActiveSensingAgainWithoutBeingSpokenTo)
{
    // Switched back on while nobody speaks to it, the module starts sensing by itself.
    emulator.setActiveSensing (false);
    // As in the test above, pending deliveries finish before the pause and clear, so the count
    // starts from zero.
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    juce::Thread::sleep (50);
    collector.clear();
    emulator.setActiveSensing (true);

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;
    // sensingCount does not wait, so the test polls it every 10 ms until the first sensing byte or
    // the deadline.
    while (collector.sensingCount() == 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (10);
    EXPECT_GT (collector.sensingCount(), 0);
}

TEST_F (EmulatedModuleLink, RecordsEveryMessageItReceived)
{
    const auto file = juce::File::createTempFile ("transcript");
    // The file is set before anything is sent, so every message is written to it.
    ASSERT_TRUE (emulator.setTranscriptFile (file));

    send (ModuleRequest::GetPresetName (3));
    // A plain note-on is recorded too, so the transcript takes every message and not only SysEx
    // frames.
    output->sendMessageNow (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    send (ModuleRequest::AllNotesOff (1));

    ASSERT_TRUE (emulator.waitForTranscript ([] (auto& t) { return t.size() >= 3; }, waitMs));
    const auto transcript = emulator.getTranscript();
    EXPECT_EQ (transcript[0].bytes, (FrameBytes { 0xf0, 0x75, 0x26, 0x10, 0x22, 0x03, 0x00, 0xf7 }));
    EXPECT_EQ (transcript[1].bytes, (FrameBytes { 0x90, 60, 100 }));
    EXPECT_EQ (transcript[2].bytes, (FrameBytes { 0xb0, 0x7b, 0x00 }));

    juce::StringArray lines;
    // The file holds one line per message, each ending in the message's bytes in hex; trim drops
    // the final line break so addLines yields exactly three lines.
    lines.addLines (file.loadFileAsString().trim());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_TRUE (lines[0].endsWith (" F0 75 26 10 22 03 00 F7"));
    file.deleteFile();
}

// Idle means answered and sent: once the emulator says so, its replies are on the wire
// and nothing more comes until it is spoken to.
TEST_F (EmulatedModuleLink, IdleOnceEveryRequestIsAnsweredAndSent)
{
    emulator.setActiveSensing (false);
    // Every reply waits 40 to 60 ms, so idleness can only come after replies that were really held
    // back.
    emulator.setReplyLatency (40, 60);
    collector.clear();

    const auto sentAt = juce::Time::getMillisecondCounterHiRes();
    for (int p = 0; p < 8; ++p)
        send (ModuleRequest::GetPresetName (p));
    // The three waits run in order: all eight requests received, all their replies sent, then all
    // of them delivered, so the snapshot below needs no further wait.
    ASSERT_TRUE (emulator.waitForTranscript ([] (const auto& t) { return t.size() >= 8; }, waitMs));
    ASSERT_TRUE (emulator.waitUntilIdle (waitMs));
    ASSERT_TRUE (ports.waitUntilDelivered (waitMs));
    const auto idleAt = juce::Time::getMillisecondCounterHiRes();

    // Every reply had come by then, in the order asked, and none before its latency.
    const auto frames = collector.waitForFrames (0, 0);
    ASSERT_EQ (frames.size(), 8u);
    const auto presets = emulator.getModule().presets;
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ (decodeAs<ModuleReply::PresetName> (frames[(size_t) p])->text, presets[(size_t) p].name) << p;
    // Measured from before the first send, at least the smallest latency must have passed by the
    // time the emulator is idle.
    EXPECT_GE (idleAt - sentAt, 40.0);
    EXPECT_TRUE (emulator.isIdle());
    EXPECT_EQ (emulator.getNumFramesSent(), 8);
}
