// Time of a whole connection download against the in-process emulator: the editor's link
// (dispatcher, data, progress, state) against a bare client that only sends the same
// requests in the same order, one per reply (the link's own time). With no reply delay the difference is the editor's own cost per
// reply; with 1 ms per round trip, as over USB-MIDI, it shows what the editor adds to it.
// Both wait for the end by spinning, so neither pays a thread wake-up the other does not.
#include "editor/link/ModuleLink.h"
#include "tests/support/EmulatorOnLoopback.h"
#include "tools/emulator/FactoryModules.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace
{
    struct NoProgress : ProgressSink
    {
        JobId beginJob (const juce::String&) override       { return 1; }
        void setJobStatus (JobId, const juce::String&) override {}
        void setJobProgress (JobId, double) override        {}
    };

    struct NoListener : ModuleLinkListener
    {
        void linkDialogRequested (const LinkDialog&) override {}
        void linkDialogCloseRequested() override {}
        void linkWasReset() override {}
        void linkDownloadCompleted() override {}
        void linkValueReadEnded (ValueReadPurpose, bool) override {}
    };

    // The emulated module on loopback ports, answering each request after the given delay.
    struct EmulatedSetup
    {
        EmulatedSetup (bool large, int replyDelayMs)
            : emulator (large ? FactoryModules::large() : FactoryModules::standard())
        {
            emulator.setActiveSensing (false);
            if (replyDelayMs > 0)
                emulator.addFault ({ ReplyFault::Kind::Delay, -1, -1, 0, -1, replyDelayMs });
        }

        int replies() const
        {
            const auto module = emulator.getModule();
            constexpr int presets = 128, fixed = 1 + 1 + 5 + 1;
            return 2 * presets + fixed + (int) module.sounds.size() + (int) module.parameters.size();
        }

        LoopbackMidiPorts ports;
        LoopbackMidiPorts::Device& device = ports.addDevice ("Vyn KESTAL");
        ModuleEmulator emulator;
        EmulatorOnLoopback attachment { device, emulator };
    };

    // The least a client can do: answer each reply with the next request of the download,
    // read from a list made beforehand, without decoding or storing anything.
    class ScriptedClient : public MidiInputPortCallback
    {
    public:
        ScriptedClient (MidiOutputPort& o, const EmulatedModule& module) : output (o)
        {
            const auto add = [this] (int command, int high, int low)
            {
                const juce::uint8 bytes[] = { 0xf0, 0x75, 0x26, 0x10, (juce::uint8) command, (juce::uint8) high, (juce::uint8) low, 0xf7 };
                requests.emplace_back (bytes, (int) sizeof (bytes));
            };
            for (int p = 0; p < 128; ++p)  add (0x22, p, 0);
            for (int p = 0; p < 128; ++p)  add (0x24, p, 0);
            add (0x30, 0, 0);
            for (int s = 0; s < (int) module.sounds.size(); ++s)      add (0x32, s >> 7, s & 0x7f);
            add (0x48, 0, 0);
            for (int i = 0; i < (int) module.parameters.size(); ++i)  add (0x44, i >> 7, i & 0x7f);
            for (int t = 0; t < 5; ++t)    add (0x10, t, 0);
            add (0x42, 0, 0);
        }

        void start()
        {
            next = 1;
            finished = false;
            output.sendMessageNow (requests.front());
        }

        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
        {
            if (! message.isSysEx())
                return;
            if (next < requests.size())
                output.sendMessageNow (requests[next++]);
            else
                finished = true;
        }

        std::atomic<bool> finished { false };

    private:
        MidiOutputPort& output;
        std::vector<juce::MidiMessage> requests;
        size_t next = 0; // MIDI thread only, once started
    };

    using Clock = std::chrono::steady_clock;

    void report (benchmark::State& state, const EmulatedSetup& setup)
    {
        state.counters["replies"] = setup.replies();
        // Seconds per reply (shown with an SI prefix: u = microseconds).
        state.counters["per_reply"] = benchmark::Counter ((double) setup.replies() * (double) state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

static void BM_EditorDownload (benchmark::State& state)
{
    EmulatedSetup setup (state.range (0) != 0, (int) state.range (1));
    NoProgress progress;
    NoListener listener;
    ModuleLink link (setup.ports, progress, listener);

    for (auto _ : state)
    {
        // After the first round the link waits for quiet ticks before it asks; the wire is
        // quiet already, so tick through them before the clock starts.
        link.SyncStart();
        while (link.isWaitingForQuiet())
            link.tick();

        const auto start = Clock::now();
        while (link.getState().syncState != LinkState::downloadComplete)
            std::this_thread::yield();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());

        setup.ports.waitUntilDelivered (10000);
        link.ResetAll();
    }
    report (state, setup);
}

static void BM_BareDownload (benchmark::State& state)
{
    EmulatedSetup setup (state.range (0) != 0, (int) state.range (1));
    const auto identifier = setup.device.getDeviceInfo().identifier;
    auto output = setup.ports.openOutput (identifier);

    ScriptedClient client (*output, setup.emulator.getModule());
    auto input = setup.ports.openInput (identifier, &client);
    input->start();

    for (auto _ : state)
    {
        const auto start = Clock::now();
        client.start();
        while (! client.finished)
            std::this_thread::yield();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
        setup.ports.waitUntilDelivered (10000);
    }
    input.reset();
    report (state, setup);
}

// Arguments: large module (0 factory, 1 large), reply delay in ms.
BENCHMARK (BM_EditorDownload)->UseManualTime()->Unit (benchmark::kMillisecond)->Args ({ 0, 0 })->Args ({ 1, 0 });
BENCHMARK (BM_BareDownload)->UseManualTime()->Unit (benchmark::kMillisecond)->Args ({ 0, 0 })->Args ({ 1, 0 });
BENCHMARK (BM_EditorDownload)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3)->Args ({ 0, 1 })->Args ({ 1, 1 });
BENCHMARK (BM_BareDownload)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3)->Args ({ 0, 1 })->Args ({ 1, 1 });
