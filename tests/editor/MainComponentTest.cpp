/*
 * Tests the editor against an emulated module: the automatic connection and how the module's
 * device info and globals reach labels, sliders and toggles; dropping the link when active sensing
 * stops; scaling the fixed 1440 x 920 layout to the window; key handling; closing the editor while
 * a connection, reply flood or resync is pending; the stacking order of the window's parts; and
 * the lookup of embedded images by file name. Each TEST_F gets its own EditorOnEmulator fixture,
 * and the tests wait on conditions through pumpUntil and ports.waitUntilDelivered instead of fixed
 * sleeps.
 */
#include "editor/EmbeddedImage.h"
#include "tests/editor/EditorOnEmulator.h"

TEST_F (EditorOnEmulator, ConnectsBySelfAndShowsTheModule)
{
    // The automatic connection a second after construction, then the tick completes it.
    ASSERT_TRUE (pumpUntil ([this] { return state().syncState == LinkState::running; }));
    const auto module = emulator.getModule();
    ASSERT_TRUE (pumpUntil ([&] { return labelText ("lbl_VersionString") == module.deviceInfo[0]; }));

    EXPECT_EQ (labelText ("lbl_Information1"), "Unique Machine ID: " + module.deviceInfo[2]);
    EXPECT_EQ (labelText ("lbl_Information2"), "Free sample memory: " + module.deviceInfo[3]);
    // The tuning slider shows the stored global offset by 430, so a stored 10 appears as 440.
    EXPECT_EQ (sliderValue ("sld_Tuning"), module.globals[0] + 430);
    EXPECT_EQ (sliderValue ("sld_DSP1_Channel"), module.globals[1]);
    EXPECT_EQ (sliderValue ("sld_DSP2_Channel"), module.globals[2]);
    // A DSP volume toggle is on exactly when its global is zero, so a stored 0 shows as toggled
    // on.
    EXPECT_EQ (toggleState ("toggle_DSP1_Volume"), module.globals[3] == 0);
    EXPECT_EQ (toggleState ("toggle_DSP2_Volume"), module.globals[4] == 0);
    EXPECT_FALSE (editor->dialogWindow->isVisible());
    EXPECT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.isThreadRunning(); }));

    // Silence from the module: the hundred-and-first tick drops the link and says so.
    emulator.setActiveSensing (false);
    // Everything the emulator already sent must arrive first, so no late sensing message lands
    // among the counted ticks.
    ASSERT_TRUE (ports.waitUntilDelivered (10000));
    // With the timer stopped, only the calls below tick the editor, so the count of ticks is
    // exact.
    editor->stopTimer();
    // The loop runs from 0 through sensingTimeoutTicks, one call more than the timeout; with a
    // timeout of 100 that is 101 ticks.
    for (int n = 0; n <= ModuleLink::sensingTimeoutTicks; ++n)
        editor->timerCallback();

    EXPECT_EQ (state().syncState.load(), LinkState::idle);
    EXPECT_EQ (labelText ("lbl_VersionString"), "");
    EXPECT_EQ (labelText ("lbl_Information1"), "");
    EXPECT_TRUE (pumpUntil ([this] { return editor->dialogWindow->isVisible(); }));
}

TEST_F (EditorOnEmulator, ScalesTheLayoutToFitAndCentresIt)
{
    struct Case
    {
        int width, height;
        float scale;
    };

    // Each case fits the smaller of width / 1440 and height / 920: 720 wide gives 0.5, 2880 x 920
    // stays at 1.0 because the height limits it, and 460 tall gives 0.5.
    const Case cases[] = { { 1440, 920, 1.0f }, { 720, 920, 0.5f }, { 2880, 920, 1.0f }, { 1440, 460, 0.5f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);

        auto& ui = *editor->mainUI;
        // The layout keeps its design size in every case; only the transform applied to it
        // changes.
        EXPECT_EQ (ui.getWidth(), 1440);
        EXPECT_EQ (ui.getHeight(), 920);
        // Mapping the layout's bounds into the editor goes through that transform, giving the size
        // and place it is drawn at.
        const auto shown = editor->getLocalArea (&ui, ui.getLocalBounds()).toFloat();
        EXPECT_NEAR (shown.getWidth(), 1440.0f * c.scale, 1.0f);
        EXPECT_NEAR (shown.getCentreX(), c.width / 2.0f, 1.0f);
        EXPECT_NEAR (shown.getCentreY(), c.height / 2.0f, 1.0f);
    }
}

TEST_F (EditorOnEmulator, ConsumesEveryKey)
{
    for (const auto& key : { juce::KeyPress ('a'), juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::F1Key) })
        EXPECT_TRUE (editor->keyPressed (key, editor.get()));
}

TEST_F (EditorOnEmulator, BluetoothPairingOpensOnlyWhereTheFrameworkHasIt)
{
    // Asked not to open, it reports false whether or not pairing exists on this platform.
    EXPECT_FALSE (editor->bottomBar->OpenBluetoothPairing (false));
    EXPECT_EQ (editor->bottomBar->OpenBluetoothPairing (true), juce::BluetoothMidiDevicePairingDialogue::isAvailable());
}

TEST_F (EditorOnEmulator, GoingWithinTheFirstSecondStopsTheAutomaticConnection)
{
    // The editor closes before autoConnectDelayMs has passed since construction.
    closeEditor();
    // The automatic connection comes due and finds the editor gone.
    ASSERT_TRUE (pumpPastDelay (MainComponent::autoConnectDelayMs));
    // No MIDI port was opened, and once delivery settles the emulator has received nothing.
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);
    ASSERT_TRUE (ports.waitUntilDelivered (10000));
    EXPECT_TRUE (emulator.getTranscript().empty());
}

