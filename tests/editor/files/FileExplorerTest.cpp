#include "tests/editor/EditorOnEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"

#include <algorithm>

namespace
{
    // The layout's list buttons.
    const char* const bankFiles = "btn_ImportBank";
    const char* const presetFiles = "btn_PresetImport";
    const char* const expansionFiles = "btn_InstallExpansion";
    const char* const installedExpansions = "btn_UninstallExpansion";

    constexpr int systemCommand = 0x60, getCurrentPreset = 0x20, reportedDsp = 0x02, reportedPreset = 0x21;

    juce::String importPresetFrame (int preset, const juce::String& name)
    {
        return "F0 75 26 10 60 08 " + juce::String::toHexString (preset).paddedLeft ('0', 2).toUpperCase() + " "
               + hexOfModuleText (name) + " F7";
    }

    struct FileExplorerOnEmulator : EditorOnEmulator
    {
        void SetUp() override
        {
            emulator.editModule ([] (EmulatedModule& m)
            {
                m.bankFiles = { "FACTORY.KBK", "LIVE_SET.KBK" };
                m.presetFiles = { "ORGAN01.KPR", "../../Presets/PAD.KPR" };
                m.expansionFiles = { "Strings.2ex", "A.2ex.2ex", "B.2EX" };
                m.installedExpansions = { "Pad.log" };
                m.currentPreset = { 9, 9 };
            });
            connectByItself();
            awaitClicks();
        }

        // The progress window leaves its modal state on the message loop; until then it takes
        // the clicks.
        void awaitClicks()
        {
            ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        }

        VynKestalFileExplorer& explorer()  { return *editor->fileExplorer; }

        // A list button: the list request, the module's entries, then the tick that shows them.
        void list (const char* button)
        {
            editor->HandleControlChanged ({}, button, 0.0);
            settle();
            tick();
        }

        juce::StringArray shownNames()
        {
            juce::StringArray names;
            for (auto* item : explorer().fileItems)
                names.add (item->getText());
            return names;
        }

        juce::Label& item (const juce::String& text)
        {
            for (auto* label : explorer().fileItems)
                if (label->getText() == text)
                    return *label;
            ADD_FAILURE() << "no item " << text;
            std::abort();
        }

        // A click as the window receives it, at a point of a component, the pointer moved
        // between press and release by `dragBy` pixels and released `heldMs` after the press
        // (the message thread busy meanwhile). Made once a press on what closed or appeared
        // acts again, as a click of its own.
        void clickAt (juce::Component& c, juce::Point<int> point, int dragBy = 0, int heldMs = 0)
        {
            ASSERT_NE (window->getPeer(), nullptr);
            awaitPressesAct();
            const auto at = window->getLocalPoint (&c, point).toFloat();
            const auto to = at.translated (0.0f, (float) dragBy);
            ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (*window, at));
            testsupport::mouseThroughWindow (*window, at, {});
            testsupport::mouseThroughWindow (*window, at, testsupport::leftButton);
            const auto releaseAt = testsupport::eventClockNow() + heldMs;
            for (int step = 1; step <= 4 && dragBy != 0; ++step)
                testsupport::mouseThroughWindow (*window, at + (to - at) * (float) step / 4.0f, testsupport::leftButton);
            while (testsupport::eventClockNow() < releaseAt)
                juce::Thread::sleep (1);
            testsupport::mouseThroughWindow (*window, to, {});
        }

        void pick (const juce::String& text, int dragBy = 0, int heldMs = 0)
        {
            auto& label = item (text);
            clickAt (label, label.getLocalBounds().getCentre(), dragBy, heldMs);
        }

        // A button of the shared dialog that shows: "OK" or "Cancel".
        bool dialogButtonShows (const juce::String& name)
        {
            for (auto* child : editor->dialogWindow->getChildren())
                if (auto* b = dynamic_cast<SquareButton*> (child); b != nullptr && b->getName() == name)
                    return b->isVisible();
            return false;
        }

        void answerDialog (bool ok)
        {
            for (auto* child : editor->dialogWindow->getChildren())
                if (auto* b = dynamic_cast<SquareButton*> (child); b != nullptr && b->getName() == (ok ? "OK" : "Cancel"))
                    return testsupport::click (*b);
            ADD_FAILURE() << "no dialog button";
        }

