#include "tests/editor/link/LinkFixture.h"

#include <set>

namespace
{
    constexpr int getParamSpec = 0x44, getSoundEntry = 0x32, getParamCount = 0x48, getPresetDescription = 0x24,
                  getGlobal = 0x10, selectDsp = 0x02, selectPreset = 0x06;

    // A request as the module must receive it: header, command, data, F7.
    juce::String request (std::initializer_list<int> commandAndData)
    {
        FrameBytes bytes { 0xf0, 0x75, 0x26, 0x10 };
        for (auto b : commandAndData)
            bytes.push_back ((juce::uint8) b);
        bytes.push_back (0xf7);
        return hexOf (bytes);
    }

    juce::StringArray receivedRequests (const ModuleEmulator& emulator)
    {
        juce::StringArray requests;
        for (const auto& m : emulator.getTranscript())
            requests.add (hexOf (m.bytes));
        return requests;
    }

    void expectDownloadGone (const LinkState& state, const ModuleData& data)
    {
        EXPECT_EQ (state.syncState.load(), LinkState::idle);
        EXPECT_FALSE (state.isConnected.load());
        EXPECT_EQ (data.getNumPresetNames(), 0);
        EXPECT_EQ (data.getNumSounds(), 0);
        EXPECT_EQ (data.getNumParameters(), 0);
        EXPECT_TRUE (data.getGlobals().isEmpty());
    }
}

