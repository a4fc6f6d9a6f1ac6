#include "editor/program/ProgramXml.h"
#include "tools/emulator/ModuleFrameWriter.h"
#include "tests/editor/exchange/EditorOnExchange.h"

namespace
{
constexpr int paramValueCommand = 0x46;
constexpr int getOperation = 0;

struct ProgramExport : EditorOnExchange
{
    // Values unlike those of the download, so only a read brings them.
    void changeEveryValue (int seed)
    {
        emulator.editModule ([seed] (EmulatedModule& m)
        {
            for (size_t i = 0; i < m.parameters.size(); ++i)
                m.parameters[i].value = (int) ((i * 7 + (size_t) seed) % (size_t) (m.parameters[i].maxValue + 1));
        });
    }

    // The program the module holds now, as the editor writes it.
    juce::String programOfModule()
    {
        const auto module = emulator.getModule();
        ModuleData::ProgramSnapshot program;
        program.soundName = module.sounds[(size_t) module.currentSound[(size_t) module.activeDsp]].name;
        for (size_t i = 0; i < module.parameters.size(); ++i)
        {
            ParamSpecsStruct p;
            p.id = module.parameters[i].id;
            p.value = module.parameters[i].value;
            program.parameters.add (p);
        }
        return ProgramXml::build (program);
    }

    juce::String currentPresetName()
    {
        const auto module = emulator.getModule();
        return module.presets[(size_t) module.currentPreset[(size_t) module.activeDsp]].name;
    }

    ProgramExchange::ExportState exportState() { return editor->programExchange->getExportState(); }

    // Reads of value `index` the module was asked for.
    int requestsFor (int index)
    {
        const auto frame = ModuleRequest::ParamValue (ParamValueOp::Get, index);
        int n = 0;
        for (const auto& message : emulator.getTranscript())
            n += message.bytes.size() == (size_t) frame->getRawDataSize()
                 && std::equal (message.bytes.begin(), message.bytes.end(), frame->getRawData());
        return n;
    }

    // The upload form shown by the tick after the read, with the program and the preset's name.
    void expectUploadFormWith (const juce::String& program)
    {
        tick();
        ASSERT_TRUE (panel().isVisible());
        EXPECT_TRUE (panel().getUploadForm().isVisible());
        EXPECT_FALSE (panel().getDownloadList().isVisible());
        EXPECT_EQ (panel().getUploadForm().fileName->editor->getText(), currentPresetName());
        EXPECT_EQ (panel().getFileData(), program);
        EXPECT_EQ (exportState(), ProgramExchange::ExportState::none);
        EXPECT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.isThreadRunning(); }));
    }

    // Lets an Active Sensing arrive whenever the link has gone half its limit without one,
    // so that ticks driven fast do not count as the module's silence.
    void keepLinkAlive()
    {
        if (state().sensingTicks > ModuleLink::sensingTimeoutTicks / 2)
        {
            ASSERT_TRUE (pumpUntil ([this] { return state().sensingTicks == 0; }));
        }
    }

    void dropValueReportsFrom (int index, int count = -1)
    {
        emulator.clearFaults();
        emulator.addFault ({ ReplyFault::Kind::Drop, paramValueCommand, getOperation, index, count });
    }
};
} // namespace

TEST_F (ProgramExport, UploadReadsEveryValueBackAndOffersTheProgramUnderThePresetsName)
{
    connectByItself();
    changeEveryValue (1);
    emulator.clearTranscript();

    press (ProgramExchange::uploadButtonID);
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::reading);

    // The read runs on the module's answers (it may be over before the next line on a fast
    // machine); its end closes the progress window, and the form waits for the tick.
    settle();
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::ready);
    EXPECT_FALSE (editor->loadingDialog.isJobRunning());
    EXPECT_FALSE (panel().isVisible());
    expectUploadFormWith (programOfModule());

    const int numParameters = (int) emulator.getModule().parameters.size();
    for (int index = 0; index < numParameters; ++index)
        ASSERT_EQ (requestsFor (index), 1) << index;
}

