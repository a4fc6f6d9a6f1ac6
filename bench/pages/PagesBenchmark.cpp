// Times the pages of the editor window connected to the emulated large module: building
// the preset and sound pages from the downloaded lists (128 presets, 200 sounds), the Edit
// Effects page (110 parameters) and the MIDI map table (about 1,500 rows), and one 50 ms
// tick with nothing changed while the filled Presets or Edit Effects page is shown. Needs
// a display: run under xvfb-run.
#include "editor/MainComponent.h"
#include "tests/support/EmulatorOnLoopback.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TemporaryHome.h"
#include "tools/emulator/FactoryModules.h"

#include <benchmark/benchmark.h>

namespace
{
    // The editor in its window, on loopback ports to the emulator, connected with its
    // tick driven by hand.
    struct ConnectedEditor
    {
        ConnectedEditor()
        {
            auto owned = std::make_unique<LoopbackMidiPorts>();
            ports = owned.get();
            device = &ports->addDevice ("Vyn KESTAL Emulator");
            emulator.setActiveSensing (false);
            attachment = std::make_unique<EmulatorOnLoopback> (*device, emulator);

            window = std::make_unique<juce::DocumentWindow> ("KestalEditor", juce::Colours::black, juce::DocumentWindow::allButtons);
            editor = std::make_unique<MainComponent> (std::move (owned));
            window->setContentNonOwned (editor.get(), true);
            window->setVisible (true);
            editor->stopTimer();

            const auto& state = editor->getLink().getState();
            connected = pumpUntil ([&] { return state.syncState == LinkState::downloadComplete; }, 60000);
            settle();
            editor->timerCallback(); // completes the connection and fills the pages
            settle();
            editor->timerCallback(); // marks the current preset and sound
            connected = connected && ! editor->presetPage->presetButtons.isEmpty();
        }

        ~ConnectedEditor()
        {
            attachment.reset();
            editor.reset();
            window.reset();
        }

        void settle()
        {
            for (int quiet = 0; quiet < 3;)
            {
                const auto before = emulator.getTranscript().size();
                pumpFor (20);
                ports->waitUntilDelivered (1000);
                quiet = emulator.getTranscript().size() == before ? quiet + 1 : 0;
            }
        }

        // The module's heartbeat, which keeps the link from timing out over many ticks.
        void heartbeat()
        {
            device->send (juce::MidiMessage (0xfe));
            ports->waitUntilDelivered (1000);
        }

        TemporaryHome home; // the editor's settings stay out of the user's folder
        ModuleEmulator emulator { FactoryModules::large() };
        LoopbackMidiPorts* ports = nullptr; // owned by the editor
        LoopbackMidiPorts::Device* device = nullptr;
        std::unique_ptr<EmulatorOnLoopback> attachment;
        std::unique_ptr<juce::DocumentWindow> window;
        std::unique_ptr<MainComponent> editor;
        bool connected = false;
    };

    // The editor connected, or none when it did not connect (the benchmark is then skipped).
    std::unique_ptr<ConnectedEditor> connectOrSkip (benchmark::State& state)
    {
        auto setup = std::make_unique<ConnectedEditor>();
        if (setup->connected)
            return setup;
        state.SkipWithError ("the editor did not connect");
        return nullptr;
    }

    void BM_FillPresetAndSoundPages (benchmark::State& state)
    {
        auto connected = connectOrSkip (state);
        if (connected == nullptr)
            return;
        auto& setup = *connected;

        for (auto _ : state)
        {
            setup.editor->FillPresetList();
            setup.editor->FillSoundList();
        }
        state.counters["presets"] = setup.editor->presetPage->presetButtons.size();
        state.counters["sounds"] = setup.editor->soundPage->soundButtons.size();
    }
    BENCHMARK (BM_FillPresetAndSoundPages)->Unit (benchmark::kMillisecond);

    void BM_MakeEffectParameters (benchmark::State& state)
    {
        auto connected = connectOrSkip (state);
        if (connected == nullptr)
            return;
        auto& setup = *connected;

        for (auto _ : state)
            setup.editor->MakeEffectParameters();
        state.counters["sliders"] = setup.editor->parameterPages->effects.sliders.size();
    }
    BENCHMARK (BM_MakeEffectParameters)->Unit (benchmark::kMillisecond);

    void BM_FillMidiMapTable (benchmark::State& state)
    {
        auto connected = connectOrSkip (state);
        if (connected == nullptr)
            return;
        auto& setup = *connected;

        for (auto _ : state)
            setup.editor->FillMidiMapTable();
        state.counters["rows"] = setup.editor->midiMapTable->numRows;
    }
    BENCHMARK (BM_FillMidiMapTable)->Unit (benchmark::kMillisecond);

    // The tick with nothing changed while a filled page is shown: Presets (0) or Edit Effects (3).
    void BM_IdleTickWithFilledPage (benchmark::State& state)
    {
        auto connected = connectOrSkip (state);
        if (connected == nullptr)
            return;
        auto& setup = *connected;

        // Selecting the tab reads the page's values; the ticks after that find nothing new.
        setup.editor->mainUI->tabs->setCurrentTabIndex ((int) state.range (0));
        setup.settle();
        setup.editor->timerCallback();

        constexpr int ticksPerHeartbeat = 50;
        int n = 0;
        for (auto _ : state)
        {
            if (++n % ticksPerHeartbeat == 0)
            {
                state.PauseTiming();
                setup.heartbeat();
                state.ResumeTiming();
            }
            setup.editor->timerCallback();
        }
        if (setup.editor->getLink().getState().syncState != LinkState::running)
            state.SkipWithError ("the link dropped during the ticks");
    }
    BENCHMARK (BM_IdleTickWithFilledPage)->Arg (0)->Arg (3)->Unit (benchmark::kMicrosecond);
}