TEST_F (LinkOnEmulator, GoldenTranscriptOfAWholeDownload)
{
    const auto module = emulator.getModule();
    juce::StringArray expected;
    for (int p = 0; p < 128; ++p)
        expected.add (request ({ 0x22, p, 0 }));
    for (int p = 0; p < 128; ++p)
        expected.add (request ({ 0x24, p, 0 }));
    expected.add (request ({ 0x30, 0, 0 }));
    for (int s = 0; s < (int) module.sounds.size(); ++s)
        expected.add (request ({ 0x32, s >> 7, s & 0x7f }));
    expected.add (request ({ 0x48, 0, 0 }));
    for (int i = 0; i < (int) module.parameters.size(); ++i)
        expected.add (request ({ 0x44, i >> 7, i & 0x7f }));
    for (int t = 0; t < 5; ++t)
        expected.add (request ({ 0x10, t, 0 }));
    expected.add (request ({ 0x42, 0, 0 }));

    // DSP 1 and the current preset, which the DSP's answer asks for once more; each preset
    // answer asks for the sound and each sound answer for its engine's range.
    const int sound = module.currentSound[0];
    expected.add (request ({ 0x02, 0, 0 }));
    expected.add (request ({ 0x20, 0, 0 }));
    expected.add (request ({ 0x20, 0, 0 }));
    expected.add (request ({ 0x34, 0, 0 }));
    expected.add (request ({ 0x34, 0, 0 }));
    expected.add (request ({ 0x40, sound >> 7, sound & 0x7f }));
    expected.add (request ({ 0x40, sound >> 7, sound & 0x7f }));
    const int downloadSize = expected.size();

    // The tick that completes the connection starts the device-information chain.
    expected.add (request ({ 0x60, 0x0d, 0 }));
    expected.add (request ({ 0x60, 0x0d, 2 }));
    expected.add (request ({ 0x60, 0x0d, 3 }));
    expected.add (request ({ 0x60, 0x0d, 1 }));

    startAndAwaitDownload();
    settle();
    auto received = receivedRequests (emulator);
    ASSERT_EQ (received.size(), downloadSize);

    link->tick();
    settle();
    received = receivedRequests (emulator);
    ASSERT_EQ (received.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ (received[i], expected[i]) << "request " << i;
}

TEST_F (LinkOnEmulator, StateAfterTheDownload)
{
    connect();
    const auto module = emulator.getModule();

    EXPECT_TRUE (state.isConnected.load());
    EXPECT_EQ (listener.completions, 1);
    EXPECT_TRUE (listener.dialogs.empty());
    EXPECT_EQ (progress.launches.load(), 1);
    EXPECT_DOUBLE_EQ (progress.progress.load(), 1.0);
    EXPECT_EQ (progress.getStatusTexts().joinIntoString ("|"),
               "Downloading Preset Names...|Downloading Preset Descriptions...|Downloading Sound List..."
               "|Downloading Parameters...|Downloading Globals...");

    const auto names = data.getPresetNames();
    const auto descriptions = data.getPresetDescriptions();
    ASSERT_EQ (names.size(), (int) module.presets.size());
    for (int p = 0; p < names.size(); ++p)
    {
        EXPECT_EQ (names[p], module.presets[(size_t) p].name);
        EXPECT_EQ (descriptions[p], module.presets[(size_t) p].description);
    }

    const auto sounds = data.getSoundList();
    ASSERT_EQ (sounds.size(), (int) module.sounds.size());
    for (int s = 0; s < sounds.size(); ++s)
    {
        EXPECT_EQ (sounds[s].number, module.sounds[(size_t) s].number);
        EXPECT_EQ (sounds[s].engine, module.sounds[(size_t) s].engine);
        EXPECT_EQ (sounds[s].name, module.sounds[(size_t) s].name);
    }

    const auto parameters = data.getParameters();
    ASSERT_EQ (parameters.size(), (int) module.parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = module.parameters[(size_t) i];
        const auto& p = parameters.getReference (i);
        ASSERT_EQ (p.index, i);
        EXPECT_EQ (p.group, expected.group);
        EXPECT_EQ (p.id, expected.id);
        EXPECT_EQ (p.name, expected.name);
        EXPECT_EQ (p.maxValue, expected.maxValue);
        EXPECT_EQ (p.value, expected.value);
        EXPECT_EQ (p.valueText, expected.displayText());
        EXPECT_EQ (p.cc, expected.cc);
    }

    const auto globals = data.getGlobals();
    ASSERT_EQ (globals.size(), 5);
    for (int t = 0; t < 5; ++t)
    {
        EXPECT_EQ (globals[t].type, t);
        EXPECT_EQ (globals[t].value, module.globals[(size_t) t]);
    }

    EXPECT_EQ (state.effectParamRange.load().first, module.effectRange.first);
    EXPECT_EQ (state.effectParamRange.load().last, module.effectRange.last);
    EXPECT_EQ (state.activeDsp(), 0);
    EXPECT_EQ (state.currentPreset(), module.currentPreset[0]);
    const int sound = module.currentSound[0];
    const int engine = module.sounds[(size_t) sound].engine;
    EXPECT_EQ (state.currentSound.load(), sound);
    EXPECT_EQ (state.currentEngine.load(), engine);
    EXPECT_EQ (state.engineParamRange.load().first, module.engineRanges[(size_t) engine].first);
    EXPECT_EQ (state.engineParamRange.load().last, module.engineRanges[(size_t) engine].last);
    EXPECT_EQ (state.shownSound.load(), -1);

    EXPECT_EQ (data.getDeviceInfo (ModuleData::versionItem), module.deviceInfo[0]);
    EXPECT_EQ (data.getDeviceInfo (ModuleData::machineIdItem), module.deviceInfo[2]);
    EXPECT_EQ (data.getDeviceInfo (ModuleData::freeMemoryItem), module.deviceInfo[3]);
    EXPECT_EQ (link->takeFirmwareVersion(), module.deviceInfo[1]);
}

TEST_F (LinkOnEmulator, ValueReadsFollowTheModule)
{
    connect();
    emulator.editModule ([] (EmulatedModule& m) { for (auto& p : m.parameters) p.value = p.maxValue / 2; });

    const auto effects = state.effectParamRange.load();
    ASSERT_TRUE (link->startValueRead (effects.first, effects.last, ValueReadPurpose::effects));
    settle();

    EXPECT_FALSE (state.valueRead.load().running);
    EXPECT_EQ (countReceived (0x46), effects.last - effects.first + 1);
    ASSERT_TRUE (pumpUntil ([this] { return ! listener.readEnds.empty(); }));
    EXPECT_EQ (listener.readEnds[0].purpose, ValueReadPurpose::effects);
    EXPECT_TRUE (listener.readEnds[0].complete);
    EXPECT_EQ (progress.launches.load(), 1); // the download's window only
    const auto module = emulator.getModule();
    for (const auto& p : data.getParameters (effects.first, effects.last))
    {
        EXPECT_EQ (p.value, module.parameters[(size_t) p.index].value);
        EXPECT_EQ (p.valueText, module.parameters[(size_t) p.index].displayText());
    }
}

TEST_F (LinkOnEmulator, ConnectionErrorWhenAPortIsMissing)
{
    LoopbackMidiPorts otherPorts;
    auto& through = otherPorts.addDevice ("Midi Through");
    RecordingListener otherListener;
    ModuleLink unmatched (otherPorts, progress, otherListener);

    unmatched.SyncStart();
    ASSERT_EQ (otherListener.dialogs.size(), 1u);
    EXPECT_EQ (otherListener.dialogs[0], LinkDialogs::connectionError());
    EXPECT_FALSE (unmatched.getState().isConnected.load());
    EXPECT_EQ (unmatched.getState().syncState.load(), LinkState::idle);
    EXPECT_EQ (through.getNumOpenInputs() + through.getNumOpenOutputs(), 0);
    EXPECT_EQ (progress.launches.load(), 0);

    // Only the module's input: it stays open and started, but nothing is sent.
    auto& inputOnly = otherPorts.addDevice ("vyn kestal in", true, false);
    unmatched.SyncStart();
    EXPECT_EQ (otherListener.dialogs.size(), 2u);
    EXPECT_EQ (inputOnly.getNumOpenInputs(), 1);
    EXPECT_FALSE (unmatched.getState().isConnected.load());

    // A later attempt that finds an output too replaces the input and connects.
    auto& outputOnly = otherPorts.addDevice ("Cordavex II out", false, true);
    unmatched.SyncStart();
    EXPECT_EQ (otherListener.dialogs.size(), 2u);
    EXPECT_EQ (inputOnly.getNumOpenInputs(), 1);
    EXPECT_TRUE (unmatched.getState().isConnected.load());
    EXPECT_EQ (unmatched.getState().syncState.load(), LinkState::downloading);
    ASSERT_EQ (outputOnly.getReceived().size(), 1u);
    EXPECT_EQ (hexOf (outputOnly.getReceived()[0]), "F0 75 26 10 22 00 00 F7");

    // An open that fails leaves the member empty and does not try the next match.
    unmatched.ResetAll();
    inputOnly.setOpenFails (true);
    otherPorts.addDevice ("WIDI Bud Pro");
    unmatched.SyncStart();
    EXPECT_EQ (otherListener.dialogs.size(), 3u);
    EXPECT_FALSE (unmatched.getState().isConnected.load());
}

TEST_F (LinkOnEmulator, DownloadTimesOutOnTheFortyFirstSilentTickAndCanConnectAgain)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, getParamSpec, -1, 10, 1 });
    link->SyncStart();
    ASSERT_TRUE (emulator.waitForTranscript ([] (const auto& t) { return t.size() > 128 * 2 + 5; }, 10000));
    settle();

    for (int n = 1; n <= ModuleLink::downloadTimeoutTicks; ++n)
    {
        EXPECT_FALSE (link->tick());
        ASSERT_EQ (state.syncState.load(), LinkState::downloading) << "tick " << n;
    }
    EXPECT_FALSE (link->tick());

    ASSERT_EQ (listener.dialogs.size(), 1u);
    EXPECT_EQ (listener.dialogs[0], LinkDialogs::timeout());
    EXPECT_EQ (listener.dialogs[0].text, "There was a problem while downloading data from the KESTAL. Please check connection and retry.");
    EXPECT_EQ (listener.resets, 1);
    EXPECT_EQ (listener.completions, 0);
    EXPECT_DOUBLE_EQ (progress.progress.load(), 1.0);
    expectDownloadGone (state, data);
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);

    emulator.clearFaults();
    connect();
    EXPECT_EQ (listener.completions, 1);
    EXPECT_EQ (data.getNumParameters(), (int) emulator.getModule().parameters.size());
}

