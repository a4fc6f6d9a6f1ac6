#include "tests/editor/link/LinkTestSupport.h"

namespace
{
    // What the dispatcher hands to its link, kept for inspection.
    struct FakeOutlet : ReplyDispatcher::Outlet
    {
        explicit FakeOutlet (LinkState& s) : state (s) {}

        bool sendRequest (const ModuleRequest::Frame& frame) override
        {
            if (! frame || ! state.isConnected)
                return false;
            sent.add (hexOf (*frame));
            return true;
        }

        void setDownloadStatus (const juce::String& text) override            { statuses.add (text); }
        void setDownloadProgress (double value) override                      { progress = value; }
        void setReadProgress (ProgressSink::JobId job, double value) override { readProgress[job] = value; }
        void postDialog (const LinkDialog& dialog) override                   { dialogs.push_back (dialog); }
        void postResync() override                                            { ++resyncs; }
        void postValueReadEnd (ValueReadPurpose p, bool complete) override    { readEnds.push_back ({ p, complete }); }

        LinkState& state;
        juce::StringArray sent, statuses;
        double progress = -1.0;
        std::map<ProgressSink::JobId, double> readProgress;
        std::vector<LinkDialog> dialogs;
        std::vector<RecordingListener::ReadEnd> readEnds;
        int resyncs = 0;
    };

    // A dispatcher whose download has begun on a connected link.
    struct DispatcherRig
    {
        LinkState state;
        ModuleData data;
        FakeOutlet outlet { state };
        ReplyDispatcher dispatcher { state, data, outlet };

        void begin()
        {
            state.isConnected = true;
            state.syncState = LinkState::downloading;
            dispatcher.beginDownload();
        }

        void receive (const FrameBytes& bytes)         { dispatcher.handleModuleMessage (toMessage (bytes)); }
        void receive (ModuleFrameWriter& writer)       { receive (writer.finish()); }
        void receive (ModuleFrameWriter&& writer)      { receive (writer.finish()); }

        void presetName (const juce::String& text)     { receive (ModuleFrameWriter (0x23).byte (0).wideTextWithCount (text)); }
        void presetDescription (const juce::String& t) { receive (ModuleFrameWriter (0x25).byte (0).wideTextWithCount (t)); }
        void soundCount (int last)                     { receive (ModuleFrameWriter (0x31).byte (0).number14 (last)); }
        void soundEntry (int engine, int number, const juce::String& name)
        {
            receive (ModuleFrameWriter (0x33).byte (0).byte (engine).byte (0).number14 (number).byte (0).text (name));
        }
        void paramCount (int last)                     { receive (ModuleFrameWriter (0x49).byte (0).number14 (last)); }
        void paramSpec (int index)
        {
            receive (ModuleFrameWriter (0x45).byte (0).number14 (index).byte (0).text ("veq_amp").text ("veq_vol")
                         .text ("Volume").byte (127).byte (index % 128).byte (7).text (juce::String (index)));
        }
        void globalValue (int type, int value)         { receive (ModuleFrameWriter (0x11).byte (type).byte (value)); }
        void effectRange (int first, int last)         { receive (ModuleFrameWriter (0x43).byte (0).number14 (first).number14 (last)); }
        void valueReport (int index, int value)
        {
            receive (ModuleFrameWriter (0x47).byte (value).number14 (index).byte (0).text ("v" + juce::String (value)));
        }
        void systemReply (int flag, int kind, int selector, const juce::String& text)
        {
            receive (ModuleFrameWriter (0x61).byte (flag).byte (kind).byte (selector).text (text));
        }

        // The download up to the given point, with a one-sound list and parameters 0..lastParam.
        void walkPresetTexts()
        {
            for (int i = 0; i < 128; ++i)
                presetName ("P" + juce::String (i));
            for (int i = 0; i < 128; ++i)
                presetDescription ("D" + juce::String (i));
        }

        void walkToGlobals (int lastParam)
        {
            walkPresetTexts();
            soundCount (0);
            soundEntry (3, 300, "Organ");
            paramCount (lastParam);
            for (int i = 0; i <= lastParam; ++i)
                paramSpec (i);
        }

