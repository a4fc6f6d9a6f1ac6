/*
 * Tests, against an emulated module, how the editor's preset and sound pages lay out their button
 * grids for a page width, mark the preset and sound the module reports, empty on a reset, fade the
 * presets tab in, and refresh a preset's name and description after an initialize or an import.
 * The fixture connects before each test and reaches both pages through the editor. A mark is read
 * as the list of buttons whose isOn is set. Changes are made on the emulated module or by clicks,
 * then settle() and tick() let the reports arrive and the tick show them, in that order.
 */
#include "editor/EmbeddedImage.h"
#include "tests/editor/EditorOnEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"

namespace
{
    struct PagesOnEmulator : EditorOnEmulator
    {
        // Each test begins after the editor has connected on its own, so both pages already hold
        // the module's lists that the tests read.
        void SetUp() override  { connectByItself(); }

        PresetPage& presets()  { return *editor->presetPage; }
        SoundPage& sounds()    { return *editor->soundPage; }

        // Which buttons show the on state.
        template <typename Buttons>
        std::vector<int> marked (const Buttons& buttons)
        {
            // Indices are collected in ascending order, so comparing with a one-element vector
            // checks that exactly that button, and no other, is on.
            std::vector<int> on;
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isOn != 0)
                    on.push_back (i);
            return on;
        }
    };
}

TEST_F (PagesOnEmulator, PresetGridForThePageWidth)
{
    const auto module = emulator.getModule();
    struct Case
    {
        int pageWidth, columnWidth;
        int x[8];
    };
    // Each row of x fits eight columns with a 10-pixel margin and a 5-pixel gap: at width 1440, 10
    // + 178 * k with columns 173 wide; at width 1438, 10 + 177 * k with columns 172 wide.
    const Case cases[] = {
        { 1440, 173, { 10, 188, 366, 544, 722, 900, 1078, 1256 } },
        { 1438, 172, { 10, 187, 364, 541, 718, 895, 1072, 1249 } }, // the shipped layout's page, inside the tabs' outline
    };

    auto& page = this->page ("Presets");
    const int pageHeight = page.getHeight();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pageWidth);
        page.setSize (c.pageWidth, pageHeight);
        editor->FillPresetList();

        auto& p = presets();
        ASSERT_EQ (p.presetButtons.size(), 128);
        ASSERT_EQ (p.presetDescriptionLabels.size(), 128);
        for (int i = 0; i < 128; ++i)
        {
            // Each grid row is 120 tall: the 60-pixel button, then its 20-pixel label right below.
            // Button i sits in column i % 8 of row i / 8, so i = 9 is at x[1], y = 120.
            const juce::Rectangle<int> button { c.x[i % 8], (i / 8) * 120, c.columnWidth, 60 };
            EXPECT_EQ (p.presetButtons[i]->getBounds(), button) << i;
            EXPECT_EQ (p.presetDescriptionLabels[i]->getBounds(), button.withY (button.getY() + 60).withHeight (20)) << i;
            EXPECT_EQ (p.presetButtons[i]->getParentComponent(), &p.presetsContent);
        }
        EXPECT_EQ (p.presetButtons[0]->offText, "000: " + module.presets[0].name);
        EXPECT_EQ (p.presetButtons[127]->offText, "127: " + module.presets[127].name);
        EXPECT_EQ (p.presetDescriptionLabels[127]->getText(), module.presets[127].description);

        // 128 presets in rows of eight make 16 rows of 120, so the content is 1920 tall.
        EXPECT_EQ (p.presetsContent.getBounds(), juce::Rectangle<int> (0, 0, c.pageWidth, 1920));
        // The viewport starts 60 below the page's top and leaves 100 free at its bottom, so 60 +
        // 100 = 160 comes off the page height.
        EXPECT_EQ (p.presetsViewport.getBounds(), juce::Rectangle<int> (0, 60, c.pageWidth, pageHeight - 160));
        EXPECT_EQ (p.presetsViewport.getParentComponent(), &page);
        EXPECT_EQ (p.presetsViewport.getViewedComponent(), &p.presetsContent);
    }
}