TEST_F (LinkOnEmulator, SpoiledRepliesMidDownloadEndInTimeoutWithNothingShownAsConnected)
{
    struct Case
    {
        const char* what;
        ReplyFault fault;
    };

    const Case cases[] = {
        { "dropped sound entry",          { ReplyFault::Kind::Drop, getSoundEntry, -1, 3, 1 } },
        { "truncated parameter",          { ReplyFault::Kind::Truncate, getParamSpec, -1, 20, 1, 0, 6 } },
        { "truncated description",        { ReplyFault::Kind::Truncate, getPresetDescription, -1, 7, 1, 0, 5 } },
        { "corrupted parameter count",    { ReplyFault::Kind::Corrupt, getParamCount, -1, 0, 1 } },
        { "dropped global",               { ReplyFault::Kind::Drop, getGlobal, 4, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emulator.clearFaults();
        emulator.addFault (c.fault);
        listener = {};

        startDownload();
        settle();

        EXPECT_EQ (ticksUntilStateLeaves (LinkState::downloading), ModuleLink::downloadTimeoutTicks + 1);
        ASSERT_EQ (listener.dialogs.size(), 1u);
        EXPECT_EQ (listener.dialogs[0], LinkDialogs::timeout());
        EXPECT_EQ (listener.completions, 0);
        expectDownloadGone (state, data);
        emulator.clearTranscript();
    }
}

TEST_F (LinkOnEmulator, MissingActiveSensingEndsTheLinkOnTheHundredAndFirstTick)
{
    connect();
    emulator.setActiveSensing (false);
    ASSERT_TRUE (ports.waitUntilDelivered (10000));

    for (int n = 1; n <= ModuleLink::sensingTimeoutTicks; ++n)
    {
        ASSERT_TRUE (link->tick()) << "tick " << n;
        ASSERT_EQ (state.syncState.load(), LinkState::running);
    }
    EXPECT_FALSE (link->tick());

    ASSERT_EQ (listener.dialogs.size(), 1u);
    EXPECT_EQ (listener.dialogs[0], LinkDialogs::disconnection());
    expectDownloadGone (state, data);
    EXPECT_EQ (data.getDeviceInfo (ModuleData::versionItem), "");
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);

    // Connecting again is not cut short by the silence before it.
    emulator.setActiveSensing (true);
    connect();
    EXPECT_TRUE (link->tick());
}

TEST_F (LinkOnEmulator, ResynchronisationASecondAfterTheModuleAsks)
{
    struct Case
    {
        const char* what;
        std::function<void (ModuleEmulator&)> ask;
    };

    const Case cases[] = {
        { "resync request", [] (ModuleEmulator& e) { e.sendResyncRequest(); } },
        { "expansion done", [] (ModuleEmulator& e) { e.sendExpansionDone(); } },
    };

    connect();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        listener = {};
        emulator.clearTranscript();
        c.ask (emulator);
        settle();

        // Nothing happens for a second of ticks...
        for (int n = 1; n < ModuleLink::resyncDelayTicks; ++n)
        {
            EXPECT_TRUE (link->tick());
            ASSERT_EQ (state.syncState.load(), LinkState::running) << "tick " << n;
        }
        EXPECT_EQ (listener.closeRequests, 0);

        // ...then the waiting dialog closes, and the next tick starts again from a clean link.
        link->tick();
        EXPECT_EQ (listener.closeRequests, 1);
        EXPECT_EQ (state.syncState.load(), LinkState::resyncRequested);
        link->tick();
        EXPECT_EQ (listener.resets, 1);
        EXPECT_EQ (state.syncState.load(), LinkState::downloading);
        EXPECT_TRUE (link->isWaitingForQuiet());

        for (int n = 0; link->isWaitingForQuiet() && n <= ModuleLink::drainQuietTicks; ++n)
        {
            settle();
            link->tick();
        }
        ASSERT_TRUE (pumpUntil ([this] { return state.syncState == LinkState::downloadComplete; }));
        EXPECT_EQ (receivedRequests (emulator)[0], request ({ 0x22, 0, 0 }));
        settle();
        link->tick();
        settle();
    }
}