        void walkToEffectRange()
        {
            walkToGlobals (0);
            for (int type = 0; type < 5; ++type)
                globalValue (type, type + 1);
        }

        juce::String lastSent() const                  { return outlet.sent[outlet.sent.size() - 1]; }
    };

    struct Dispatcher : ::testing::Test, DispatcherRig
    {
        void SetUp() override  { begin(); }
    };
}

TEST_F (Dispatcher, PresetTextsWalkTheirChainsWithProgress)
{
    EXPECT_EQ (lastSent(), "F0 75 26 10 22 00 00 F7");
    for (int i = 0; i < 127; ++i)
        presetName ("P" + juce::String (i));
    EXPECT_EQ (lastSent(), "F0 75 26 10 22 7F 00 F7");
    EXPECT_DOUBLE_EQ (outlet.progress, 127.0 / 128.0);

    // The 128th name switches to the descriptions and leaves the progress alone.
    presetName ("Last");
    EXPECT_EQ (lastSent(), "F0 75 26 10 24 00 00 F7");
    EXPECT_EQ (outlet.statuses.joinIntoString ("|"), "Downloading Preset Descriptions...");
    EXPECT_DOUBLE_EQ (outlet.progress, 127.0 / 128.0);

    presetDescription ("D0");
    EXPECT_EQ (lastSent(), "F0 75 26 10 24 01 00 F7");
    EXPECT_DOUBLE_EQ (outlet.progress, 1.0 / 128.0);
    for (int i = 1; i < 128; ++i)
        presetDescription ("D" + juce::String (i));
    EXPECT_EQ (lastSent(), "F0 75 26 10 30 00 00 F7");

    EXPECT_EQ (data.getNumPresetNames(), 128);
    EXPECT_EQ (data.getPresetNames()[127], "Last");
    EXPECT_EQ (data.getPresetDescriptions()[5], "D5");
}

TEST_F (Dispatcher, SingleSoundAndSingleParameterListsEndAtOnce)
{
    walkPresetTexts();
    const double progressBefore = outlet.progress;
    soundCount (0);
    EXPECT_EQ (lastSent(), "F0 75 26 10 32 00 00 F7");
    soundEntry (3, 300, "Organ");
    EXPECT_EQ (lastSent(), "F0 75 26 10 48 00 00 F7");
    EXPECT_DOUBLE_EQ (outlet.progress, progressBefore); // not written for the only entry

    paramCount (0);
    paramSpec (0);
    EXPECT_EQ (lastSent(), "F0 75 26 10 10 00 00 F7");
    EXPECT_EQ (outlet.statuses.joinIntoString ("|"), "Downloading Preset Descriptions...|Downloading Sound List..."
                                                     "|Downloading Parameters...|Downloading Globals...");

    const auto sound = data.getSoundList()[0];
    EXPECT_EQ (sound.number, 300);
    EXPECT_EQ (sound.engine, 3);
    EXPECT_EQ (sound.name, "Organ");
    const auto parameter = data.getParameters()[0];
    EXPECT_EQ (parameter.group + "/" + parameter.id + "/" + parameter.name + "/" + parameter.valueText, "veq_amp/veq_vol/Volume/0");
    EXPECT_EQ (parameter.maxValue, 127);
    EXPECT_EQ (parameter.cc, 7);
}

TEST_F (Dispatcher, ParameterProgressStopsShortOfOneWhileTheGlobalsFollow)
{
    walkToGlobals (3);
    EXPECT_DOUBLE_EQ (outlet.progress, 3.0 / 4.0);

    for (int type = 0; type < 5; ++type)
        globalValue (type, type + 1);
    EXPECT_EQ (lastSent(), "F0 75 26 10 42 00 00 F7");
    EXPECT_EQ (data.getGlobals().size(), 5);
    EXPECT_EQ (data.getGlobals()[4].value, 5);
}