TEST_F (PagesOnEmulator, SoundGridForThePageWidthAndListLength)
{
    auto& page = this->page ("Sounds");
    const int pageHeight = page.getHeight();
    // Six columns of 232, starting 10 from the left and 237 apart.
    const int x[] = { 10, 247, 484, 721, 958, 1195 };

    for (const int pageWidth : { 1440, 1438 })
    {
        SCOPED_TRACE (pageWidth);
        page.setSize (pageWidth, pageHeight);
        editor->FillSoundList();

        auto& s = sounds();
        ASSERT_EQ (s.soundButtons.size(), 200);
        for (int i = 0; i < s.soundButtons.size(); ++i)
            EXPECT_EQ (s.soundButtons[i]->getBounds(), juce::Rectangle<int> (x[i % 6], (i / 6) * 65, 232, 60)) << i;
        // 200 sounds fill 33 full rows of six plus one partial row, and the content adds a row: 33
        // * 65 + 65 = 2210.
        EXPECT_EQ (s.soundsContent.getBounds(), juce::Rectangle<int> (0, 0, pageWidth, 33 * 65 + 65));
        EXPECT_EQ (s.soundsViewport.getBounds(), juce::Rectangle<int> (0, 10, pageWidth, pageHeight - 120));
        EXPECT_EQ (s.soundsViewport.getViewedComponent(), &s.soundsContent);
    }

    // The content is one row taller than the full rows: seven sounds and six take two rows.
    for (const auto& [count, height] : { std::pair { 7, 130 }, std::pair { 6, 130 } })
    {
        // The count is copied into the capture because C++17 lambdas cannot capture a structured
        // binding. reconnect() makes the editor load the shortened list.
        emulator.editModule ([count = count] (EmulatedModule& m) { m.sounds.resize ((size_t) count); });
        reconnect();
        EXPECT_EQ (sounds().soundButtons.size(), count);
        EXPECT_EQ (sounds().soundsContent.getHeight(), height) << count;
    }
    editor->ResetAll();
    editor->FillSoundList();
    EXPECT_TRUE (sounds().soundButtons.isEmpty());
    // With no sounds the content keeps the one extra row: 0 / 6 full rows, plus one, gives 65.
    EXPECT_EQ (sounds().soundsContent.getHeight(), 65);
}

TEST_F (PagesOnEmulator, SoundButtonsShowTheirEnginesIcon)
{
    emulator.editModule ([] (EmulatedModule& m)
    {
        m.sounds.resize (4);
        // Engines 13 and 16 give no image, for the reasons noted below; engines 0 and 15 give
        // qt9.png and sms.png.
        for (auto [position, engine] : { std::pair { 0, 0 }, std::pair { 1, 13 }, std::pair { 2, 15 }, std::pair { 3, 16 } })
            m.sounds[(size_t) position].engine = engine;
    });
    reconnect();

    auto& buttons = sounds().soundButtons;
    ASSERT_EQ (buttons.size(), 4);
    // Validity is checked first because two invalid images would also compare equal, so the
    // equality alone would not prove the icon loaded.
    EXPECT_TRUE (buttons[0]->image.isValid());
    EXPECT_EQ (buttons[0]->image, getImageFromResourceFileName ("qt9.png"));
    EXPECT_FALSE (buttons[1]->image.isValid()); // no "gpn.png" among the embedded images
    EXPECT_EQ (buttons[2]->image, getImageFromResourceFileName ("sms.png"));
    EXPECT_FALSE (buttons[3]->image.isValid()); // outside the engine table
}

TEST_F (PagesOnEmulator, MarksFollowWhatTheModuleReportsOnTheNextTick)
{
    const auto module = emulator.getModule();
    EXPECT_EQ (marked (presets().presetButtons), std::vector<int> { 0 });
    EXPECT_EQ (marked (sounds().soundButtons), std::vector<int> { module.presets[0].sound });

    // The module changes its preset by itself (its front panel): the preset and its sound
    // are marked on the tick after the reports.
    emulator.editModule ([] (EmulatedModule& m) { m.currentSound[0] = 17; });
    // The frame comes unasked. The checks below show that preset 9 and sound 17 are marked only
    // once tick() has run.
    emulator.sendFrame (ModuleFrameWriter (0x21).byte (9).byte (0).finish());
    settle();
    EXPECT_EQ (marked (presets().presetButtons), std::vector<int> { 0 }); // the tick shows it, nothing else
    tick();
    EXPECT_EQ (marked (presets().presetButtons), std::vector<int> { 9 });
    EXPECT_EQ (marked (sounds().soundButtons), std::vector<int> { 17 });

    // A click selects; the module's report moves the mark.
    testsupport::click (*sounds().soundButtons[40]);
    settle();
    tick();
    EXPECT_EQ (marked (sounds().soundButtons), std::vector<int> { 40 });

    // DSP 2 plays its own preset.
    testsupport::click (*editor->bottomBar->dsp2Button);
    settle();
    tick();
    // These expectations use the snapshot taken at the test's start, so they hold only while the
    // module's DSP 2 preset and sound stay unchanged until the click.
    EXPECT_EQ (marked (presets().presetButtons), std::vector<int> { module.currentPreset[1] });
    EXPECT_EQ (marked (sounds().soundButtons), std::vector<int> { module.currentSound[1] });
}

TEST_F (PagesOnEmulator, ReconnectingMarksTheSamePresetAgain)
{
    // Rebuilding after a reconnect gives the same 128 buttons and marks preset 0 and its sound
    // again, with no leftover marks.
    reconnect();
    EXPECT_EQ (presets().presetButtons.size(), 128);
    EXPECT_EQ (marked (presets().presetButtons), std::vector<int> { 0 });
    EXPECT_EQ (marked (sounds().soundButtons), std::vector<int> { emulator.getModule().presets[0].sound });
}