// More requests before a resynchronisation is carried out join it: one restart. A request
// during the download that restart began is a new one.
TEST_F (LinkOnEmulator, ResyncRequestsJoinThePendingOne)
{
    connect();
    emulator.sendResyncRequest();
    settle();
    for (int n = 0; n < 5; ++n)
        link->tick();
    emulator.sendResyncRequest();
    emulator.sendExpansionDone();
    settle();

    EXPECT_EQ (ticksUntilStateLeaves (LinkState::running), ModuleLink::resyncDelayTicks - 5);
    link->tick();
    EXPECT_EQ (listener.resets, 1);
    EXPECT_EQ (state.resyncTicksLeft.load(), LinkState::noResync);

    emulator.sendResyncRequest();
    settle();
    EXPECT_EQ (state.resyncTicksLeft.load(), ModuleLink::resyncDelayTicks);
}

// A restart drops the old link's chain; replies still on their way when the new ports open
// pass while the new download waits for quiet, and each of them makes it wait longer.
TEST_F (LinkOnEmulator, ARestartWaitsForTheWireToBeQuiet)
{
    connect();
    link->SyncStart();
    EXPECT_EQ (listener.resets, 1);
    EXPECT_TRUE (link->isWaitingForQuiet());
    settle();
    emulator.clearTranscript();

    for (int n = 0; n < ModuleLink::drainQuietTicks - 1; ++n)
        link->tick();
    emulator.sendFrame (ModuleFrameWriter (0x23).byte (0).wideTextWithCount ("Late").finish());
    settle();
    for (int n = 0; n < ModuleLink::drainQuietTicks; ++n)
        link->tick();
    EXPECT_TRUE (link->isWaitingForQuiet());
    EXPECT_EQ (emulator.getTranscript().size(), 0u);

    link->tick();
    EXPECT_FALSE (link->isWaitingForQuiet());
    ASSERT_TRUE (pumpUntil ([this] { return state.syncState == LinkState::downloadComplete; }));
    EXPECT_EQ (data.getPresetNames()[0], emulator.getModule().presets[0].name);
    EXPECT_EQ (data.getNumPresetNames(), 128);
}