TEST_F (ProgramExport, AMachineIdNamedOnTheTickThatHandsTheProgramOverLeavesTheUploadFormShown)
{
    // The tick that completes the download asks for the device information; UPLOAD right
    // after it, so the module's machine ID and the program are both there for the next tick.
    editor->stopTimer();
    ASSERT_TRUE (awaitAutomaticDownload());
    settle();
    tick();
    ASSERT_EQ (state().syncState.load(), LinkState::running);
    changeEveryValue (4);
    press (ProgramExchange::uploadButtonID);
    settle();
    ASSERT_TRUE (pumpUntil ([this] { return exportState() == ProgramExchange::ExportState::ready; }));
    ASSERT_NE (panel().getDeviceId(), emulator.getModule().deviceInfo[2]);

    // Taking the machine ID sets the panel up anew: that comes first, then the form is shown.
    expectUploadFormWith (programOfModule());
    EXPECT_EQ (panel().getDeviceId(), emulator.getModule().deviceInfo[2]);
}

TEST_F (ProgramExport, AReadTakenOverByAnotherIsMadeAgainInFull)
{
    connectByItself();

    // The module keeps back its answer for index 50: the export's read waits there.
    changeEveryValue (2);
    dropValueReportsFrom (50, 1);
    press (ProgramExchange::uploadButtonID);
    settle();
    ASSERT_EQ (state().valueRead.load().next, 50);

    // The effect page's read takes the chain over (the tab handler starts it so); the
    // export reads everything again rather than offer values it never read.
    const auto effects = state().effectParamRange.load();
    editor->getLink().startValueRead (effects.first, effects.last, ValueReadPurpose::effects);
    settle();
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::ready);
    expectUploadFormWith (programOfModule());
    editor->cloudManager->setVisible (false);

    // UPLOAD again while the first read still waits: only the newer read counts.
    changeEveryValue (3);
    dropValueReportsFrom (50, 1);
    press (ProgramExchange::uploadButtonID);
    settle();
    ASSERT_EQ (state().valueRead.load().next, 50);
    press (ProgramExchange::uploadButtonID);
    settle();
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::ready);
    expectUploadFormWith (programOfModule());
}

// One value the module never reports (a reply lost on the way): the read waits for it until
// the link's stall limit, then reads every value again, and the whole program is offered.
TEST_F (ProgramExport, AReadLeftUnansweredIsMadeAgainInFullAndOffersTheWholeProgram)
{
    connectByItself();
    changeEveryValue (6);
    constexpr int lostIndex = 50;
    dropValueReportsFrom (lostIndex, 1);
    emulator.clearTranscript();
    press (ProgramExchange::uploadButtonID);
    settle();
    ASSERT_EQ (state().valueRead.load().next, lostIndex);

    for (int n = 0; n <= ModuleLink::readStallLimitTicks; ++n)
    {
        keepLinkAlive();
        tick();
    }
    ASSERT_TRUE (pumpPostedMessages());
    settle();
    ASSERT_TRUE (pumpUntil ([this] { return exportState() == ProgramExchange::ExportState::ready; }))
        << dialogText();
    expectUploadFormWith (programOfModule());
    EXPECT_FALSE (editor->dialogWindow->isVisible()) << dialogText();

    const int numParameters = (int) emulator.getModule().parameters.size();
    for (int index = 0; index < numParameters; ++index)
        ASSERT_EQ (requestsFor (index), index <= lostIndex ? 2 : 1) << index;
}

TEST_F (ProgramExport, AModuleThatStopsAnsweringReadsEndsTheExportWithAMessage)
{
    connectByItself();
    dropValueReportsFrom (10);
    emulator.clearTranscript();
    press (ProgramExchange::uploadButtonID);

    // Each read that stalls is given up after a while and made again, twice at most (as the
    // README tells the user): three reads in all.
    constexpr int readsAtMost = 3;
    for (int n = 0; exportState() == ProgramExchange::ExportState::reading; ++n)
    {
        ASSERT_LT (n, (readsAtMost + 1) * (ModuleLink::readStallLimitTicks + 1));
        keepLinkAlive();
        tick();
        ASSERT_TRUE (pumpPostedMessages());
    }

    EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, ProgramExchange::readFailedText));
    EXPECT_EQ (requestsFor (0), readsAtMost);
    EXPECT_FALSE (editor->loadingDialog.isJobRunning());
    EXPECT_FALSE (panel().isVisible());
    EXPECT_EQ (state().syncState.load(), LinkState::running);
}

