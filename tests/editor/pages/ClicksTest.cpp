/*
 * Drives the editor against the emulated module and checks which MIDI frames clicks on the DSP,
 * preset and sound buttons send. The fixture gives the third sound the number 300 first, and
 * expectFrames runs each row's click alone through framesSentBy. Cases cover a connected link, a
 * slow module, presses held or moved, a module that never reports its DSP or sound, a dropped
 * link, and double clicks delivered through the window.
 */
#include "tests/editor/EditorOnEmulator.h"

namespace
{
    // Command codes whose replies the emulator is told to drop, so the module never reports its
    // DSP or its sound.
    constexpr int selectDsp = 0x02, getCurrentSound = 0x34;

    struct Row
    {
        const char* what;
        std::function<void()> click;
        juce::StringArray frames;
    };

    // The third sound of the list carries a number of its own, which a click must send.
    struct ClicksOnEmulator : EditorOnEmulator
    {
        // Edits the module before any test connects, so the download brings the third sound's
        // number 300 into the editor.
        void SetUp() override
        {
            emulator.editModule ([] (EmulatedModule& m) { m.sounds[2].number = 300; });
        }

        // With dragged true the press moves, which the preset grid takes as a scroll and answers
        // with no frame.
        void clickOn (juce::Component& c, bool dragged = false)  { testsupport::click (c, {}, testsupport::leftButton, 1, dragged); }
        juce::Component& presetButton (int i)                    { return *editor->presetPage->presetButtons[i]; }
        juce::Component& soundButton (int i)                     { return *editor->soundPage->soundButtons[i]; }
        BottomBar& bar()                                         { return *editor->bottomBar; }

        // Joining with " | " makes a mismatch print every frame, and SCOPED_TRACE names the row
        // that failed.
        void expectFrames (std::initializer_list<Row> rows)
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE (row.what);
                EXPECT_EQ (framesSentBy (row.click).joinIntoString (" | "), row.frames.joinIntoString (" | "));
            }
        }
    };
}

TEST_F (ClicksOnEmulator, WhileConnected)
{
    connectByItself();
    expectFrames ({
        { "DSP 1", [&] { clickOn (*bar().dsp1Button); }, { "F0 75 26 10 02 00 00 F7" } },
        { "DSP 2", [&] { clickOn (*bar().dsp2Button); }, { "F0 75 26 10 02 01 00 F7" } },
        { "preset 5, DSP 2 active", [&] { clickOn (presetButton (5)); }, { "F0 75 26 10 06 01 05 F7" } },
        { "preset 5, dragged to scroll", [&] { clickOn (presetButton (5), true); }, {} },
        { "third sound: its own number", [&] { clickOn (soundButton (2)); }, { "F0 75 26 10 36 02 2C F7" } },
        { "Connect: disabled while connected", [&] { clickOn (*bar().connectButton); }, {} },
        { "Bluetooth", [&] { clickOn (*bar().bluetoothButton); }, {} },
    });
}

// A slow module: a preset clicked right after a DSP click goes to the DSP clicked, and the
// DSP left keeps what it played.
TEST_F (ClicksOnEmulator, APresetClickedBeforeTheModuleAnswersADspClickGoesToThatDsp)
{
    // DSP 1 plays preset 5 and DSP 2 plays preset 9 before the link is made.
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 5, 9 }; });
    connectByItself();
    // Replies are delayed so that both clicks go out before the module answers the DSP switch.
    emulator.setReplyLatency (300, 300);
    settle();
    // Cleared after settle so that only the two clicks' frames are compared.
    sentOnMessageThread.clear();
    clickOn (*bar().dsp2Button);
    clickOn (presetButton (12));
    EXPECT_EQ (sentOnMessageThread.joinIntoString (" | "), "F0 75 26 10 02 01 00 F7 | F0 75 26 10 06 01 0C F7");

    // Once the delayed replies arrive, DSP 2 holds preset 12 while DSP 1 keeps 5, and the editor
    // reports 12.
    settle();
    tick();
    const auto module = emulator.getModule();
    EXPECT_EQ (module.currentPreset[0], 5);
    EXPECT_EQ (module.currentPreset[1], 12);
    EXPECT_EQ (state().currentPreset(), 12);
}