TEST_F (PagesOnEmulator, ResetEmptiesThePagesAndKeepsTheirViewports)
{
    // The buttons and labels go, but each viewport stays on its page, so a later fill can reuse
    // it.
    editor->ResetAll();
    EXPECT_TRUE (presets().presetButtons.isEmpty());
    EXPECT_TRUE (presets().presetDescriptionLabels.isEmpty());
    EXPECT_TRUE (sounds().soundButtons.isEmpty());
    EXPECT_EQ (presets().presetsContent.getNumChildComponents(), 0);
    EXPECT_EQ (sounds().soundsContent.getNumChildComponents(), 0);
    EXPECT_EQ (presets().presetsViewport.getParentComponent(), &page ("Presets"));
    EXPECT_EQ (sounds().soundsViewport.getParentComponent(), &page ("Sounds"));
    tick(); // nothing left to mark
}

TEST_F (PagesOnEmulator, ThePresetsTabFadesInOnlyWhenItIsShown)
{
    auto& presetsPage = page ("Presets");
    ASSERT_EQ (editor->mainUI->tabs->getCurrentTabName(), "Presets");
    editor->FillPresetList();
    // Filled while its tab is shown, the page starts a fade: its alpha is below 1 at first and
    // reaches 1 only as messages are pumped.
    EXPECT_LT (presetsPage.getAlpha(), 1.0f);
    EXPECT_TRUE (presetsPage.isVisible());
    EXPECT_TRUE (pumpUntil ([&] { return presetsPage.getAlpha() == 1.0f; }));

    // Built while another tab is shown, it stays behind that tab until selected.
    editor->mainUI->tabs->setCurrentTabIndex (1);
    // The preset list is refilled while the Sounds tab, index 1, is shown. Going back to index 0
    // then shows the page at full alpha at once, with no fade.
    reconnect();
    EXPECT_FALSE (presetsPage.isVisible());
    EXPECT_TRUE (page ("Sounds").isVisible());
    editor->mainUI->tabs->setCurrentTabIndex (0);
    EXPECT_TRUE (presetsPage.isVisible());
    EXPECT_EQ (presetsPage.getAlpha(), 1.0f);
}

// The report: INITIALIZE on preset 005 ("Preset 005 initialized"), then IMPORT PIANO02.KPR
// into it ("imported"); the grid kept the old name both times. Through the window: once the
// module has answered each, the editor asks it again for the preset's name and description,
// with the requests of the download, and the grid shows them on the next tick.
TEST_F (PagesOnEmulator, AfterAnInitializeOrAnImportTheGridShowsWhatTheModuleNowHolds)
{
    constexpr int preset = 5;
    // A non-empty description lets the later check for "" prove that the editor read the
    // description again.
    emulator.editModule ([] (EmulatedModule& m) { m.presets[preset].description = "Bright and wide"; });
    reconnect();
    clickThroughWindow (*presets().presetButtons[preset]);
    settle();
    tick();
    ASSERT_EQ (state().currentPreset(), preset);
    auto& explorer = *editor->fileExplorer;

    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        { "INITIALIZE", [&] { clickThroughWindow (layoutButton ("btn_PresetInit")); }, "Init", "" },
        { "IMPORT, PIANO02.KPR picked", [&]
          {
              clickThroughWindow (layoutButton ("btn_PresetImport"));
              settle();
              tick();
              ASSERT_TRUE (explorer.isVisible());
              // If no item has that text nothing is clicked, and the checks on the name below
              // fail.
              for (auto* item : explorer.fileItems)
                  if (item->getText() == "PIANO02.KPR")
                      clickThroughWindow (*item);
          }, "PIANO02", "" },
    };

    const juce::StringArray askedAgain { hexOf (*ModuleRequest::GetPresetName (preset)),
                                         hexOf (*ModuleRequest::GetPresetDescription (preset)) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Clearing first leaves only the messages of this case to compare.
        emulator.clearTranscript();
        c.act();
        settle();
        juce::StringArray received;
        for (const auto& message : emulator.getTranscript())
            received.add (hexOf (juce::MidiMessage (message.bytes.data(), (int) message.bytes.size())));
        // Its answer's requests last.
        const auto all = received.joinIntoString (" | ");
        // Keeps only the last askedAgain.size() messages, so the check needs the name and
        // description requests to come last; all keeps the full list for the failure message.
        received.removeRange (0, received.size() - askedAgain.size());
        EXPECT_EQ (received.joinIntoString (" | "), askedAgain.joinIntoString (" | ")) << all;

        tick();
        EXPECT_EQ (presets().presetButtons[preset]->offText, "005: " + juce::String (c.name));
        EXPECT_EQ (presets().presetDescriptionLabels[preset]->getText(), c.description);
        // The link's own copy of the names must hold the new name too, not only the button's text.
        EXPECT_EQ (editor->getLink().getData().getPresetNames()[preset], c.name);

        typeKey (juce::KeyPress::escapeKey); // the module's answer
    }
}
