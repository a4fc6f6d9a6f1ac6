#include "editor/vocabulary/DefaultMidiMap.h"
#include "tests/editor/EditorOnEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"

namespace
{
    // The link as a row finds it: running with the preset names downloaded; connected again
    // but with the download not yet past its first request (no preset names); dropped.
    enum class Link
    {
        running,
        connectedWithoutNames,
        dropped
    };

    enum class Answer
    {
        none,
        ok,
        cancel
    };

    struct Shown
    {
        int type = -1;
        juce::String title, text;
    };

    const juce::String usbText { "Please connect a FAT32 USB Drive to the Kestal, wait 5~10 seconds then click OK to proceed." };
    const Shown exportPreset { 3, "Export Current Preset?", usbText };
    const Shown exportBank { 3, "Export Bank?", usbText };
    const Shown resetMap { 3, "Reset Midi Map?", "Are you sure you want to reset the whole Midi Map to default values?" };
    const Shown firmware { 4, "Please hold on", GlobalsControls::firmwareText };
    const Shown tuningInfo { 0, "Important Information",
                             "Changing the global tuning requires a power-cycle. The new tuning setting will be effective at the next boot." };

    struct Row
    {
        Link link;
        const char* controlID;
        double value;
        juce::StringArray frames;            // sent by the control
        std::optional<Shown> dialog;         // opened by it
        Answer answer = Answer::none;        // given to the dialog
        juce::StringArray framesOnAnswer {}; // sent by the answer
        double tuningHz = 440;               // what "sld_Tuning" shows
    };

    struct HandlersOnEmulator : EditorOnEmulator
    {
        HandlersOnEmulator()
        {
            emulator.editModule ([] (EmulatedModule& m) { m.firmwareUpdateTimeMs = 0; });
        }

        void bringLinkTo (Link wanted)
        {
            if (wanted == current)
                return;

            if (wanted == Link::running)
                connectByItself();
            else if (wanted == Link::connectedWithoutNames)
                editor->SyncStart(); // drops the link; the new download waits for quiet ticks, which no one runs
            else
                editor->ResetAll();
            current = wanted;
        }

        // Opens and closes the dialog with a title no row uses: what it shows afterwards is
        // what the action opened.
        std::optional<Shown> dialogOpenedBy (const std::function<void()>& action)
        {
            auto& dialog = *editor->dialogWindow;
            dialog.Open (0, "(none)", {}, nullptr);
            dialog.Close();
            action();
            if (dialog.getTitle() == "(none)")
                return std::nullopt;
            return Shown { dialog.getType(), dialog.getTitle(), dialog.getText() };
        }

        void answer (bool yes)
        {
            editor->dialogWindow->keyPressed (juce::KeyPress (yes ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey), nullptr);
        }

        Link current = Link::dropped;
    };

    juce::String describe (const std::optional<Shown>& s)
    {
        return s ? juce::String (s->type) + " | " + s->title + " | " + s->text : juce::String ("(no dialog)");
    }
}

