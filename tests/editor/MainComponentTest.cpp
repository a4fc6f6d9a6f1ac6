#include "editor/MainComponent.h"
#include "tests/support/MessagePump.h"
#include "tests/support/EmulatorOnLoopback.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>

namespace
{
    // Hands the editor ports that the test keeps, so the emulator can outlive the editor.
    class BorrowedPorts : public MidiPorts
    {
    public:
        explicit BorrowedPorts (MidiPorts& p) : ports (p) {}
        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override   { return ports.getAvailableInputs(); }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override  { return ports.getAvailableOutputs(); }
        std::unique_ptr<MidiInputPort> openInput (const juce::String& id, MidiInputPortCallback* c) override { return ports.openInput (id, c); }
        std::unique_ptr<MidiOutputPort> openOutput (const juce::String& id) override { return ports.openOutput (id); }

    private:
        MidiPorts& ports;
    };


    struct EditorOnEmulator : ::testing::Test
    {
        LoopbackMidiPorts ports;
        LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL Emulator");
        ModuleEmulator emulator { FactoryModules::standard() };
        EmulatorOnLoopback attachment { device, emulator };
        // On the desktop like the real editor: JUCE brings modal windows to the front in an
        // endless loop when a modal dialog has no window while the modal progress window has one.
        // Declared before the editor, so the editor always goes while still in its window, as
        // in the application (JUCE's OpenGL context leaves a dangling repaint listener on a
        // window that its component was taken out of).
        std::unique_ptr<juce::DocumentWindow> window = std::make_unique<juce::DocumentWindow> (
            "KestalEditor", juce::Colours::black, juce::DocumentWindow::allButtons);
        std::unique_ptr<MainComponent> editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));

        std::unique_ptr<MainComponent> showInWindow (std::unique_ptr<MainComponent> content)
        {
            window->setContentNonOwned (content.get(), true);
            window->setVisible (true);
            return content;
        }

        void closeEditor()
        {
            editor.reset();
        }

        const LinkState& state() { return editor->getLink().getState(); }

        juce::String labelText (const juce::String& id)
        {
            for (auto* label : editor->mainUI->labels)
                if (label->getComponentID() == id)
                    return label->getText();
            return "(missing)";
        }

        double sliderValue (const juce::String& id)
        {
            for (auto* slider : editor->mainUI->sliders)
                if (slider->getComponentID() == id)
                    return slider->getValue();
            return -1;
        }

        bool toggleState (const juce::String& id)
        {
            for (auto* button : editor->mainUI->toggleButtons)
                if (button->getComponentID() == id)
                    return button->getToggleState();
            return false;
        }
    };
}

TEST_F (EditorOnEmulator, ConnectsBySelfAndShowsTheModule)
{
    // The automatic connection a second after construction, then the tick completes it.
    ASSERT_TRUE (pumpUntil ([this] { return state().syncState == LinkState::running; }));
    const auto module = emulator.getModule();
    ASSERT_TRUE (pumpUntil ([&] { return labelText ("lbl_VersionString") == module.deviceInfo[0]; }));

    EXPECT_EQ (labelText ("lbl_Information1"), "Unique Machine ID: " + module.deviceInfo[2]);
    EXPECT_EQ (labelText ("lbl_Information2"), "Free sample memory: " + module.deviceInfo[3]);
    EXPECT_EQ (sliderValue ("sld_Tuning"), module.globals[0] + 430);
    EXPECT_EQ (sliderValue ("sld_DSP1_Channel"), module.globals[1]);
    EXPECT_EQ (sliderValue ("sld_DSP2_Channel"), module.globals[2]);
    EXPECT_EQ (toggleState ("toggle_DSP1_Volume"), module.globals[3] == 0);
    EXPECT_EQ (toggleState ("toggle_DSP2_Volume"), module.globals[4] == 0);
    EXPECT_FALSE (editor->dialogWindow->isVisible());
    EXPECT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.isThreadRunning(); }));

    // Silence from the module: the hundred-and-first tick drops the link and says so.
    emulator.setActiveSensing (false);
    ASSERT_TRUE (ports.waitUntilDelivered (10000));
    editor->stopTimer();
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

    const Case cases[] = { { 1440, 920, 1.0f }, { 720, 920, 0.5f }, { 2880, 920, 1.0f }, { 1440, 460, 0.5f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);

        auto& ui = *editor->mainUI;
        EXPECT_EQ (ui.getWidth(), 1440);
        EXPECT_EQ (ui.getHeight(), 920);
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
    EXPECT_FALSE (editor->OpenBluetoothPairing (false));
    EXPECT_EQ (editor->OpenBluetoothPairing (true), juce::BluetoothMidiDevicePairingDialogue::isAvailable());
}

TEST_F (EditorOnEmulator, GoingWithinTheFirstSecondStopsTheAutomaticConnection)
{
    closeEditor();
    // The automatic connection comes due and finds the editor gone.
    ASSERT_TRUE (pumpPastDelay (MainComponent::autoConnectDelayMs));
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
    pumpPostedMessages();

    closeEditor();
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);
    // The resync's delay ends with nothing to reach.
    EXPECT_TRUE (pumpPastDelay (ModuleLink::resyncDelayMs));
}