TEST_F (EditorOnEmulator, ShutsDownWhileRepliesFloodInAndAResyncIsDue)
{
    ASSERT_TRUE (pumpUntil ([this] { return state().syncState == LinkState::running; }));

    // Module messages and a resynchronisation request on their way to the message thread,
    // and a long value read running on the MIDI thread, when the editor goes.
    editor->getLink().startValueRead (0, (int) emulator.getModule().parameters.size() - 1, ValueReadPurpose::plain);
    for (int i = 0; i < 20; ++i)
        emulator.sendDeviceMessage ("message " + juce::String (i));
    emulator.sendResyncRequest();
    // The request has reached the message thread, which has set the resync's delay going,
    // while the read goes on.
    ASSERT_TRUE (ports.waitUntilDelivered (10000));
    // Handling the posted messages lets the resync request start its delay before the editor goes.
    pumpPostedMessages();

    closeEditor();
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);
    // The resync's delay ends with nothing to reach.
    EXPECT_TRUE (pumpPastDelay (ModuleLink::resyncDelayMs));
}

TEST_F (EditorOnEmulator, MakeUIAssemblesTheWindowInOrderWithEveryOverlayHidden)
{
    auto& ui = *editor->mainUI;
    EXPECT_EQ (ui.tabs->getNumTabs(), 6);
    EXPECT_EQ (ui.tabs->getTabBarDepth(), 50);

    // Bottom first: the layout's tabs, the dialog, then the bottom bar in its order.
    auto& bar = *editor->bottomBar;
    // Listed from bottom to top, so each component's child index must be below the next one's.
    const juce::Component* const order[] = { ui.tabs.get(), editor->dialogWindow.get(), bar.dsp1Button.get(), bar.dsp2Button.get(),
                                             bar.connectButton.get(), bar.bluetoothButton.get(), bar.captionLabels[0],
                                             bar.keyboardInputCombo.get() };
    for (size_t i = 1; i < std::size (order); ++i)
        EXPECT_LT (ui.getIndexOfChildComponent (order[i - 1]), ui.getIndexOfChildComponent (order[i])) << i;

    EXPECT_FALSE (editor->dialogWindow->isVisible());
    EXPECT_EQ (ui.getLocalArea (editor->dialogWindow.get(), editor->dialogWindow->getLocalBounds()).getWidth(), 600);
    EXPECT_EQ (editor->dialogWindow->findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xfa303030));

    // Nothing of the module's data yet, and the looked-up labels found.
    EXPECT_TRUE (editor->presetPage->presetButtons.isEmpty());
    EXPECT_TRUE (editor->soundPage->soundButtons.isEmpty());
    for (auto* label : { editor->engineNameLabel, editor->versionLabel, editor->machineIdLabel, editor->freeMemoryLabel })
        EXPECT_NE (label, nullptr);
}

TEST_F (EditorOnEmulator, TheBottomBarCoversNoControlOfAnyPage)
{
    auto& ui = *editor->mainUI;
    const auto& bar = *editor->bottomBar;
    juce::Array<juce::Rectangle<int>> barBounds;
    for (const juce::Component* c : { (juce::Component*) bar.dsp1Button.get(), (juce::Component*) bar.dsp2Button.get(),
                                      (juce::Component*) bar.connectButton.get(), (juce::Component*) bar.bluetoothButton.get(),
                                      (juce::Component*) bar.captionLabels[0], (juce::Component*) bar.keyboardInputCombo.get() })
        barBounds.add (c->getBounds());

    // The layout's controls, by their IDs (the page's background picture lies under the bar).
    for (int tab = 0; tab < ui.tabs->getNumTabs(); ++tab)
    {
        // Selecting the tab makes its page the one shown before its controls are measured.
        ui.tabs->setCurrentTabIndex (tab);
        auto* page = ui.tabs->getTabContentComponent (tab);
        for (auto* control : page->getChildren())
        {
            // Children without an ID, such as the page's background picture, may lie under the bar
            // and are skipped.
            if (control->getComponentID().isEmpty())
                continue;
            // The bar's bounds come from getBounds in the layout's coordinates, so each control is
            // mapped into the same space before the overlap test.
            const auto shown = ui.getLocalArea (control, control->getLocalBounds());
            for (const auto& b : barBounds)
                EXPECT_FALSE (shown.intersects (b)) << ui.tabs->getTabNames()[tab] << " " << control->getComponentID()
                                                    << " " << shown.toString() << " under " << b.toString();
        }
    }
}

TEST (EmbeddedImage, FoundByFileNameWithEveryDotReplaced)
{
    const auto dsp1 = getImageFromResourceFileName ("dsp1_80.png");
    ASSERT_TRUE (dsp1.isValid());
    EXPECT_EQ (dsp1.getBounds(), juce::Rectangle<int> (80, 80));
    // A second lookup of the same name gives back an equal image.
    EXPECT_EQ (getImageFromResourceFileName ("dsp1_80.png"), dsp1); // the cached image itself

    // The lookup key has each dot replaced, so this name and "dsp1_80.png" reach the same
    // resource.
    EXPECT_EQ (getImageFromResourceFileName ("dsp1.80.png"), dsp1); // "dsp1_80_png"
    EXPECT_FALSE (getImageFromResourceFileName ("gpn.png").isValid());
    EXPECT_FALSE (getImageFromResourceFileName ("").isValid());
}