        // Whatever the module answered, the link runs again: an expansion's end or a module's
        // request leads to a resynchronisation.
        void awaitRunningLink()
        {
            settle();
            editor->dialogWindow->Close();
            if (state().resyncTicksLeft.load() == LinkState::noResync && state().syncState == LinkState::running)
                return;

            for (int n = 0; state().syncState != LinkState::downloading; ++n)
            {
                ASSERT_LT (n, 100);
                tick();
            }
            awaitDownload();
            completeConnection();
            awaitClicks();
        }
    };
}

TEST_F (FileExplorerOnEmulator, ListsFillTheExplorerOverThePanel)
{
    auto& e = explorer();
    EXPECT_EQ (e.getParentComponent(), editor->mainUI.get());
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1440, 920));
    EXPECT_EQ (editor->mainUI->getIndexOfChildComponent (&e), editor->mainUI->getNumChildComponents() - 1); // over the bottom bar
    EXPECT_FALSE (e.isVisible());

    list (bankFiles);
    EXPECT_TRUE (e.isVisible());
    EXPECT_EQ (e.titleLabel->getText(), "Select Bank file to import");
    EXPECT_EQ (shownNames(), juce::StringArray ({ "FACTORY.KBK", "LIVE_SET.KBK" }));

    // 920 high: title and items 46 high, items every 56 pixels from 66, under the title.
    EXPECT_EQ (e.titleLabel->getBounds(), juce::Rectangle<int> (10, 10, 1320, 46));
    EXPECT_FLOAT_EQ (e.titleLabel->getFont().getHeight(), 34.5f);
    EXPECT_EQ (e.closeButton->getBounds(), juce::Rectangle<int> (1340, 10, 80, 80));
    // Names scrolled up pass under the title's band, which ends where the first name begins.
    EXPECT_EQ (e.titleBand->getBounds(), juce::Rectangle<int> (0, 0, 1320, 66));
    EXPECT_GT (e.getIndexOfChildComponent (e.titleBand.get()), e.getIndexOfChildComponent (&e.listViewport));
    EXPECT_EQ (e.listViewport.getBounds(), juce::Rectangle<int> (0, 0, 1340, 920));
    EXPECT_EQ (e.fileItems[0]->getBounds(), juce::Rectangle<int> (10, 66, 1320, 46));
    EXPECT_EQ (e.fileItems[1]->getBounds(), juce::Rectangle<int> (10, 122, 1320, 46));
    EXPECT_FLOAT_EQ (e.fileItems[0]->getFont().getHeight(), 36.4f);
    EXPECT_EQ (e.listContent.getBounds(), juce::Rectangle<int> (0, 0, 1320, 20 + 46 + 2 * 56));
    EXPECT_EQ (e.fileItems[1]->getName(), "fileItem_LIVE_SET.KBK");
    EXPECT_EQ (e.fileItems[0]->findColour (juce::Label::backgroundColourId), juce::Colour (0xff242428));

    // Expansions are shown without the extension the list took off; a list that comes while
    // the explorer shows replaces its items and title.
    list (expansionFiles);
    EXPECT_EQ (e.titleLabel->getText(), "Select Expansion file to install");
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Strings", "A", "B.2EX" }));
    list (installedExpansions);
    EXPECT_EQ (e.titleLabel->getText(), "Select Expansion to uninstall");
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Pad" }));
}

