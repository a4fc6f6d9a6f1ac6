#pragma once

#include "editor/MainComponent.h"
#include "tests/support/EmulatorOnLoopback.h"
#include "tests/support/GuiTestSupport.h"
#include "tests/support/Hex.h"
#include "tests/support/TemporaryHome.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>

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

// The whole editor window against the emulated module on the loopback ports, with two
// keyboards beside the module that the keyboard-input list offers.
struct EditorOnEmulator : ::testing::Test
{
    EditorOnEmulator()
    {
        // What reaches the module goes on to the emulator; what the message thread sent is
        // kept apart from the requests the MIDI thread chains on the module's answers.
        device.setReceiver ([this] (const juce::MidiMessage& m)
        {
            if (juce::MessageManager::existsAndIsCurrentThread())
                sentOnMessageThread.add (hexOf (m));
            emulator.receiveBytes (m.getRawData(), (size_t) m.getRawDataSize());
        });
    }

    // First made, last gone: the editor keeps its settings file in a folder of the test's.
    TemporaryHome home;
    LoopbackMidiPorts ports;
    LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL Emulator");
    LoopbackMidiPorts::Device& keys1 = ports.addDevice ("USB Keys", true, false);
    LoopbackMidiPorts::Device& keys2 = ports.addDevice ("USB Keys", true, false);
    ModuleEmulator emulator { FactoryModules::standard() };
    juce::StringArray sentOnMessageThread;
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

    // Waits until the exchange is over: every message on the loopback delivered, every
    // request answered, and nothing new sent by either side while both were looked at.
    void settle()
    {
        constexpr int waitMs = stateDeadlineMs;
        for (;;)
        {
            const auto received = emulator.getTranscript().size();
            const int sent = emulator.getNumFramesSent();
            ASSERT_TRUE (pumpUntil ([this] { return ports.waitUntilDelivered (0) && emulator.isIdle(); }, waitMs));
            pumpFor (5); // what the MIDI thread handed to the message thread
            if (ports.waitUntilDelivered (0) && emulator.isIdle() && emulator.getNumFramesSent() == sent
                && emulator.getTranscript().size() == received)
                return;
        }
    }

    // The automatic connection, with the tick driven by the test from then on: the download,
    // the tick that completes it and fills the pages, and the tick that marks the current
    // preset and sound.
    void connectByItself()
    {
        editor->stopTimer();
        ASSERT_TRUE (awaitAutomaticDownload());
        completeConnection();
    }

    // The download the editor starts a second after it is made. The first test of a program
    // also waits for what is done once (fonts, the fake web host), which a sanitizer build
    // on a busy machine takes seconds over.
    bool awaitAutomaticDownload()
    {
        return pumpUntil ([this] { return state().syncState == LinkState::downloadComplete; }, startDeadlineMs);
    }

    // The download started by SyncStart or Connect: a link that sent before waits for a
    // few quiet ticks before it asks for the first preset name.
    void awaitDownload()
    {
        for (int n = 0; state().syncState != LinkState::downloadComplete; ++n)
        {
            ASSERT_LE (n, ModuleLink::drainQuietTicks + 1);
            settle();
            if (state().syncState != LinkState::downloadComplete)
                tick();
        }
    }

    void completeConnection()
    {
        settle();
        tick();
        ASSERT_EQ (state().syncState.load(), LinkState::running);
        settle();
        tick();
    }

    // Connects again with what the module holds now.
    void reconnect()
    {
        editor->ResetAll();
        editor->SyncStart();
        awaitDownload();
        completeConnection();
    }

    void tick()  { editor->timerCallback(); }

    // A click through the window, as the window system hands one over: once the download's
    // progress window is gone, and once a press on what closed or appeared acts again, as a
    // click of its own.
    void clickThroughWindow (juce::Component& c)
    {
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.getAlertWindow()->isCurrentlyModal (false); }));
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        awaitPressesAct();
        ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (c, centre));
        testsupport::mouseThroughWindow (c, centre, {});
        testsupport::mouseThroughWindow (c, centre, testsupport::leftButton);
        testsupport::mouseThroughWindow (c, centre, {});
        pumpPostedMessages();
    }

    // A key as the window receives it.
    void typeKey (int keyCode)
    {
        editor->getPeer()->handleKeyPress (juce::KeyPress (keyCode));
        pumpPostedMessages();
    }

    juce::Component& layoutButton (const juce::String& controlID)
    {
        for (auto* button : editor->mainUI->textButtons)
            if (button->getComponentID() == controlID)
                return *button;
        ADD_FAILURE() << "no button " << controlID;
        return *editor->mainUI;
    }

    // The ticks of that much time, the module's Active Sensing arriving between them as it
    // does while the time passes.
    void ticksOf (int ms)
    {
        for (int n = 0; n < ms / LinkAccess::tickMs; ++n)
        {
            if (state().sensingTicks.load() >= ModuleLink::sensingTimeoutTicks / 2)
            {
                ASSERT_TRUE (pumpUntil ([this] { return state().sensingTicks.load() == 0; })) << "no Active Sensing came";
            }
            tick();
        }
    }

    // Waits until a press made now acts wherever the screen changed: what closed or appeared
    // there has been judged for the double-click interval. Read on the guard's own reading of
    // the events' clock, as the guard judges, with a margin for the millisecond by which the
    // wall clock and the guard's own clock tick apart.
    void awaitPressesAct()
    {
        constexpr int clocksApartMs = 2;
        auto& guard = editor->screenChangeClickGuard;
        ASSERT_TRUE (pumpUntil ([&guard] { return guard.eventClockNow() >= guard.pressesActAgainAt() + clocksApartMs; }));
    }

    // The frames that `action` sent to the module, on the message thread: not the requests
    // that the module's answers to them chain.
    juce::StringArray framesSentBy (const std::function<void()>& action)
    {
        settle();
        sentOnMessageThread.clear();
        action();
        return sentOnMessageThread;
    }

    juce::Component& page (const juce::String& tabName)
    {
        auto* content = editor->mainUI->tabs->getTabContentComponentByTabName (tabName);
        jassert (content != nullptr);
        return *content;
    }

    // The shared dialog's title and text as "<title>Text: <text>" while it shows; empty when hidden.
    juce::String dialogShown()
    {
        auto& d = *editor->dialogWindow;
        return d.isVisible() ? d.getDescription().fromFirstOccurrenceOf ("Alert window: ", false, false) : juce::String();
    }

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