// However long a press is held, it is a click as long as the mouse stays within 4 pixels.
TEST_F (ClicksOnEmulator, APressHeldStillIsAClick)
{
    using testsupport::press;
    connectByItself();
    // The limit shows in the cases: 3 pixels off still sends, 4 or 5 pixels sends nothing,
    // whatever the hold time.
    expectFrames ({
        { "DSP 2, held 0.5 s", [&] { press (*bar().dsp2Button, 500); }, { "F0 75 26 10 02 01 00 F7" } },
        { "DSP 1, held 1 s", [&] { press (*bar().dsp1Button, 1000); }, { "F0 75 26 10 02 00 00 F7" } },
        { "DSP 2, held 1 s and moved", [&] { press (*bar().dsp2Button, 1000, { 0, 4 }); }, {} },
        { "preset 5, held 0.5 s", [&] { press (presetButton (5), 500); }, { "F0 75 26 10 06 00 05 F7" } },
        { "preset 6, held 1 s, 3 pixels off", [&] { press (presetButton (6), 1000, { 3, 0 }); }, { "F0 75 26 10 06 00 06 F7" } },
        { "preset 7, held 1 s and moved", [&] { press (presetButton (7), 1000, { 0, 10 }); }, {} },
        { "preset 7, moved quickly", [&] { press (presetButton (7), 50, { 0, 10 }); }, {} },
        { "third sound, held 0.5 s", [&] { press (soundButton (2), 500); }, { "F0 75 26 10 36 02 2C F7" } },
        { "third sound, held 1 s", [&] { press (soundButton (2), 1000); }, { "F0 75 26 10 36 02 2C F7" } },
        { "third sound, held 1 s and moved", [&] { press (soundButton (2), 1000, { -5, 0 }); }, {} },
    });
}

TEST_F (ClicksOnEmulator, WhileTheModuleHasNotReportedItsDspOrSound)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, selectDsp });
    emulator.addFault ({ ReplyFault::Kind::Drop, getCurrentSound });
    connectByItself();
    // Both drops took effect: the link reports neither a DSP nor a sound.
    ASSERT_EQ (state().activeDsp(), LinkState::none);
    ASSERT_EQ (state().currentSound.load(), LinkState::none);

    expectFrames ({
        { "preset 5: to the DSP the switch went to", [&] { clickOn (presetButton (5)); }, { "F0 75 26 10 06 00 05 F7" } },
    });

    // The switch is given up in the end; with no DSP reported there is none to name.
    for (int n = 0; n <= ModuleLink::presetAnswerLimitTicks; ++n)
        tick();
    // After presetAnswerLimitTicks + 1 ticks the pending switch is abandoned, leaving no DSP to
    // address.
    ASSERT_FALSE (state().presetSelection.load().isSwitching());
    expectFrames ({
        { "preset 5: no DSP to name", [&] { clickOn (presetButton (5)); }, {} },
        { "third sound: needs no DSP", [&] { clickOn (soundButton (2)); }, { "F0 75 26 10 36 02 2C F7" } },
    });
}

TEST_F (ClicksOnEmulator, AfterTheLinkWasDropped)
{
    connectByItself();
    const auto sound = emulator.getModule().sounds[2];
    // ResetAll drops the link; the handlers called directly must then send nothing, not only the
    // buttons.
    editor->ResetAll();

    expectFrames ({
        { "DSP 1", [&] { clickOn (*bar().dsp1Button); }, {} },
        { "a preset button's handler", [&] { editor->presetPage->HandlePresetClick (5); }, {} },
        { "a sound button's handler", [&] { editor->soundPage->HandleSoundClick ({ sound.number, sound.engine, sound.name }); }, {} },
    });
}

// A double click on a button of the preset or sound grid, or on a DSP, chooses once: the
// second click of it, through the window as the window system hands it over, sends nothing.
TEST_F (ClicksOnEmulator, ADoubleClickOnAGridButtonChoosesOnce)
{
    connectByItself();
    // Waits for every modal component to go, since one would take the clicks.
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    const auto doubleClick = [this] (juce::Component& c)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        // Each double click starts only once presses act again and the button takes a click of its
        // own, so the previous case's clicks cannot merge into this one.
        awaitPressesAct();
        ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (c, centre));
        // Two press and release pairs through the window, close in time, which the framework
        // counts as one double click.
        for (int n = 0; n < 2; ++n)
        {
            testsupport::mouseThroughWindow (c, centre, testsupport::leftButton);
            testsupport::mouseThroughWindow (c, centre, {});
        }
    };
    expectFrames ({
        { "preset 5", [&] { doubleClick (presetButton (5)); }, { hexOf (*ModuleRequest::SelectPreset (0, 5)) } },
        { "DSP 2", [&] { doubleClick (*bar().dsp2Button); }, { "F0 75 26 10 02 01 00 F7" } },
        { "the third sound", [&]
          {
              // Tab 1 is shown before the sound button is double-clicked through the window.
              editor->mainUI->tabs->setCurrentTabIndex (1);
              doubleClick (soundButton (2));
          }, { "F0 75 26 10 36 02 2C F7" } },
    });
}