TEST_F (LinkOnEmulator, AFirmwareUpdateHoldsTheLinkWithoutWatchingIt)
{
    connect();
    emulator.setActiveSensing (false);
    settle();
    link->holdForFirmwareUpdate();

    for (int n = 0; n < 3 * ModuleLink::sensingTimeoutTicks; ++n)
        ASSERT_TRUE (link->tick()) << "tick " << n;
    EXPECT_EQ (state.syncState.load(), LinkState::idle);
    EXPECT_TRUE (state.isConnected.load());
    EXPECT_EQ (device.getNumOpenInputs(), 1);
    EXPECT_TRUE (listener.dialogs.empty());

    // The module's result makes the link run again.
    emulator.setActiveSensing (true);
    emulator.sendOperationResult (true, "Firmware updated.");
    ASSERT_TRUE (pumpUntil ([this] { return listener.dialogs.size() == 1; }));
    EXPECT_EQ (state.syncState.load(), LinkState::running);
}

// After Update Firmware a module may restart without a word: it stops Active Sensing,
// leaves its cable and is back as a new device some seconds later, which the ports the link
// holds never hear. The wait keeps no time-out, but once the user closes it, or once the link
// sees the module's device go, the heartbeat is watched again: the silence ends in the
// disconnection message, and Connect downloads from the module that is back.
TEST_F (LinkOnEmulator, AFirmwareUpdateThatEndsInSilenceEndsInTheDisconnectionMessage)
{
    const struct
    {
        const char* what;
        bool restarts;
    } rows[] = {
        { "the wait closed while the module installs in silence", false },
        { "the module off its cable and back", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        connect();
        listener.dialogs.clear();
        if (row.restarts)
        {
            emulator.editModule ([] (EmulatedModule& m)
            {
                m.firmwareUpdateRestarts = true;
                m.firmwareUpdateTimeMs = 0;
                m.restartTimeMs = 1000;
            });
        }
        else
        {
            emulator.addFault ({ ReplyFault::Kind::Drop, 0x60, 0x01 });
            emulator.setActiveSensing (false);
        }

        link->holdForFirmwareUpdate();
        ASSERT_TRUE (link->sendRequest (ModuleRequest::FirmwareUpdate()));
        int ticksToTheMessage = ModuleLink::sensingTimeoutTicks + 1;
        if (row.restarts)
        {
            ASSERT_TRUE (pumpUntil ([this] { return ! device.isPluggedIn(); }));
            link->tick();
            EXPECT_EQ (state.syncState.load(), LinkState::running);
            --ticksToTheMessage;
            ASSERT_TRUE (pumpUntil ([this] { return device.isPluggedIn(); }));
        }
        else
        {
            settle();
            for (int n = 0; n < 2 * ModuleLink::sensingTimeoutTicks; ++n)
                link->tick();
            EXPECT_EQ (state.syncState.load(), LinkState::idle);
            EXPECT_TRUE (listener.dialogs.empty());
            link->endFirmwareHold();
        }

        EXPECT_EQ (ticksUntilStateLeaves (LinkState::running), ticksToTheMessage);
        ASSERT_EQ (listener.dialogs.size(), 1u);
        EXPECT_EQ (listener.dialogs[0], LinkDialogs::disconnection());
        EXPECT_FALSE (state.isConnected.load());

        emulator.clearFaults();
        emulator.setActiveSensing (true);
        emulator.editModule ([] (EmulatedModule& m) { m.firmwareUpdateRestarts = false; });
        startAndAwaitDownload();
        EXPECT_EQ (data.getNumPresetNames(), 128);
    }
}

// An upload read shows its window until its last value; a read that replaces it closes it.
// One whose module stops answering is given up after the download's time-out, so its
// window cannot stay open for good.
TEST_F (LinkOnEmulator, AnUploadReadOwnsItsWindow)
{
    connect();
    const int last = (int) emulator.getModule().parameters.size() - 1;

    ASSERT_TRUE (link->startValueRead (0, last, ValueReadPurpose::upload));
    EXPECT_EQ (progress.launches.load(), 2);
    EXPECT_EQ (progress.getStatusTexts().joinIntoString ("|").fromLastOccurrenceOf ("|", false, false), "Refreshing Preset Parameters...");
    settle();
    EXPECT_FALSE (progress.isJobRunning());
    ASSERT_TRUE (pumpUntil ([this] { return listener.readEnds.size() == 1; }));
    EXPECT_TRUE (listener.readEnds[0].complete);
    EXPECT_EQ (countReceived (0x46), last + 1);

    // Replaced by the effect page's read.
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x46, -1, 5, 1 });
    ASSERT_TRUE (link->startValueRead (0, last, ValueReadPurpose::upload));
    settle();
    EXPECT_TRUE (progress.isJobRunning());
    ASSERT_TRUE (link->startValueRead (0, 3, ValueReadPurpose::effects));
    EXPECT_FALSE (progress.isJobRunning());
    settle();
    ASSERT_TRUE (pumpUntil ([this] { return listener.readEnds.size() == 3; }));
    EXPECT_EQ (listener.readEnds[1].purpose, ValueReadPurpose::upload);
    EXPECT_FALSE (listener.readEnds[1].complete);
    EXPECT_EQ (listener.readEnds[2].purpose, ValueReadPurpose::effects);
    EXPECT_TRUE (listener.readEnds[2].complete);

    // Stalled.
    emulator.clearFaults();
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x46, -1, 5, 1 });
    ASSERT_TRUE (link->startValueRead (0, last, ValueReadPurpose::upload));
    settle();
    for (int n = 0; n < ModuleLink::readStallLimitTicks; ++n)
        link->tick();
    EXPECT_TRUE (progress.isJobRunning());
    link->tick();
    EXPECT_FALSE (progress.isJobRunning());
    EXPECT_FALSE (state.valueRead.load().running);
    ASSERT_TRUE (pumpUntil ([this] { return listener.readEnds.size() == 4; }));
    EXPECT_FALSE (listener.readEnds[3].complete);
}