TEST_F (ProgramExport, ADisconnectionDuringTheReadClosesTheProgressWindowAndOffersNothing)
{
    connectByItself();
    dropValueReportsFrom (10);
    press (ProgramExchange::uploadButtonID);
    settle();

    emulator.setActiveSensing (false);
    ASSERT_TRUE (ports.waitUntilDelivered (10000));
    for (int n = 0; n <= ModuleLink::sensingTimeoutTicks; ++n)
    {
        tick();
        ASSERT_TRUE (pumpPostedMessages());
    }

    // The link's own message says what happened, and nothing of ours replaces it.
    const auto disconnection = LinkDialogs::disconnection();
    EXPECT_TRUE (dialogShows (disconnection.title, disconnection.text));
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::none);
    EXPECT_FALSE (editor->loadingDialog.isJobRunning());
    EXPECT_FALSE (panel().isVisible());
}

namespace
{
// The module over a slow link, playing preset 064 on DSP 2 when UPLOAD is clicked.
struct ExportWhileThePresetChanges : ProgramExport
{
    static constexpr int heldIndex = 200;
    static constexpr int firstSeed = 1, laterSeed = 5;

    void SetUp() override
    {
        emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 0, 64 }; });
        connectByItself();
        testsupport::click (*editor->bottomBar->dsp2Button);
        settle();
        tick();
        ASSERT_EQ (state().activeDsp(), 1);
        ASSERT_EQ (state().currentPreset(), 64);
        changeEveryValue (firstSeed);
        emulator.setReplyLatency (3, 3);
    }

    // Starts the upload's read and holds it at `heldIndex`: the module keeps that answer back
    // until the test lets it go, so the change comes halfway through the read whatever the
    // machine's load.
    void startUploadHeldHalfway()
    {
        dropValueReportsFrom (heldIndex, 1);
        press (ProgramExchange::uploadButtonID);
        ASSERT_TRUE (pumpUntil ([this] { return state().valueRead.load().next == heldIndex && emulator.isIdle(); }));
    }

    // The answer the module held back, sent as it would have left before the change.
    void releaseHeldAnswer()
    {
        const auto p = emulator.getModule().parameters[(size_t) heldIndex];
        emulator.sendFrame (ModuleFrameWriter (0x47).byte (p.value).number14 (heldIndex).byte (0).text (p.displayText()).finish());
    }

    // Ticks until the export has either prepared its program or ended.
    void awaitExportEnd()
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (exportState() == ProgramExchange::ExportState::reading)
        {
            ASSERT_LT (juce::Time::getMillisecondCounter(), deadline);
            keepLinkAlive();
            tick();
            pumpFor (20);
        }
    }

    // Either the program of the preset the module plays now, under that preset's name, with
    // every value as the module holds it now, or a message and no form.
    void expectTheNewPresetsProgramOrAMessage()
    {
        awaitExportEnd();
        settle();
        if (exportState() == ProgramExchange::ExportState::ready)
        {
            expectUploadFormWith (programOfModule());
            return;
        }
        EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, ProgramExchange::presetChangedText));
        EXPECT_FALSE (panel().isVisible());
    }
};
} // namespace