TEST_F (HandlersOnEmulator, EachControlsFramesAndDialogByLinkState)
{
    const juce::String setGlobal = "F0 75 26 10 12 ";
    const Row rows[] = {
        { Link::running, "btn_PresetInit", 0, { "F0 75 26 10 28 00 00 F7" }, {} },
        { Link::running, "btn_PresetImport", 0, { "F0 75 26 10 60 07 00 F7" }, {} },
        { Link::running, "btn_PresetExport", 0, {}, exportPreset, Answer::cancel, {} },
        { Link::running, "btn_PresetExport", 0, {}, exportPreset, Answer::ok, { "F0 75 26 10 60 06 00 F7" } },
        { Link::running, "sld_DSP1_Channel", 5, { setGlobal + "01 05 F7" }, {} },
        { Link::running, "sld_DSP2_Channel", 16.7, { setGlobal + "02 10 F7" }, {} },
        { Link::running, "toggle_DSP1_Volume", 1, { setGlobal + "03 00 F7" }, {} },
        { Link::running, "toggle_DSP1_Volume", 0, { setGlobal + "03 01 F7" }, {} },
        { Link::running, "toggle_DSP2_Volume", 1, { setGlobal + "04 00 F7" }, {} },
        { Link::running, "toggle_DSP2_Volume", 0, { setGlobal + "04 01 F7" }, {} },
        { Link::running, "sld_Tuning", 445, {}, {} },
        { Link::running, "btn_SetTuning", 0, { setGlobal + "00 0A F7" }, tuningInfo },
        { Link::running, "btn_SetTuning", 0, { setGlobal + "00 00 F7" }, tuningInfo, Answer::none, {}, 430 },
        { Link::running, "btn_SetTuning", 0, { setGlobal + "00 14 F7" }, tuningInfo, Answer::none, {}, 450 },
        { Link::running, "btn_ExportBank", 0, {}, exportBank, Answer::cancel, {} },
        { Link::running, "btn_ExportBank", 0, {}, exportBank, Answer::ok, { "F0 75 26 10 60 03 00 F7" } },
        { Link::running, "btn_ImportBank", 0, { "F0 75 26 10 60 04 00 F7" }, {} },
        { Link::running, "btn_InstallExpansion", 0, { "F0 75 26 10 60 09 00 F7" }, {} },
        { Link::running, "btn_UninstallExpansion", 0, { "F0 75 26 10 60 0B 00 F7" }, {} },
        { Link::running, "btn_ResetMidiMapFactory", 0, {}, resetMap, Answer::cancel, {} },
        { Link::running, "lbl_VersionString", 0, {}, {} },
        { Link::running, "btn_presetinit", 0, {}, {} },
        { Link::running, "btn_UpdateFirmware", 0, { "F0 75 26 10 60 01 00 F7" }, firmware },

        // The rows that need preset names do nothing without them; the others still act.
        { Link::connectedWithoutNames, "btn_PresetInit", 0, {}, {} },
        { Link::connectedWithoutNames, "btn_PresetImport", 0, {}, {} },
        { Link::connectedWithoutNames, "btn_PresetExport", 0, {}, {} },
        { Link::connectedWithoutNames, "btn_ExportBank", 0, {}, {} },
        { Link::connectedWithoutNames, "btn_ImportBank", 0, { "F0 75 26 10 60 04 00 F7" }, {} },
        { Link::connectedWithoutNames, "btn_InstallExpansion", 0, { "F0 75 26 10 60 09 00 F7" }, {} },
        { Link::connectedWithoutNames, "btn_UninstallExpansion", 0, { "F0 75 26 10 60 0B 00 F7" }, {} },
        { Link::connectedWithoutNames, "sld_DSP1_Channel", 3, { setGlobal + "01 03 F7" }, {} },
        { Link::connectedWithoutNames, "toggle_DSP2_Volume", 0, { setGlobal + "04 01 F7" }, {} },
        { Link::connectedWithoutNames, "btn_SetTuning", 0, { setGlobal + "00 0A F7" }, tuningInfo },
        { Link::connectedWithoutNames, "btn_ResetMidiMapFactory", 0, {}, resetMap, Answer::cancel, {} },

        // Not connected: nothing is sent and no dialog opens, whichever control reports.
        { Link::dropped, "btn_PresetInit", 0, {}, {} },
        { Link::dropped, "btn_PresetExport", 0, {}, {} },
        { Link::dropped, "btn_UpdateFirmware", 0, {}, {} },
        { Link::dropped, "sld_DSP1_Channel", 5, {}, {} },
        { Link::dropped, "toggle_DSP1_Volume", 1, {}, {} },
        { Link::dropped, "btn_SetTuning", 0, {}, {} },
        { Link::dropped, "btn_ExportBank", 0, {}, {} },
        { Link::dropped, "btn_ImportBank", 0, {}, {} },
        { Link::dropped, "btn_ResetMidiMapFactory", 0, {}, {} },
    };

    auto& ui = *editor->mainUI;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.controlID) + " " + juce::String (row.value) + " in link state " + juce::String ((int) row.link));
        bringLinkTo (row.link);
        ui.Update ("sld_Tuning", row.tuningHz);

        std::optional<Shown> shown;
        const auto frames = framesSentBy ([&] { shown = dialogOpenedBy ([&] { ui.reportValue (row.controlID, row.value); }); });
        EXPECT_EQ (frames.joinIntoString (" | "), row.frames.joinIntoString (" | "));
        EXPECT_EQ (describe (shown), describe (row.dialog));

        if (row.answer != Answer::none)
        {
            const auto answered = framesSentBy ([&] { answer (row.answer == Answer::ok); });
            EXPECT_EQ (answered.joinIntoString (" | "), row.framesOnAnswer.joinIntoString (" | "));
        }
    }
}