TEST_F (LinkOnEmulator, UnaskedModuleMessagesOpenDialogs)
{
    connect();
    emulator.sendDeviceMessage ("Expansion<br>installed");
    emulator.sendOperationResult (false, "No USB drive");
    emulator.sendOperationResult (true, "Bank exported");
    ASSERT_TRUE (pumpUntil ([this] { return listener.dialogs.size() == 3; }));

    EXPECT_EQ (listener.dialogs[0], (LinkDialog { LinkDialog::selfClosingMessage, "Kestal says...", "Expansion\ninstalled" }));
    EXPECT_EQ (listener.dialogs[1], (LinkDialog { LinkDialog::error, "Kestal says...", "No USB drive" }));
    EXPECT_EQ (listener.dialogs[2], (LinkDialog { LinkDialog::selfClosingMessage, "Kestal says...", "Bank exported" }));
}

TEST_F (LinkOnEmulator, RequestsNeedingAnUnknownNumberAreRefused)
{
    EXPECT_FALSE (link->sendRequest (ModuleRequest::GetCurrentPreset())); // not connected
    connect();
    emulator.clearTranscript();

    EXPECT_FALSE (link->sendRequest (ModuleRequest::SelectPreset (-1, 3)));
    EXPECT_FALSE (link->sendRequest (ModuleRequest::InitPreset (-1)));
    EXPECT_FALSE (link->sendRequest (ModuleRequest::GetEngineParamRange (-1)));
    EXPECT_FALSE (link->sendRequest (ModuleRequest::ParamValue (ParamValueOp::Get, -1)));
    EXPECT_TRUE (link->sendRequest (ModuleRequest::SelectPreset (state.activeDsp(), 3)));
    settle();
    // Only the last one went out (the module's report of it asks for the rest of the chain).
    EXPECT_EQ (receivedRequests (emulator)[0], request ({ 0x06, 0, 3 }));
    EXPECT_EQ (countReceived (0x06), 1);
}