// What the module reports on its own while the upload reads: its DSP button pressed (DSP 1
// and then, asked, its preset), or a preset chosen on its panel.
TEST_F (ExportWhileThePresetChanges, AChangeOnTheModuleGivesTheNewPresetsWholeProgram)
{
    struct Case
    {
        const char* what;
        std::function<void (ModuleEmulator&)> change;
    };
    const Case cases[] = {
        { "DSP button", [] (ModuleEmulator& e)
          {
              e.editModule ([] (EmulatedModule& m) { m.activeDsp = 0; });
              e.sendFrame (ModuleFrameWriter (0x02).byte (0).byte (0).finish());
          } },
        { "preset chosen", [] (ModuleEmulator& e)
          {
              e.editModule ([] (EmulatedModule& m) { m.currentPreset[(size_t) m.activeDsp] = 7; });
              e.sendFrame (ModuleFrameWriter (0x21).byte (7).byte (0).finish());
          } },
    };
    int seed = laterSeed;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startUploadHeldHalfway();
        releaseHeldAnswer();
        // What the module plays from now on has values of its own.
        changeEveryValue (++seed);
        c.change (emulator);
        expectTheNewPresetsProgramOrAMessage();
        panel().setVisible (false);
        editor->dialogWindow->Close();
    }
}

// The user clicks DSP 1 while the upload reads DSP 2's preset.
TEST_F (ExportWhileThePresetChanges, ADspClickGivesTheNewPresetsWholeProgram)
{
    startUploadHeldHalfway();
    releaseHeldAnswer();
    changeEveryValue (laterSeed);
    testsupport::click (*editor->bottomBar->dsp1Button);
    expectTheNewPresetsProgramOrAMessage();
    EXPECT_EQ (emulator.getModule().activeDsp, 0);
}

// A module that keeps changing preset gets a message in the end, never a read without end
// and never a program of two presets.
TEST_F (ExportWhileThePresetChanges, AModuleThatKeepsChangingPresetEndsTheExportWithAMessage)
{
    startUploadHeldHalfway();
    releaseHeldAnswer();
    for (int n = 0; exportState() == ProgramExchange::ExportState::reading; ++n)
    {
        ASSERT_LT (n, 1000);
        emulator.sendFrame (ModuleFrameWriter (0x21).byte (n % 128).byte (0).finish());
        keepLinkAlive();
        tick();
        pumpFor (20);
    }
    EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, ProgramExchange::presetChangedText));
    settle();
    tick();
    EXPECT_FALSE (panel().isVisible());
    EXPECT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.isJobRunning(); }));
}

// Between a DSP click and the module's report no preset is current: UPLOAD says so and reads nothing.
TEST_F (ProgramExport, UploadWithNoPresetCurrentSaysWhy)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x20 });
    connectByItself();
    ASSERT_EQ (state().currentPreset(), LinkState::none);
    emulator.clearTranscript();

    press (ProgramExchange::uploadButtonID);
    EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, ProgramExchange::noPresetToUploadText));
    EXPECT_EQ (exportState(), ProgramExchange::ExportState::none);
    settle();
    EXPECT_EQ (requestsFor (0), 0);
}

// A reconnection (the module asks for one; an import or Connect after a lost module do the
// same) names the same machine ID again: the open upload form stays, with what the user typed,
// and can still be closed.
TEST_F (ProgramExport, AReconnectionKeepsTheOpenUploadFormWithWhatWasTyped)
{
    connectByItself();
    press (ProgramExchange::uploadButtonID);
    settle();
    expectUploadFormWith (programOfModule());
    panel().getUploadForm().userName->editor->setText ("Ann", true);
    panel().getUploadForm().fileDescription->editor->setText ("Soft strings", true);

    emulator.sendResyncRequest();
    settle();
    for (int n = 0; n <= ModuleLink::resyncDelayTicks; ++n)
        tick();
    ASSERT_NE (state().syncState.load(), LinkState::running);
    awaitDownload();
    completeConnection();
    settle();
    tick();
    ASSERT_EQ (labelText ("lbl_VersionString"), emulator.getModule().deviceInfo[0]);

    ASSERT_TRUE (panel().isVisible());
    auto& form = panel().getUploadForm();
    EXPECT_TRUE (form.isVisible());
    EXPECT_EQ (form.userName->editor->getText(), "Ann");
    EXPECT_EQ (form.fileName->editor->getText(), currentPresetName());
    EXPECT_EQ (form.fileDescription->editor->getText(), "Soft strings");

    testsupport::click (*form.cancelButton);
    EXPECT_FALSE (panel().isVisible());
}
