#include "tests/editor/EditorOnEmulator.h"

TEST_F (EditorOnEmulator, BottomBarElementsTheirBoundsAndTexts)
{
    auto& bar = *editor->bottomBar;
    struct Element
    {
        const juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const Element elements[] = {
        { bar.dsp1Button.get(), { 10, 830, 80, 80 } },
        { bar.dsp2Button.get(), { 110, 830, 80, 80 } },
        { bar.connectButton.get(), { 1310, 830, 120, 50 } },
        { bar.bluetoothButton.get(), { 1310, 885, 120, 25 } },
        { bar.keyboardInputCombo.get(), { 220, 855, 300, 25 } },
    };
    for (const auto& e : elements)
    {
        EXPECT_EQ (e.component->getBounds(), e.bounds);
        EXPECT_EQ (e.component->getParentComponent(), editor->mainUI.get());
        EXPECT_TRUE (e.component->isVisible());
    }

    auto& caption = *bar.captionLabels[0];
    EXPECT_EQ (caption.getText(), "Optional MIDI Keyboard Input:");
    EXPECT_EQ (caption.getPosition(), juce::Point<int> (220, 830));

    EXPECT_EQ (bar.dsp1Button->image.getBounds(), juce::Rectangle<int> (80, 80));
    EXPECT_EQ (bar.dsp2Button->image.getBounds(), juce::Rectangle<int> (80, 80));
    EXPECT_EQ (bar.connectButton->offText, "Connect");
    EXPECT_EQ (bar.bluetoothButton->offText, "Bluetooth");
    EXPECT_TRUE (bar.connectButton->isEnabled());

    // "OFF" selected, then every MIDI input by its position, names repeated as they are.
    auto& combo = *bar.keyboardInputCombo;
    EXPECT_EQ (combo.getSelectedId(), 1);
    const std::pair<int, const char*> items[] = { { 1, "OFF" }, { 2, "Vyn KESTAL Emulator" }, { 3, "USB Keys" }, { 4, "USB Keys" } };
    ASSERT_EQ (combo.getNumItems(), (int) std::size (items));
    for (int i = 0; i < combo.getNumItems(); ++i)
    {
        EXPECT_EQ (combo.getItemId (i), items[i].first);
        EXPECT_EQ (combo.getItemText (i), items[i].second);
    }
}

TEST_F (EditorOnEmulator, ConnectButtonAndDspMarksFollowTheLink)
{
    auto& bar = *editor->bottomBar;
    connectByItself();
    EXPECT_EQ (bar.connectButton->offText, "Connected");
    EXPECT_EQ (bar.connectButton->onText, "Connected");
    EXPECT_FALSE (bar.connectButton->isEnabled());
    EXPECT_TRUE (bar.bluetoothButton->isEnabled());
    EXPECT_EQ (bar.dsp1Button->isOn, 1);
    EXPECT_EQ (bar.dsp2Button->isOn, 0);

    testsupport::click (*bar.dsp2Button);
    settle();
    tick();
    EXPECT_EQ (bar.dsp1Button->isOn, 0);
    EXPECT_EQ (bar.dsp2Button->isOn, 1);

    editor->ResetAll();
    EXPECT_EQ (bar.connectButton->offText, "Connect");
    EXPECT_TRUE (bar.connectButton->isEnabled());
}

TEST_F (EditorOnEmulator, ConnectInEachLinkState)
{
    const juce::StringArray firstRequest { "F0 75 26 10 22 00 00 F7" }; // the first preset name
    auto& connect = *editor->bottomBar->connectButton;
    // A click, then the quiet ticks a link that sent before waits before it starts again.
    const auto clickAndTickUntilSent = [&]
    {
        testsupport::click (connect);
        for (int n = 0; n <= ModuleLink::drainQuietTicks && sentOnMessageThread.isEmpty(); ++n)
        {
            settle();
            tick();
        }
    };

    // Idle, no module to be found: nothing goes out, the user is told.
    editor->stopTimer();
    device.setOpenFails (true);
    ASSERT_TRUE (pumpUntil ([this] { return editor->dialogWindow->isVisible(); })); // the automatic attempt
    editor->dialogWindow->Close();
    ASSERT_TRUE (pumpUntil ([this] { return ! editor->dialogWindow->isVisible(); }));
    EXPECT_TRUE (framesSentBy ([&] { testsupport::click (connect); }).isEmpty());
    EXPECT_TRUE (pumpUntil ([this] { return editor->dialogWindow->isVisible(); }));
    EXPECT_EQ (state().syncState.load(), LinkState::idle);

    // Idle with the module there, nothing sent before: the download starts at once.
    device.setOpenFails (false);
    EXPECT_EQ (framesSentBy ([&] { testsupport::click (connect); }), firstRequest);
    awaitDownload();
    completeConnection();

    // Running: the button reads "Connected" and takes no click.
    EXPECT_TRUE (framesSentBy ([&] { testsupport::click (connect); }).isEmpty());

    // After the link was dropped it connects again, once the wire is quiet.
    editor->ResetAll();
    EXPECT_EQ (framesSentBy (clickAndTickUntilSent), firstRequest);
    awaitDownload();
    completeConnection();

    // In the middle of a download it starts over from a clean link, and that download ends whole.
    emulator.addFault ({ ReplyFault::Kind::Delay, 0x44, -1, 0, -1, 2 }); // each parameter definition 2 ms late
    editor->ResetAll();
    EXPECT_EQ (framesSentBy (clickAndTickUntilSent), firstRequest);
    const auto& data = editor->getLink().getData();
    ASSERT_TRUE (pumpUntil ([&] { return data.getNumParameters() > 10; }));
    ASSERT_EQ (state().syncState.load(), LinkState::downloading);
    EXPECT_EQ (framesSentBy (clickAndTickUntilSent), firstRequest);
    awaitDownload();
    completeConnection();
    EXPECT_EQ (data.getNumPresetNames(), 128);
    EXPECT_EQ (data.getNumParameters(), (int) emulator.getModule().parameters.size());
    EXPECT_EQ (editor->bottomBar->connectButton->offText, "Connected");
}