// Each list's pick: its confirmation, the frame it sends with the name as text, and what follows.
TEST_F (FileExplorerOnEmulator, EachOperationConfirmsWhereItMattersAndSendsTheNameBack)
{
    struct Row
    {
        const char* what;
        const char* listButton;
        juce::String picked;
        juce::String confirmation; // empty: sent at once
        juce::String frame;
        juce::String waitText;     // empty: nothing to wait for
    };
    const Row rows[] = {
        { "bank", bankFiles, "LIVE_SET.KBK",
          "Import Preset Bank?Text: Are you sure you want to import the Bank file: LIVE_SET.KBK ?",
          "F0 75 26 10 60 05 00 " + hexOfModuleText ("LIVE_SET.KBK") + " F7", {} },
        { "preset, into the current memory, a path-like name as text", presetFiles, "../../Presets/PAD.KPR",
          {}, importPresetFrame (9, "../../Presets/PAD.KPR"), {} },
        { "expansion: the extension goes back on", expansionFiles, "Strings",
          "Install Expansion?Text: Are you sure you want to install the wavetable expansion: Strings ?",
          "F0 75 26 10 60 0A 00 " + hexOfModuleText ("Strings.2ex") + " F7", "Please wait while the expansion is being installed." },
        { "an upper-case extension stays and gets its own", expansionFiles, "B.2EX",
          "Install Expansion?Text: Are you sure you want to install the wavetable expansion: B.2EX ?",
          "F0 75 26 10 60 0A 00 " + hexOfModuleText ("B.2EX.2ex") + " F7", "Please wait while the expansion is being installed." },
        { "installed expansion", installedExpansions, "Pad",
          "Uninstall Expansion?Text: Are you sure you want to uninstall the wavetable expansion: Pad ?",
          "F0 75 26 10 60 0C 00 " + hexOfModuleText ("Pad.log") + " F7", "Please wait while the expansion is being uninstalled." },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        list (row.listButton);

        auto sent = framesSentBy ([&] { pick (row.picked); });
        EXPECT_FALSE (explorer().isVisible());
        EXPECT_FALSE (explorer().onFilePicked); // used once
        if (row.confirmation.isNotEmpty())
        {
            EXPECT_TRUE (sent.isEmpty());
            EXPECT_EQ (dialogShown(), row.confirmation);
            EXPECT_TRUE (dialogButtonShows ("Cancel"));
            sent = framesSentBy ([&] { answerDialog (true); });
        }
        EXPECT_EQ (sent, juce::StringArray (row.frame));

        if (row.waitText.isEmpty())
        {
            EXPECT_EQ (dialogShown(), "");
        }
        else
        {
            EXPECT_EQ (dialogShown(), "Please hold onText: " + row.waitText);
            EXPECT_FALSE (dialogButtonShows ("OK")); // no way out but the module's answer
        }

        // Whatever the module answers, the next row starts from a running link.
        awaitRunningLink();
    }
}

TEST_F (FileExplorerOnEmulator, DragsScrollAndClosingKeepsThePickForNoOne)
{
    list (bankFiles);

    // A drag over a name picks nothing and leaves the explorer open, however quick.
    EXPECT_TRUE (framesSentBy ([this] { pick ("FACTORY.KBK", 30, 50); }).isEmpty());
    EXPECT_TRUE (explorer().isVisible());
    EXPECT_EQ (dialogShown(), "");

    // The close button, and a click on the explorer's own surface, close without a pick;
    // the pick stays until the next list brings its own.
    testsupport::click (*explorer().closeButton);
    EXPECT_FALSE (explorer().isVisible());
    EXPECT_TRUE (explorer().onFilePicked);
    list (bankFiles);
    clickAt (explorer(), { 1400, 500 });
    EXPECT_FALSE (explorer().isVisible());
    EXPECT_EQ (dialogShown(), "");

    // The next list's pick replaces it: a preset list imports at once, also on a press held
    // still for a second.
    list (presetFiles);
    EXPECT_EQ (framesSentBy ([this] { pick ("ORGAN01.KPR", 0, 1000); }), juce::StringArray (importPresetFrame (9, "ORGAN01.KPR")));

    // Cancel on a confirmation sends nothing.
    list (bankFiles);
    pick ("FACTORY.KBK");
    EXPECT_TRUE (framesSentBy ([this] { answerDialog (false); }).isEmpty());
    EXPECT_EQ (dialogShown(), "");
}

// A second list button pressed before the tick showed the first list: while the second
// list is still coming, the explorer shows the first one whole, under its own title and with
// its own pick; the second replaces it once complete.
TEST_F (FileExplorerOnEmulator, TwoListButtonsWithinOneTickNeverMixTheirLists)
{
    constexpr int systemReply = 0x61, listBankFiles = 0x04, bankFileEntry = 0x04;
    const auto entry = [] (bool last, const juce::String& name)
    {
        return ModuleFrameWriter (systemReply).byte (last ? 0 : 1).byte (bankFileEntry).byte (0).text (name).finish();
    };

    editor->HandleControlChanged ({}, installedExpansions, 0.0);
    settle();
    // The bank list comes an entry at a time, with a tick between.
    emulator.addFault ({ ReplyFault::Kind::Drop, systemCommand, listBankFiles, 0, 1 });
    editor->HandleControlChanged ({}, bankFiles, 0.0);
    settle();
    emulator.sendFrame (entry (false, "FACTORY.KBK"));
    settle();
    tick();
    EXPECT_EQ (explorer().titleLabel->getText(), "Select Expansion to uninstall");
    EXPECT_EQ (shownNames().joinIntoString (" | "), "Pad");

    emulator.sendFrame (entry (true, "LIVE_SET.KBK"));
    settle();
    tick();
    EXPECT_EQ (explorer().titleLabel->getText(), "Select Bank file to import");
    EXPECT_EQ (shownNames().joinIntoString (" | "), "FACTORY.KBK | LIVE_SET.KBK");
    EXPECT_TRUE (framesSentBy ([this] { pick ("FACTORY.KBK"); }).isEmpty());
    EXPECT_EQ (dialogShown(), "Import Preset Bank?Text: Are you sure you want to import the Bank file: FACTORY.KBK ?");
}