// A slow module: from a DSP switch until the module reports the preset of the DSP it switched
// to, the link names no preset of the DSP left, also when that DSP's report was still on its
// way as the switch went out.
TEST_F (LinkOnEmulator, ADspSwitchNeverNamesThePresetOfTheDspLeft)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 5, 9 }; });
    connect();
    ASSERT_EQ (state.currentPreset(), 5);
    emulator.setReplyLatency (300, 300);

    const auto waitFor = [] (const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (1);
        return condition();
    };
    // Every preset the link names until it names `expected`.
    const auto namedUntil = [&] (int expected)
    {
        std::set<int> named;
        waitFor ([&] { named.insert (state.currentPreset()); return named.count (expected) > 0; });
        return named;
    };

    ASSERT_TRUE (link->selectDsp (1));
    auto named = namedUntil (9);
    EXPECT_EQ (named.count (5), 0u);
    EXPECT_EQ (named.count (9), 1u);
    settle();

    // DSP 1, and DSP 2 again as soon as the module has answered: DSP 1's report is on its way.
    ASSERT_TRUE (link->selectDsp (0));
    ASSERT_TRUE (waitFor ([&] { return state.activeDsp() == 0; }));
    ASSERT_TRUE (link->selectDsp (1));
    named = namedUntil (9);
    EXPECT_EQ (named.count (5), 0u);
    EXPECT_EQ (named.count (9), 1u);
    settle();
    EXPECT_EQ (state.currentPreset(), 9);
}

// A slow module: a preset clicked between a DSP click and the module's answer goes to the
// DSP the user chose, never to the one left; and until the module reports it, no preset is
// current.
TEST_F (LinkOnEmulator, APresetClickDuringAnUnansweredSwitchGoesToTheDspChosen)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 5, 9 }; });
    connect();
    ASSERT_EQ (state.activeDsp(), 0);
    emulator.setReplyLatency (300, 300);
    emulator.clearTranscript();

    ASSERT_TRUE (link->selectDsp (1));
    ASSERT_TRUE (link->selectPreset (7));
    EXPECT_EQ (state.currentPreset(), LinkState::none);
    settle();

    EXPECT_EQ (receivedRequests (emulator)[1], request ({ 0x06, 1, 7 }));
    const auto module = emulator.getModule();
    EXPECT_EQ (module.currentPreset[0], 5);
    EXPECT_EQ (module.currentPreset[1], 7);
    EXPECT_EQ (state.activeDsp(), 1);
    EXPECT_EQ (state.currentPreset(), 7);

    // Without a switch under way, to the active DSP.
    ASSERT_TRUE (link->selectPreset (3));
    settle();
    EXPECT_EQ (emulator.getModule().currentPreset[1], 3);
    EXPECT_EQ (state.currentPreset(), 3);
}