TEST_F (HandlersOnEmulator, TheFirmwareUpdateHoldsTheLinkOpenUntilTheModuleAnswers)
{
    connectByItself();
    // The module installs in silence: it answers only when the test says so.
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x60, 0x01 });
    emulator.setActiveSensing (false);

    editor->mainUI->reportValue ("btn_UpdateFirmware", 0);
    EXPECT_EQ (state().syncState.load(), LinkState::idle);
    EXPECT_TRUE (state().isConnected.load());

    // However long the module is silent, no tick drops the link.
    for (int i = 0; i < ModuleLink::sensingTimeoutTicks + 5; ++i)
        tick();
    EXPECT_TRUE (state().isConnected.load());

    emulator.sendOperationResult (true, "Firmware updated.");
    ASSERT_TRUE (pumpUntil ([this] { return state().syncState == LinkState::running; }));
    EXPECT_TRUE (pumpUntil ([this] { return editor->dialogWindow->getTitle() == "Kestal says..."; }));
}

// The firmware wait has no time-out, and it names the key that leaves it. Its hold ends
// however the wait goes: closed with Escape or Return, or replaced by a message of the module
// or the editor's own notice of a newer firmware, whichever way that is closed. A module that
// then stays silent on its cable, as one behind a MIDI interface does while it restarts,
// ends in the disconnection message, and Connect downloads again. Clicks and keys go
// through the window.
TEST_F (HandlersOnEmulator, TheFirmwareWaitCanAlwaysBeLeft)
{
    connectByItself();
    editor->mainUI->tabs->setCurrentTabIndex (4); // Globals
    const auto disconnection = LinkDialogs::disconnection();
    auto& dialog = *editor->dialogWindow;
    auto& connect = *editor->bottomBar->connectButton;
    auto& updateFirmware = layoutButton ("btn_UpdateFirmware");
    const auto awaitDialog = [&] (const juce::String& title)
    {
        ASSERT_TRUE (pumpUntil ([&] { return dialog.isVisible() && dialog.getTitle() == title; })) << dialogShown();
    };
    const auto showModuleMessage = [&]
    {
        emulator.sendDeviceMessage ("Installing firmware 2.50");
        awaitDialog (LinkDialogs::moduleTitle());
    };

    struct Case
    {
        const char* what;
        std::function<void()> leaveWait;
    };
    const Case cases[] = {
        { "Escape", [&] { typeKey (juce::KeyPress::escapeKey); } },
        { "Return", [&] { typeKey (juce::KeyPress::returnKey); } },
        { "a message of the module in its place, closed by its countdown, then Escape", [&]
          {
              showModuleMessage();
              while (dialog.isVisible())
                  dialog.timerCallback();
              typeKey (juce::KeyPress::escapeKey);
          } },
        { "a message of the module in its place, closed with Escape", [&]
          {
              showModuleMessage();
              typeKey (juce::KeyPress::escapeKey);
          } },
        { "the notice of a newer firmware in its place, closed with OK", [&]
          {
              editor->ShowFirmwareUpdateResult (VersionCheck::newerAvailable, "Kestal Firmware 2.50 is available.");
              awaitDialog ("FIRMWARE UPDATE");
              for (auto* child : dialog.getChildren())
                  if (auto* ok = dynamic_cast<SquareButton*> (child); ok != nullptr && ok->isVisible())
                      clickThroughWindow (*ok);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The module installs in silence and never answers on this link.
        emulator.addFault ({ ReplyFault::Kind::Drop, 0x60, 0x01 });
        emulator.setActiveSensing (false);
        clickThroughWindow (updateFirmware);
        settle();
        for (int i = 0; i < 2 * ModuleLink::sensingTimeoutTicks; ++i)
            tick();
        ASSERT_EQ (dialogShown(), firmware.title + "Text: " + firmware.text);
        EXPECT_TRUE (dialog.getText().contains ("Escape"));

        c.leaveWait();
        ASSERT_FALSE (dialog.isVisible()) << dialogShown();
        settle();
        for (int i = 0; i <= ModuleLink::sensingTimeoutTicks && state().isConnected; ++i)
            tick();
        EXPECT_EQ (dialogShown(), disconnection.title + "Text: " + disconnection.text);
        EXPECT_TRUE (connect.isEnabled());
        EXPECT_EQ (connect.offText, "Connect");

        emulator.clearFaults();
        emulator.setActiveSensing (true);
        typeKey (juce::KeyPress::escapeKey);
        clickThroughWindow (connect);
        awaitDownload();
        completeConnection();
        EXPECT_EQ (connect.offText, "Connected");
    }
}

TEST_F (HandlersOnEmulator, ExportsThePresetCurrentWhenOkIsClicked)
{
    connectByItself();
    auto& ui = *editor->mainUI;

    ui.reportValue ("btn_PresetExport", 0);
    emulator.sendFrame (ModuleFrameWriter (0x21).byte (9).byte (0).finish()); // the module's front panel
    settle();
    EXPECT_EQ (framesSentBy ([&] { answer (true); }), juce::StringArray { "F0 75 26 10 60 06 09 F7" });
}

TEST_F (HandlersOnEmulator, NoPresetIsNamedWhileTheModuleHasNotReportedItsCurrentOne)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, 0x20 });
    connectByItself();
    auto& ui = *editor->mainUI;
    ASSERT_EQ (state().currentPreset(), LinkState::none);
    EXPECT_TRUE (framesSentBy ([&] { ui.reportValue ("btn_PresetInit", 0); }).isEmpty());
    EXPECT_EQ (dialogShown(), "ErrorText: " + PresetControls::noPresetToInitializeText);
    // Without a preset to export the confirmation would only lead to the same answer.
    EXPECT_TRUE (framesSentBy ([&] { ui.reportValue ("btn_PresetExport", 0); }).isEmpty());
    EXPECT_EQ (dialogShown(), "ErrorText: " + PresetControls::noPresetToExportText);
    EXPECT_TRUE (framesSentBy ([&] { answer (true); }).isEmpty());
}