// Replies that are not the one the download waits for, such as the late answer to a request
// of a download given up, or a parameter that breaks "index n at position n": none of them
// enters the lists or moves the download on, and the awaited reply still does.
TEST_F (Dispatcher, TheDownloadTakesOnlyTheReplyItWaitsFor)
{
    struct Case
    {
        const char* what;
        std::function<void (DispatcherRig&)> walk;     // to the step under test
        std::function<void (DispatcherRig&)> stray;    // what must be ignored there
        std::function<void (DispatcherRig&)> awaited;  // what moves the download on
        const char* next;                           // the request the awaited reply sends
    };

    const Case cases[] = {
        { "a description while names are awaited", [] (DispatcherRig&) {},
          [] (DispatcherRig& d) { d.presetDescription ("stale"); }, [] (DispatcherRig& d) { d.presetName ("P0"); },
          "F0 75 26 10 22 01 00 F7" },
        { "a parameter of another index", [] (DispatcherRig& d) { d.walkPresetTexts(); d.soundCount (0); d.soundEntry (1, 1, "S"); d.paramCount (5); d.paramSpec (0); },
          [] (DispatcherRig& d) { d.paramSpec (0); d.paramSpec (2); }, [] (DispatcherRig& d) { d.paramSpec (1); },
          "F0 75 26 10 44 00 02 F7" },
        { "a global of another type", [] (DispatcherRig& d) { d.walkToGlobals (0); d.globalValue (0, 10); },
          [] (DispatcherRig& d) { d.globalValue (0, 99); d.globalValue (4, 99); }, [] (DispatcherRig& d) { d.globalValue (1, 1); },
          "F0 75 26 10 10 02 00 F7" },
        { "a sound count while sounds are awaited", [] (DispatcherRig& d) { d.walkPresetTexts(); d.soundCount (3); },
          [] (DispatcherRig& d) { d.soundCount (50); d.paramCount (9); }, [] (DispatcherRig& d) { d.soundEntry (1, 7, "S"); },
          "F0 75 26 10 32 00 01 F7" },
        { "the effect range before the globals end", [] (DispatcherRig& d) { d.walkToGlobals (0); },
          [] (DispatcherRig& d) { d.effectRange (0, 5); }, [] (DispatcherRig& d) { d.globalValue (0, 10); },
          "F0 75 26 10 10 01 00 F7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DispatcherRig d;
        d.begin();
        c.walk (d);

        const auto sentBefore = d.outlet.sent.size();
        const auto names = d.data.getNumPresetNames(), sounds = d.data.getNumSounds(), parameters = d.data.getNumParameters();
        const auto globals = d.data.getGlobals().size();
        c.stray (d);
        EXPECT_EQ (d.outlet.sent.size(), sentBefore);
        EXPECT_EQ (d.data.getNumPresetNames(), names);
        EXPECT_EQ (d.data.getNumSounds(), sounds);
        EXPECT_EQ (d.data.getNumParameters(), parameters);
        EXPECT_EQ (d.data.getGlobals().size(), globals);
        EXPECT_EQ (d.state.syncState.load(), LinkState::downloading);

        c.awaited (d);
        EXPECT_EQ (d.lastSent(), c.next);
    }

    // Before the download begins (a restart waiting for the wire to be quiet) nothing is awaited.
    dispatcher.cancelDownload();
    presetName ("late");
    EXPECT_EQ (data.getNumPresetNames(), 0);
    EXPECT_EQ (outlet.sent.size(), 1);
}

TEST_F (Dispatcher, EffectRangeCompletesOnlyARunningDownload)
{
    walkToEffectRange();
    outlet.sent.clear();
    effectRange (0, 85);
    EXPECT_EQ (outlet.sent.joinIntoString ("|"), "F0 75 26 10 02 00 00 F7|F0 75 26 10 20 00 00 F7");
    EXPECT_EQ (state.syncState.load(), LinkState::downloadComplete);
    EXPECT_EQ (state.effectParamRange.load().last, 85);
    EXPECT_FALSE (dispatcher.isDownloadAwaitingReply());

    // Not connected: the requests are dropped, the download still completes.
    state.syncState = LinkState::downloading;
    state.isConnected = false;
    dispatcher.beginDownload();
    walkToEffectRange();
    effectRange (0, 85);
    EXPECT_EQ (state.syncState.load(), LinkState::downloadComplete);
}

TEST_F (Dispatcher, GatesIgnoreRepliesOutsideTheirState)
{
    // Any accepted frame, even one without a handler, restarts the download's count.
    state.syncTicks = 30;
    receive (ModuleFrameWriter (0x13).byte (0));
    EXPECT_EQ (state.syncTicks.load(), 0);

    // A frame with another header is not the module's.
    state.syncTicks = 30;
    receive (FrameBytes { 0xf0, 0x75, 0x26, 0x11, 0x23, 0x00, 0xf7 });
    EXPECT_EQ (state.syncTicks.load(), 30);

    state.syncState = LinkState::running;
    outlet.sent.clear();
    presetName ("late");
    soundCount (4);
    globalValue (0, 1);
    effectRange (1, 2);
    EXPECT_EQ (data.getNumPresetNames(), 0);
    EXPECT_TRUE (data.getGlobals().isEmpty());
    EXPECT_TRUE (outlet.sent.isEmpty());
    EXPECT_EQ (state.syncState.load(), LinkState::running);

    state.isConnected = false;
    data.addParameter ({});
    valueReport (0, 5);
    EXPECT_EQ (data.getParameters()[0].value, 0);
}

// An initialisation or a preset import answered on a running link asks for the preset's name,
// then its description, and marks the preset for the grid; any other answer, or a link that
// does not run, asks nothing, and a text nobody asked for again changes nothing.
TEST_F (Dispatcher, AnsweredInitialisationsAndImportsHaveThePresetsTextsAskedAgain)
{
    walkPresetTexts();
    const auto initResult = [this] { receive (ModuleFrameWriter (0x29).byte (0).text ("Preset 005 initialized.")); };
    const auto importResult = [this] (bool ok) { systemReply (ok ? 1 : 0, 0x0e, 0, ok ? "imported" : "not found"); };

    struct Row
    {
        const char* what;
        int syncState;
        std::atomic<int> LinkState::* awaiting; // the operation out, on preset 5
        std::function<void()> answer;
        bool askedAgain;
    };
    const Row rows[] = {
        { "INITIALIZE answered",             LinkState::running, &LinkState::initialisedPreset, initResult, true },
        { "an import answered",              LinkState::running, &LinkState::importedPreset, [&] { importResult (true); }, true },
        { "an import refused",               LinkState::running, &LinkState::importedPreset, [&] { importResult (false); }, false },
        { "another operation answered",      LinkState::running, &LinkState::initialisedPreset, [&] { importResult (true); }, false },
        { "INITIALIZE answered while idle",  LinkState::idle, &LinkState::initialisedPreset, initResult, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        data.takePresetTextChanges();
        state.syncState = row.syncState;
        state.initialisedPreset = LinkState::none;
        state.importedPreset = LinkState::none;
        (state.*row.awaiting) = 5;
        outlet.sent.clear();

        row.answer();
        presetName ("New");
        presetDescription ("Fresh");
        presetName ("Stray");

        if (row.askedAgain)
        {
            EXPECT_EQ (outlet.sent, juce::StringArray ({ "F0 75 26 10 22 05 00 F7", "F0 75 26 10 24 05 00 F7" }));
            const auto changes = data.takePresetTextChanges();
            ASSERT_EQ (changes.size(), 1u);
            EXPECT_EQ (changes[0].preset, 5);
            EXPECT_EQ (changes[0].name, "New");
            EXPECT_EQ (changes[0].description, "Fresh");
            data.setPresetTexts (5, "P5", "D5");
        }
        else
        {
            EXPECT_TRUE (outlet.sent.isEmpty());
            EXPECT_TRUE (data.takePresetTextChanges().empty());
            EXPECT_EQ (data.getPresetNames()[5], "P5");
        }
    }
}

TEST_F (Dispatcher, DspPresetAndSoundFollowUps)
{
    state.syncState = LinkState::running;
    data.addSound ({ 10, 4, "A" });
    data.addSound ({ 11, 9, "B" });

    receive (ModuleFrameWriter (0x02).byte (1).byte (0));
    EXPECT_EQ (state.activeDsp(), 1);
    EXPECT_EQ (lastSent(), "F0 75 26 10 20 00 00 F7");

    receive (ModuleFrameWriter (0x21).byte (17));
    EXPECT_EQ (state.currentPreset(), 17);
    EXPECT_EQ (lastSent(), "F0 75 26 10 34 00 00 F7");

    receive (ModuleFrameWriter (0x35).byte (0).number14 (1));
    EXPECT_EQ (state.currentSound.load(), 1);
    EXPECT_EQ (state.shownSound.load(), 1);
    EXPECT_EQ (state.currentEngine.load(), 9);
    EXPECT_TRUE (state.engineChanged.exchange (false));
    EXPECT_EQ (lastSent(), "F0 75 26 10 40 00 01 F7");

    // The same engine again is no change; a sound outside the list counts as engine 0.
    receive (ModuleFrameWriter (0x35).byte (0).number14 (1));
    EXPECT_FALSE (state.engineChanged.load());
    receive (ModuleFrameWriter (0x35).byte (0).number14 (500));
    EXPECT_EQ (state.currentEngine.load(), 0);
    EXPECT_TRUE (state.engineChanged.load());

    receive (ModuleFrameWriter (0x41).byte (0).number14 (200).number14 (230));
    EXPECT_EQ (state.engineParamRange.load().first, 200);
    EXPECT_EQ (state.engineParamRange.load().last, 230);
    EXPECT_EQ (state.shownSound.load(), -1);
}

// From a DSP switch sent until the module has answered every switch and reported the preset
// it then plays, the current preset is unknown: a preset reported meanwhile (the answer to an
// earlier question, the module's front panel) is of a DSP being left.
TEST_F (Dispatcher, NoPresetIsCurrentBetweenADspSwitchAndItsReport)
{
    state.syncState = LinkState::running;
    const auto currentPresetReport = [this] (int preset) { receive (ModuleFrameWriter (0x21).byte (preset)); };
    const auto dspAnswer = [this] (int dsp) { receive (ModuleFrameWriter (0x02).byte (dsp).byte (0)); };
    currentPresetReport (5);

    ASSERT_TRUE (dispatcher.selectDsp (1));
    EXPECT_EQ (lastSent(), "F0 75 26 10 02 01 00 F7");
    EXPECT_EQ (state.currentPreset(), LinkState::none);
    currentPresetReport (5);
    EXPECT_EQ (state.currentPreset(), LinkState::none);
    dspAnswer (1);
    EXPECT_EQ (lastSent(), "F0 75 26 10 20 00 00 F7");
    currentPresetReport (9);
    EXPECT_EQ (state.currentPreset(), 9);

    // Two switches in a row: the report after the first answer is of a DSP being left too.
    ASSERT_TRUE (dispatcher.selectDsp (0));
    ASSERT_TRUE (dispatcher.selectDsp (1));
    dspAnswer (0);
    currentPresetReport (5);
    EXPECT_EQ (state.currentPreset(), LinkState::none);
    dspAnswer (1);
    currentPresetReport (9);
    EXPECT_EQ (state.currentPreset(), 9);

    // A switch the module reports of its own accord makes the preset unknown until its report;
    // it answers none of ours.
    dspAnswer (0);
    EXPECT_EQ (state.currentPreset(), LinkState::none);
    EXPECT_EQ (state.presetSelection.load().switchesAwaited, 0);
    currentPresetReport (5);
    EXPECT_EQ (state.currentPreset(), 5);

    // Not sent, not awaited.
    state.isConnected = false;
    EXPECT_FALSE (dispatcher.selectDsp (1));
    EXPECT_EQ (state.presetSelection.load().switchesAwaited, 0);
}

// Work that belongs to one preset (an upload's read) sees any change since it began by the
// count: each switch, each DSP report and each preset report counts, the same preset
// reported again too (the module loads it anew).
TEST_F (Dispatcher, EveryDspAndPresetReportCountsAsAChange)
{
    state.syncState = LinkState::running;
    const auto changes = [this] { return state.presetSelection.load().changes; };
    struct Step { const char* what; std::function<void()> action; };
    const Step steps[] = {
        { "preset report",       [this] { receive (ModuleFrameWriter (0x21).byte (5)); } },
        { "same preset again",   [this] { receive (ModuleFrameWriter (0x21).byte (5)); } },
        { "switch sent",         [this] { dispatcher.selectDsp (1); } },
        { "report of DSP left",  [this] { receive (ModuleFrameWriter (0x21).byte (5)); } },
        { "switch answered",     [this] { receive (ModuleFrameWriter (0x02).byte (1).byte (0)); } },
        { "DSP of its own",      [this] { receive (ModuleFrameWriter (0x02).byte (0).byte (0)); } },
    };
    for (const auto& step : steps)
    {
        const auto before = changes();
        step.action();
        EXPECT_NE (changes(), before) << step.what;
    }

    // Other reports are no change of preset.
    const auto before = changes();
    receive (ModuleFrameWriter (0x35).byte (0).number14 (1));
    EXPECT_EQ (changes(), before);
}

TEST_F (Dispatcher, CurrentPresetOnTheEffectsPageReadsTheEffectValues)
{
    state.syncState = LinkState::running;
    state.effectParamRange.store ({ 2, 4 });
    for (int i = 0; i < 6; ++i)
        data.addParameter ({ i });

    receive (ModuleFrameWriter (0x21).byte (3));
    EXPECT_EQ (lastSent(), "F0 75 26 10 34 00 00 F7");

    state.effectsPageShown = true;
    receive (ModuleFrameWriter (0x21).byte (3));
    EXPECT_EQ (lastSent(), "F0 75 26 10 46 00 00 02 00 00 F7");

    valueReport (2, 20);
    EXPECT_EQ (lastSent(), "F0 75 26 10 46 00 00 03 00 00 F7");
    valueReport (3, 30);
    valueReport (4, 40);
    EXPECT_FALSE (state.valueRead.load().running);
    EXPECT_EQ (state.valueRead.load().next, -1);
    EXPECT_EQ (data.getParameters()[4].value, 40);
    EXPECT_EQ (data.getParameters()[4].valueText, "v40");

    // A read without a window moves no window, and its end is posted with its purpose.
    EXPECT_TRUE (outlet.readProgress.empty());
    ASSERT_EQ (outlet.readEnds.size(), 1u);
    EXPECT_EQ (outlet.readEnds[0].purpose, ValueReadPurpose::effects);
    EXPECT_TRUE (outlet.readEnds[0].complete);
}

// A read moves on only on the report of the index it asked for and ends on the report of its
// last index; reports of other indices (a slider moved on the module, an earlier read's late
// answer) update the table and nothing else.
TEST_F (Dispatcher, ValueReadsFollowTheirOwnIndicesToTheLast)
{
    state.syncState = LinkState::running;
    for (int i = 0; i < 10; ++i)
        data.addParameter ({ i });

    constexpr ProgressSink::JobId uploadJob = 7;
    ASSERT_TRUE (dispatcher.startValueRead (0, 4, ValueReadPurpose::upload, uploadJob));
    outlet.sent.clear();

    valueReport (3, 33);   // not asked for yet
    valueReport (9, 99);
    EXPECT_TRUE (outlet.sent.isEmpty());
    EXPECT_EQ (data.getParameters()[3].value, 33);
    EXPECT_EQ (state.valueRead.load().next, 0);

    for (int index = 0; index < 4; ++index)
    {
        valueReport (index, index);
        EXPECT_EQ (lastSent(), hexOf (*ModuleRequest::ParamValue (ParamValueOp::Get, index + 1))) << index;
    }
    // Its window is the upload's own and stays open until the last value: (k + 1) / last
    // would reach 1.0 one report early.
    EXPECT_LT (outlet.readProgress[uploadJob], 1.0);
    EXPECT_GT (outlet.readProgress[uploadJob], 0.99);
    EXPECT_TRUE (outlet.readEnds.empty());

    valueReport (4, 4);
    EXPECT_DOUBLE_EQ (outlet.readProgress[uploadJob], 1.0);
    ASSERT_EQ (outlet.readEnds.size(), 1u);
    EXPECT_EQ (outlet.readEnds[0].purpose, ValueReadPurpose::upload);
    EXPECT_TRUE (outlet.readEnds[0].complete);
    EXPECT_FALSE (state.valueRead.load().running);

    // A new read replaces a running one, which ends incomplete and closes its window.
    ASSERT_TRUE (dispatcher.startValueRead (0, 9, ValueReadPurpose::upload, 8));
    ASSERT_TRUE (dispatcher.startValueRead (2, 3, ValueReadPurpose::effects, ProgressSink::noJob));
    EXPECT_DOUBLE_EQ (outlet.readProgress[8], 1.0);
    ASSERT_EQ (outlet.readEnds.size(), 2u);
    EXPECT_EQ (outlet.readEnds[1].purpose, ValueReadPurpose::upload);
    EXPECT_FALSE (outlet.readEnds[1].complete);

    // A 14-bit index only.
    EXPECT_FALSE (dispatcher.startValueRead (-1, 3, ValueReadPurpose::plain, ProgressSink::noJob));
    EXPECT_FALSE (dispatcher.startValueRead (0, 16384, ValueReadPurpose::plain, ProgressSink::noJob));
    EXPECT_EQ (state.valueRead.load().next, 2);
}

TEST_F (Dispatcher, ValueReportsOutsideTheListOrOutsideAReadChangeOnlyWhatTheyMay)
{
    state.syncState = LinkState::running;
    data.addParameter ({ 0 });
    outlet.sent.clear();

    // No read running: the table changes, nothing is sent.
    valueReport (0, 9);
    EXPECT_EQ (data.getParameters()[0].value, 9);
    EXPECT_TRUE (outlet.sent.isEmpty());

    // An index the list does not hold writes nothing, but still carries a read on.
    dispatcher.startValueRead (5000, 5000, ValueReadPurpose::plain, ProgressSink::noJob);
    valueReport (5000, 1);
    EXPECT_EQ (data.getNumParameters(), 1);
    EXPECT_EQ (data.getParameters()[0].value, 9);
    EXPECT_FALSE (state.valueRead.load().running);
    ASSERT_EQ (outlet.readEnds.size(), 1u);
    EXPECT_TRUE (outlet.readEnds[0].complete);
}

TEST_F (Dispatcher, ModuleMessagesBecomeDialogs)
{
    state.syncState = LinkState::running;

    struct Case
    {
        FrameBytes frame;
        LinkDialog expected;
    };

    const Case cases[] = {
        { ModuleFrameWriter (0x61).byte (0).byte (0x01).byte (0).text ("Hello<br>World").finish(),
          { LinkDialog::selfClosingMessage, "Kestal says...", "Hello\nWorld" } },
        { ModuleFrameWriter (0x61).byte (1).byte (0x0e).byte (0).text ("Done").finish(),
          { LinkDialog::selfClosingMessage, "Kestal says...", "Done" } },
        { ModuleFrameWriter (0x61).byte (0).byte (0x0e).byte (0).text ("No<br>drive").finish(),
          { LinkDialog::error, "Kestal says...", "No\ndrive" } },
        { ModuleFrameWriter (0x27).byte (0).text ("Stored<br>!").finish(),
          { LinkDialog::selfClosingMessage, "Kestal says...", "Stored<br>!" } },
        { ModuleFrameWriter (0x29).byte (0).text ("Initialized").finish(),
          { LinkDialog::selfClosingMessage, "Kestal says...", "Initialized" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (hexOf (c.frame));
        outlet.dialogs.clear();
        receive (c.frame);
        ASSERT_EQ (outlet.dialogs.size(), 1u);
        EXPECT_EQ (outlet.dialogs[0], c.expected);
    }
    EXPECT_EQ (state.storeAnswers.load(), 1);
    EXPECT_EQ (state.driveAnswers.load(), 2);
}

// An operation result makes the link run. A download it interrupts is given up, with its
// window closed, so the user is not left behind a modal window that nothing closes; a
// download already complete is left for the tick to finish.
TEST_F (Dispatcher, AnOperationResultEndsAnInterruptedDownloadAndItsWindow)
{
    for (int i = 0; i < 40; ++i)
        presetName ("P");
    systemReply (0, 0x0e, 0, "No USB drive");
    EXPECT_EQ (state.syncState.load(), LinkState::running);
    EXPECT_DOUBLE_EQ (outlet.progress, 1.0);
    ASSERT_EQ (outlet.dialogs.size(), 1u);
    EXPECT_EQ (outlet.dialogs[0].type, LinkDialog::error);

    // The chain is gone: nothing moves it on, even in a state that takes download replies.
    state.syncState = LinkState::downloading;
    const auto sent = outlet.sent.size();
    presetName ("late");
    EXPECT_EQ (outlet.sent.size(), sent);
    EXPECT_EQ (data.getNumPresetNames(), 40);

    state.syncState = LinkState::downloadComplete;
    outlet.progress = 0.5;
    systemReply (1, 0x0e, 0, "Done");
    EXPECT_EQ (state.syncState.load(), LinkState::downloadComplete);
    EXPECT_DOUBLE_EQ (outlet.progress, 0.5);
}

TEST_F (Dispatcher, ResyncRequestsAndFinishedExpansionsArePostedNotActedOn)
{
    receive (ModuleFrameWriter (0x00).byte (0));
    systemReply (0, 0x0c, 0, {});
    EXPECT_EQ (outlet.resyncs, 2);
    EXPECT_EQ (state.syncState.load(), LinkState::downloading);

    // Without a data byte a frame is not accepted.
    receive (FrameBytes { 0xf0, 0x75, 0x26, 0x10, 0x00, 0xf7 });
    EXPECT_EQ (outlet.resyncs, 2);
}

TEST_F (Dispatcher, FileEntriesCollectUntilTheLastSetsTheTitle)
{
    systemReply (1, 0x04, 0, "BANK1.BNK");
    EXPECT_FALSE (data.takeFileChooserRequest().has_value());
    systemReply (0, 0x04, 0, "BANK2.BNK");
    auto request = data.takeFileChooserRequest();
    ASSERT_TRUE (request.has_value());
    EXPECT_EQ (request->title, "Select Bank file to import");
    EXPECT_EQ (request->kind, ModuleData::FileList::banks);
    EXPECT_EQ (request->files.joinIntoString ("|"), "BANK1.BNK|BANK2.BNK");
    EXPECT_FALSE (data.takeFileChooserRequest().has_value());

    data.clearUsbFileList();
    systemReply (1, 0x09, 0, "Organ.2ex");
    systemReply (0, 0x09, 0, "a.2exb.2ex");
    EXPECT_EQ (data.takeFileChooserRequest()->files.joinIntoString ("|"), "Organ|ab");

    data.clearUsbFileList();
    systemReply (0, 0x0b, 0, "Strings.log");
    request = data.takeFileChooserRequest();
    EXPECT_EQ (request->title, "Select Expansion to uninstall");
    EXPECT_EQ (request->files.joinIntoString ("|"), "Strings");
}

TEST_F (Dispatcher, DeviceInformationAsksForTheNextItem)
{
    state.syncState = LinkState::running;
    outlet.sent.clear();
    systemReply (0, 0x0d, 0, "OS 2.41");
    EXPECT_EQ (lastSent(), "F0 75 26 10 60 0D 02 F7");
    systemReply (0, 0x0d, 2, "ID-1");
    EXPECT_EQ (lastSent(), "F0 75 26 10 60 0D 03 F7");
    systemReply (0, 0x0d, 3, "412 MB");
    EXPECT_EQ (lastSent(), "F0 75 26 10 60 0D 01 F7");
    systemReply (0, 0x0d, 1, "2.41");
    systemReply (0, 0x0d, 4, "ignored");
    EXPECT_EQ (outlet.sent.size(), 3);

    EXPECT_EQ (data.getDeviceInfo (ModuleData::versionItem), "OS 2.41");
    EXPECT_EQ (data.getDeviceInfo (ModuleData::machineIdItem), "ID-1");
    EXPECT_EQ (data.getDeviceInfo (ModuleData::freeMemoryItem), "412 MB");
    EXPECT_EQ (data.takeFirmwareVersion(), "2.41");
    EXPECT_EQ (data.takeFirmwareVersion(), "");
}

TEST_F (Dispatcher, ActiveSensingRestartsTheHeartbeatCount)
{
    outlet.sent.clear();
    state.sensingTicks = 99;
    dispatcher.handleModuleMessage (juce::MidiMessage (0xfe));
    EXPECT_EQ (state.sensingTicks.load(), 0);

    // Anything else from the module's input is not passed anywhere.
    dispatcher.handleModuleMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_TRUE (outlet.sent.isEmpty());
}