// A DSP switch or a preset click the module never answers is given up after a number of
// ticks: the module is asked which preset it plays, and its report counts again.
TEST_F (LinkOnEmulator, AnUnansweredSwitchOrPresetClickIsGivenUp)
{
    connect();
    struct Case { const char* what; int droppedCommand; std::function<bool()> action; };
    const Case cases[] = {
        { "DSP switch",   selectDsp,    [this] { return link->selectDsp (1); } },
        { "preset click", selectPreset, [this] { return link->selectPreset (4); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        emulator.clearFaults();
        emulator.addFault ({ ReplyFault::Kind::Drop, c.droppedCommand });
        ASSERT_TRUE (c.action());
        settle();
        for (int n = 0; n < ModuleLink::presetAnswerLimitTicks; ++n)
            link->tick();
        settle();
        EXPECT_EQ (state.currentPreset(), LinkState::none);

        link->tick();
        settle();
        const auto module = emulator.getModule();
        EXPECT_EQ (state.currentPreset(), module.currentPreset[(size_t) module.activeDsp]);
        EXPECT_EQ (state.presetSelection.load().switchesAwaited, 0);
    }
}

TEST_F (LinkOnEmulator, IndicesOutsideTheDownloadedListsAreIgnored)
{
    connect();
    const auto before = data.getParameters();

    // Frames the module sends on its own leave in order; the last one shows all have come.
    emulator.sendFrame (ModuleFrameWriter (0x47).byte (5).number14 (16000).byte (0).text ("x").finish());
    emulator.sendFrame (ModuleFrameWriter (0x35).byte (0).number14 (9999).finish());
    emulator.sendFrame (ModuleFrameWriter (0x41).byte (0).number14 (16000).number14 (16383).finish());
    ASSERT_TRUE (pumpUntil ([this] { return state.engineParamRange.load().first == 16000; }));

    EXPECT_EQ (data.getNumParameters(), before.size());
    EXPECT_EQ (data.getParameters().getLast().value, before.getLast().value);
    EXPECT_EQ (state.currentSound.load(), 9999);
    EXPECT_EQ (state.currentEngine.load(), 0);
    const auto range = state.engineParamRange.load();
    EXPECT_TRUE (data.getParameters (range.first, range.last).isEmpty());
}

// The keyboard input's messages reach the module unchanged, but its system exclusive never
// counts as the module's (no reply, no resynchronisation); its Active Sensing is a heartbeat
// like the module's.
TEST_F (LinkOnEmulator, TheKeyboardInputPassesThroughButNeverSpeaksForTheModule)
{
    auto& keyboard = ports.addDevice ("Keys");
    auto& thru = link->getKeyboardInputCallback();
    auto keys = ports.openInput (keyboard.getDeviceInfo().identifier, &thru);
    ASSERT_NE (keys, nullptr);
    thru.passOnlyFrom (keys.get());
    keys->start();

    connect();
    emulator.setActiveSensing (false);
    settle();
    for (int n = 0; n < 5; ++n)
        link->tick();
    emulator.clearTranscript();

    const auto note = juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100);
    keyboard.send (note);
    keyboard.send (toMessage (ModuleFrameWriter (0x00).byte (0).finish()));
    keyboard.send (juce::MidiMessage (0xfe));
    keyboard.send (juce::MidiMessage::controllerEvent (1, 7, 99));
    settle();

    const auto transcript = emulator.getTranscript();
    ASSERT_EQ (transcript.size(), 2u);
    EXPECT_EQ (hexOf (toMessage (transcript[0].bytes)), hexOf (note));
    EXPECT_EQ (hexOf (toMessage (transcript[1].bytes)), "B0 07 63");
    EXPECT_EQ (state.resyncTicksLeft.load(), LinkState::noResync);
    EXPECT_EQ (state.sensingTicks.load(), 0);

    // The module's own device opened as the keyboard input: nothing comes back as its echo.
    auto echo = ports.openInput (device.getDeviceInfo().identifier, &thru);
    thru.passOnlyFrom (echo.get());
    echo->start();
    device.send (note);
    settle();
    EXPECT_EQ (emulator.getTranscript().size(), 2u);
    echo.reset();

    // All Notes Off on every channel, in order.
    emulator.clearTranscript();
    link->sendAllNotesOff();
    settle();
    const auto notesOff = emulator.getTranscript();
    ASSERT_EQ (notesOff.size(), 16u);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (notesOff[(size_t) channel].bytes, (FrameBytes { (juce::uint8) (0xb0 + channel), 0x7b, 0x00 }));

    // Without a module output nothing goes anywhere.
    link->ResetAll();
    EXPECT_FALSE (link->sendThru (note));
    keys.reset();
}

// The thru needs an open output only: a link that found the module's output but no input
// is not connected, sends no request, but passes the keyboard on.
TEST (LinkThru, NeedsOnlyAnOpenOutput)
{
    LoopbackMidiPorts ports;
    auto& output = ports.addDevice ("Vyn KESTAL out", false, true);
    FakeProgress progress;
    RecordingListener listener;
    ModuleLink link (ports, progress, listener);

    link.SyncStart();
    EXPECT_FALSE (link.getState().isConnected.load());
    EXPECT_FALSE (link.sendRequest (ModuleRequest::GetCurrentPreset()));
    EXPECT_TRUE (link.sendThru (juce::MidiMessage::noteOff (1, 60)));
    link.sendAllNotesOff();
    EXPECT_EQ (output.getReceived().size(), 17u);
}