// The export confirmed after a DSP click the module has not answered yet: nothing is
// exported, and the user is told why.
TEST_F (HandlersOnEmulator, AnExportConfirmedWhileNoPresetIsCurrentSaysWhy)
{
    connectByItself();
    auto& ui = *editor->mainUI;
    ui.reportValue ("btn_PresetExport", 0);
    emulator.setReplyLatency (500, 500);
    testsupport::click (*editor->bottomBar->dsp2Button);
    ASSERT_EQ (state().currentPreset(), LinkState::none);
    sentOnMessageThread.clear();
    answer (true);
    EXPECT_TRUE (sentOnMessageThread.isEmpty()) << sentOnMessageThread.joinIntoString (" | ");
    EXPECT_EQ (dialogShown(), "ErrorText: " + PresetControls::noPresetToExportText);
}

// A slow module: between a click on DSP 2 and the module's report of DSP 2's preset, the
// buttons that act on the current preset never act on DSP 1's (nor does STORE offer its slot);
// once the report is in, they act on DSP 2's.
TEST_F (HandlersOnEmulator, AfterADspClickNothingActsOnThePresetOfTheDspLeft)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 5, 9 }; });
    connectByItself();
    auto& ui = *editor->mainUI;
    const auto storeDestination = [this]
    {
        editor->HandleControlChanged ({}, "btn_PresetStore", 0.0);
        for (auto* row : editor->storePresetForm->storeForm->fields)
            if (auto* box = dynamic_cast<VynCustomComboBox*> (row))
                return box->selectedText.substring (0, 3);
        return juce::String ("(none)");
    };
    ASSERT_EQ (storeDestination(), "005");

    emulator.setReplyLatency (500, 500);
    sentOnMessageThread.clear();
    testsupport::click (*editor->bottomBar->dsp2Button);
    ui.reportValue ("btn_PresetInit", 0);
    ui.reportValue ("btn_PresetExport", 0);
    answer (true);
    EXPECT_NE (storeDestination(), "005");
    const auto sent = sentOnMessageThread;
    ASSERT_FALSE (sent.isEmpty());
    EXPECT_EQ (sent[0], "F0 75 26 10 02 01 00 F7");
    EXPECT_FALSE (sent.contains ("F0 75 26 10 28 05 00 F7")) << sent.joinIntoString (" | ");
    EXPECT_FALSE (sent.contains ("F0 75 26 10 60 06 05 F7")) << sent.joinIntoString (" | ");

    settle();
    tick();
    EXPECT_EQ (framesSentBy ([&] { ui.reportValue ("btn_PresetInit", 0); }), juce::StringArray { "F0 75 26 10 28 09 00 F7" });
    EXPECT_EQ (storeDestination(), "009");
}

TEST_F (HandlersOnEmulator, AnAnswerAfterTheLinkDroppedExportsNothing)
{
    connectByItself();
    auto& ui = *editor->mainUI;
    for (const auto* id : { "btn_PresetExport", "btn_ExportBank" })
    {
        SCOPED_TRACE (id);
        ui.reportValue (id, 0);
        editor->ResetAll();
        EXPECT_TRUE (framesSentBy ([&] { answer (true); }).isEmpty());
        reconnect();
    }
}