// The expansion's wait dialog stays until the module reports the end; a second later (20
// ticks) it closes and the editor connects again, and finds the expansion installed.
TEST_F (FileExplorerOnEmulator, AnExpansionEndsInAResynchronisation)
{
    list (expansionFiles);
    pick ("Strings");
    answerDialog (true);
    settle(); // the module took its time and reported ExpansionDone
    ASSERT_NE (state().resyncTicksLeft.load(), LinkState::noResync);

    for (int n = 1; n < ModuleLink::resyncDelayTicks; ++n)
        tick();
    EXPECT_TRUE (dialogShown().startsWith ("Please hold on"));
    EXPECT_EQ (state().syncState.load(), LinkState::running);

    tick();
    EXPECT_EQ (dialogShown(), "");
    EXPECT_EQ (state().syncState.load(), LinkState::resyncRequested);
    tick();
    EXPECT_EQ (state().syncState.load(), LinkState::downloading);
    awaitDownload();
    completeConnection();
    awaitClicks();

    list (installedExpansions);
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Pad", "Strings" }));
}

// The link dropped while the list or the question was open: the user is told, and no wait
// dialog waits for an answer that cannot come.
TEST_F (FileExplorerOnEmulator, NotConnectedSaysSo)
{
    list (expansionFiles);
    pick ("Strings");
    editor->ResetAll();
    answerDialog (true);
    EXPECT_TRUE (dialogShown().startsWith ("ErrorText: Kestal is not connected"));

    editor->dialogWindow->Close();
    reconnect();
    awaitClicks();
    list (presetFiles);
    editor->ResetAll();
    EXPECT_TRUE (framesSentBy ([this] { pick ("ORGAN01.KPR"); }).isEmpty());
    EXPECT_TRUE (dialogShown().startsWith ("ErrorText: Kestal is not connected"));
}

namespace
{
    // The module never names its current preset.
    struct FileExplorerWithoutCurrentPreset : FileExplorerOnEmulator
    {
        void SetUp() override
        {
            emulator.addFault ({ ReplyFault::Kind::Drop, getCurrentPreset });
            FileExplorerOnEmulator::SetUp();
        }
    };
}

// A preset file picked while the current preset is unknown has no memory to go into: nothing
// is sent, and the user is told.
TEST_F (FileExplorerWithoutCurrentPreset, APresetImportSaysWhyNothingWasSent)
{
    ASSERT_EQ (state().currentPreset(), LinkState::none);
    list (presetFiles);
    EXPECT_TRUE (framesSentBy ([this] { pick ("ORGAN01.KPR"); }).isEmpty());
    EXPECT_EQ (dialogShown(), "ErrorText: " + UsbFileOperations::noPresetToImportText);
}

