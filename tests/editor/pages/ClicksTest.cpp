#include "tests/editor/EditorOnEmulator.h"

#include <optional>

namespace
{
    // The third sound of the list carries a number of its own, which a click must send.
    struct ClicksOnEmulator : EditorOnEmulator
    {
        void SetUp() override
        {
            emulator.editModule ([] (EmulatedModule& m) { m.sounds[2].number = 300; });
            connectByItself();
        }

        juce::Component& presetButton (int i)  { return *editor->presetPage->presetButtons[i]; }
        juce::Component& soundButton (int i)   { return *editor->soundPage->soundButtons[i]; }
    };
}

TEST_F (ClicksOnEmulator, EachClickSendsItsFrameOnlyWhenItsNumbersAreKnown)
{
    auto& bar = *editor->bottomBar;
    const auto dsp2 = [&] { testsupport::click (*bar.dsp2Button); };

    struct Row
    {
        const char* what;
        bool connected;
        std::optional<int> activeDsp, currentSound; // forced for the click; the module's otherwise
        std::function<void()> click;
        juce::StringArray frames;
    };
    const Row rows[] = {
        { "DSP 1", true, {}, {}, [&] { testsupport::click (*bar.dsp1Button); }, { "F0 75 26 10 02 00 00 F7" } },
        { "DSP 2", true, {}, {}, dsp2, { "F0 75 26 10 02 01 00 F7" } },
        { "DSP 2, not connected", false, {}, {}, dsp2, {} },
        { "preset 5 on DSP 2", true, {}, {}, [&] { testsupport::click (presetButton (5)); }, { "F0 75 26 10 06 01 05 F7" } },
        { "preset 5, DSP unknown", true, -1, {}, [&] { testsupport::click (presetButton (5)); }, {} },
        { "preset 5, not connected", false, {}, {}, [&] { testsupport::click (presetButton (5)); }, {} },
        { "preset 5, dragged to scroll", true, {}, {},
          [&] { testsupport::click (presetButton (5), {}, testsupport::leftButton, 1, true); }, {} },
        { "third sound, its own number", true, {}, {}, [&] { testsupport::click (soundButton (2)); }, { "F0 75 26 10 36 02 2C F7" } },
        { "third sound, current sound unknown", true, {}, -1, [&] { testsupport::click (soundButton (2)); },
          { "F0 75 26 10 36 02 2C F7" } },
        { "third sound, not connected", false, {}, {}, [&] { testsupport::click (soundButton (2)); }, {} },
        { "Connect while connected", true, {}, {}, [&] { testsupport::click (*bar.connectButton); }, {} },
        { "Bluetooth", true, {}, {}, [&] { testsupport::click (*bar.bluetoothButton); }, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        settle();
        const int dsp = state().activeDsp;
        state().isConnected = row.connected;
        if (row.activeDsp)
            state().activeDsp = *row.activeDsp;
        if (row.currentSound)
            state().currentSound = *row.currentSound;

        const auto frames = framesSentBy (row.click);

        // What was forced goes back; a sound click is answered with the current sound.
        state().isConnected = true;
        if (row.activeDsp)
            state().activeDsp = dsp;
        EXPECT_EQ (frames.joinIntoString (" | "), row.frames.joinIntoString (" | "));
    }
}