TEST_F (HandlersOnEmulator, FactoryResetSendsEverySlotOfTheFactoryMap)
{
    // The module's map and the editor's table start away from the factory's.
    emulator.editModule ([] (EmulatedModule& m) { for (auto& p : m.parameters) p.cc = 99; });
    connectByItself();
    auto& table = *editor->midiMapTable;
    ASSERT_EQ (table.numRows, 428);
    ASSERT_EQ (table.cellText (2, 0), "99");

    editor->mainUI->reportValue ("btn_ResetMidiMapFactory", 0);
    const auto frames = framesSentBy ([&] { answer (true); });
    ASSERT_EQ (frames.size(), numMidiMapSlots);
    EXPECT_EQ (frames[0], "F0 75 26 10 52 07 00 00 F7");   // veq_vol, CC 7
    EXPECT_EQ (frames[3], "F0 75 26 10 52 0A 00 03 F7");   // veq_bas, CC 10
    EXPECT_TRUE (frames[427].startsWith ("F0 75 26 10 52 ") && frames[427].endsWith (" 03 2B F7")); // slot 427
    EXPECT_FALSE (editor->loadingDialog.isJobRunning());

    settle();
    const auto module = emulator.getModule();
    for (int slot = 0; slot < numMidiMapSlots; ++slot)
    {
        const int factory = DefaultMidiMap[(size_t) slot].cc;
        EXPECT_EQ (module.parameters[(size_t) slot].cc, factory) << slot;
        EXPECT_EQ (table.cellText (2, slot), factory == 0 ? juce::String ("OFF") : juce::String (factory)) << slot;
    }
    EXPECT_EQ (editor->getLink().getData().getParameters()[0].cc, 7);
}

// One confirmation, one operation: while the module has not answered an INITIALIZE or an
// export (its answer lost here, then sent by hand), the same action pressed again sends
// nothing and says so; once it has answered, or the link was dropped and made again, the
// action acts.
TEST_F (HandlersOnEmulator, AnOperationGoesOutOnceUntilTheModuleAnswersOrTheLinkDrops)
{
    constexpr int initPreset = 0x28, initResult = 0x29, systemCommand = 0x60, exportBankOp = 0x03, exportPresetOp = 0x06;
    struct Case
    {
        const char* controlID;
        const char* what;
        bool asks;
        int command, selector;
        juce::String frame;
        std::function<void()> answerByHand;
    };
    const Case cases[] = {
        { "btn_PresetInit", "INITIALIZE", false, initPreset, -1, "F0 75 26 10 28 00 00 F7",
          [this] { emulator.sendFrame (ModuleFrameWriter (initResult).byte (0).text ("Preset 000 initialized.").finish()); } },
        { "btn_PresetExport", "EXPORT", true, systemCommand, exportPresetOp, "F0 75 26 10 60 06 00 F7",
          [this] { emulator.sendOperationResult (true, "Preset 000 exported to the USB drive."); } },
        { "btn_ExportBank", "Export Preset Bank", true, systemCommand, exportBankOp, "F0 75 26 10 60 03 00 F7",
          [this] { emulator.sendOperationResult (true, "Preset bank exported to the USB drive."); } },
    };

    connectByItself();
    auto& ui = *editor->mainUI;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.controlID);
        const auto act = [&]
        {
            return framesSentBy ([&]
            {
                ui.reportValue (c.controlID, 0);
                if (c.asks)
                    answer (true);
            }).joinIntoString (" | ");
        };

        emulator.addFault ({ ReplyFault::Kind::Drop, c.command, c.selector, 0, 1 });
        EXPECT_EQ (act(), c.frame);
        for (int again = 0; again < 2; ++again)
        {
            EXPECT_TRUE (framesSentBy ([&] { ui.reportValue (c.controlID, 0); }).isEmpty());
            EXPECT_EQ (dialogShown(), juce::String ("Please waitText: The Kestal has not answered the last ") + c.what
                                          + " yet, so nothing more was sent. Please wait for its answer.");
            editor->dialogWindow->Close();
        }

        c.answerByHand();
        settle();
        editor->dialogWindow->Close();
        EXPECT_EQ (act(), c.frame);
        settle(); // answered

        emulator.addFault ({ ReplyFault::Kind::Drop, c.command, c.selector, 0, 1 });
        editor->dialogWindow->Close();
        EXPECT_EQ (act(), c.frame);
        reconnect();
        EXPECT_EQ (act(), c.frame);
        settle();
        editor->dialogWindow->Close();
    }
}