// What the module plays changes while the preset list covers the grid: a pick imports
// nothing and says what it plays now, the list stays, and the next pick imports into that
// preset. So also while the module has not yet reported which preset it plays.
TEST_F (FileExplorerOnEmulator, APresetImportGoesOnlyIntoThePresetTheUserSaw)
{
    const auto module = emulator.getModule();
    const auto refusedThenImported = [this] (const juce::String& refusal, int importedTo)
    {
        EXPECT_TRUE (framesSentBy ([this] { pick ("ORGAN01.KPR"); }).isEmpty());
        EXPECT_EQ (dialogShown(), "ErrorText: " + refusal);
        EXPECT_TRUE (explorer().isVisible());
        editor->dialogWindow->Close();
        EXPECT_EQ (framesSentBy ([this] { pick ("ORGAN01.KPR"); }), juce::StringArray (importPresetFrame (importedTo, "ORGAN01.KPR")));
        EXPECT_FALSE (explorer().isVisible());
        awaitRunningLink();
    };

    // The module's panel chooses preset 050.
    list (presetFiles);
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset[0] = 50; });
    emulator.sendFrame (ModuleFrameWriter (reportedPreset).byte (50).byte (0).finish());
    settle();
    tick();
    const PlayedPreset played { 0, 50, module.presets[50].name, {} };
    EXPECT_EQ (UsbFileOperations::presetChangedText (played),
               "While this list was open, what the Kestal plays changed: it now plays preset 050 \"" + played.name
               + "\" on DSP 1, so nothing was imported. Pick a file again to import it into preset 050.");
    refusedThenImported (UsbFileOperations::presetChangedText (played), 50);

    // The module's panel switches to DSP 2 and its report of the preset there is still due:
    // the first pick says so and the list stays; once it has come, the next pick names it.
    list (presetFiles);
    emulator.editModule ([] (EmulatedModule& m) { m.activeDsp = 1; });
    emulator.addFault ({ ReplyFault::Kind::Drop, getCurrentPreset, -1, 0, 1 });
    emulator.sendFrame (ModuleFrameWriter (reportedDsp).byte (1).byte (0).finish());
    settle();
    EXPECT_TRUE (framesSentBy ([this] { pick ("ORGAN01.KPR"); }).isEmpty());
    EXPECT_EQ (dialogShown(), "ErrorText: " + UsbFileOperations::noPresetToImportText);
    EXPECT_TRUE (explorer().isVisible());
    editor->dialogWindow->Close();

    emulator.sendFrame (ModuleFrameWriter (reportedPreset).byte (9).byte (0).finish());
    settle();
    refusedThenImported (UsbFileOperations::presetChangedText ({ 1, 9, module.presets[9].name, {} }), 9);
}

// One confirmation, one operation: a second pick while the module has not answered the first
// sends nothing and says so, before any question, until the module answers or the answer is
// given up after the link's reply time-out.
TEST_F (FileExplorerOnEmulator, ASecondConfirmationWhileTheFirstIsOutSendsNothing)
{
    struct Row
    {
        const char* what;
        const char* listButton;
        juce::String picked;
        bool asks;
        int subCommand;
        juce::String frame;
        std::function<void (ModuleEmulator&)> answer; // none: never answered
    };
    const Row rows[] = {
        { "bank, answered with a result", bankFiles, "FACTORY.KBK", true, 0x05,
          "F0 75 26 10 60 05 00 " + hexOfModuleText ("FACTORY.KBK") + " F7",
          [] (ModuleEmulator& e) { e.sendOperationResult (true, "Bank imported."); } },
        { "preset, given up", presetFiles, "ORGAN01.KPR", false, 0x08, importPresetFrame (9, "ORGAN01.KPR"), nullptr },
        { "expansion, answered with its end", expansionFiles, "Strings", true, 0x0a,
          "F0 75 26 10 60 0A 00 " + hexOfModuleText ("Strings.2ex") + " F7",
          [] (ModuleEmulator& e) { e.sendExpansionDone(); } },
        { "installed expansion, answered with a failure", installedExpansions, "Pad", true, 0x0c,
          "F0 75 26 10 60 0C 00 " + hexOfModuleText ("Pad.log") + " F7",
          [] (ModuleEmulator& e) { e.sendOperationResult (false, "Not installed."); } },
    };

    // The module carries out what it does not answer: Pad stays listed for each uninstall.
    emulator.editModule ([] (EmulatedModule& m) { m.installedExpansions = { "Pad.log", "Pad.log", "Pad.log" }; });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto confirm = [&]
        {
            list (row.listButton);
            editor->dialogWindow->Close();
            return framesSentBy ([&]
            {
                pick (row.picked);
                if (row.asks)
                    answerDialog (true);
            });
        };

        emulator.addFault ({ ReplyFault::Kind::Drop, systemCommand, row.subCommand, 0, 1 });
        EXPECT_EQ (confirm(), juce::StringArray (row.frame));
        list (row.listButton);
        editor->dialogWindow->Close();
        EXPECT_TRUE (framesSentBy ([&] { pick (row.picked); }).isEmpty());
        EXPECT_EQ (dialogShown(), "Please waitText: " + UsbFileOperations::operationAwaitedText);
        editor->dialogWindow->Close();

        if (row.answer)
        {
            row.answer (emulator);
            settle();
        }
        else
        {
            for (int n = 0; n <= LinkAccess::replyTimeoutTicks; ++n)
                tick();
        }
        EXPECT_EQ (confirm(), juce::StringArray (row.frame));
        awaitRunningLink();
    }
}
