#include "tests/editor/link/LinkFixture.h"

// Restarts of the connection download at many points while replies are on their way, as
// over USB or Bluetooth: the module answers each request a few milliseconds late and the
// tick runs every 50 ms as in the editor. Whatever lands where, every run must end in a
// whole, correct download or in "TIMEOUT", never in a link that completed with wrong
// lists, and no progress window may stay open.
namespace
{
    // A few milliseconds for every reply, more for the preset texts, so that a request for a
    // resynchronisation (carried out a second later) can land in every part of the download.
    constexpr int latencyMinMs = 2, latencyMaxMs = 4, presetTextDelayMs = 6, slowWireDelayMs = 200;
    constexpr int numSounds = 16, numParameters = 40;
    constexpr int outcomeTimeoutMs = 60000;

    // The factory module with short lists, so that a download takes about three seconds.
    EmulatedModule shortModule()
    {
        auto module = FactoryModules::standard();
        module.sounds.resize (numSounds);
        module.parameters.resize (numParameters);
        module.effectRange = { 0, 19 };
        for (auto& range : module.engineRanges)
            range = { 20, numParameters - 1 };
        for (auto& preset : module.presets)
            preset.sound %= numSounds;
        for (auto& sound : module.currentSound)
            sound %= numSounds;
        return module;
    }

    constexpr int requestsPerDownload = 128 + 128 + 1 + numSounds + 1 + numParameters + 5 + 1;

    struct LinkRestarts : LinkOnEmulator
    {
        LinkRestarts() : LinkOnEmulator (shortModule())
        {
            emulator.setReplyLatency (latencyMinMs, latencyMaxMs);
            listener.onCompleted = [this] { checkCompletion(); };
        }

        void setUsualDelays()
        {
            emulator.clearFaults();
            for (const int getPresetText : { 0x22, 0x24 })
                emulator.addFault ({ ReplyFault::Kind::Delay, getPresetText, -1, 0, -1, presetTextDelayMs });
        }

        // Runs the link's tick every 50 ms, as the editor's timer does, and the message loop
        // in between, until the condition holds; false at the deadline.
        bool tickUntil (const std::function<bool()>& condition, int timeoutMs = outcomeTimeoutMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            auto nextTick = juce::Time::getMillisecondCounter() + (juce::uint32) ModuleLink::tickMs;
            while (! condition())
            {
                const auto now = juce::Time::getMillisecondCounter();
                if (now > deadline)
                    return false;
                if (now >= nextTick)
                {
                    link->tick();
                    nextTick = now + (juce::uint32) ModuleLink::tickMs;
                    continue;
                }
                juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) juce::jmin<juce::uint32> (5, nextTick - now));
            }
            return true;
        }

        void tickFor (int ms)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
            tickUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
        }

        // Waits, with the tick running, until the module has been asked for `count` requests
        // of the download that runs now.
        void awaitRequests (int count)
        {
            ASSERT_TRUE (tickUntil ([this] { return ! link->isWaitingForQuiet(); }));
            ASSERT_TRUE (emulator.waitForTranscript ([count] (const auto& t) { return (int) t.size() >= count; }, waitMs));
        }

        bool timedOut() const
        {
            return std::find (listener.dialogs.begin(), listener.dialogs.end(), LinkDialogs::timeout()) != listener.dialogs.end();
        }

        // The link runs and nothing more will happen by itself.
        bool settledRunning() const
        {
            return state.syncState == LinkState::running && state.resyncTicksLeft == LinkState::noResync
                && ! progress.isJobRunning();
        }

        // Each completion, at the moment the tick completes it: the lists are the module's.
        void checkCompletion()
        {
            const auto module = emulator.getModule();
            const auto names = data.getPresetNames();
            const auto descriptions = data.getPresetDescriptions();
            const auto sounds = data.getSoundList();
            const auto parameters = data.getParameters();
            const auto globals = data.getGlobals();

            bool whole = names.size() == (int) module.presets.size() && descriptions.size() == names.size()
                      && sounds.size() == (int) module.sounds.size() && parameters.size() == (int) module.parameters.size()
                      && globals.size() == EmulatedModule::numGlobals;
            for (int i = 0; whole && i < names.size(); ++i)
                whole = names[i] == module.presets[(size_t) i].name && descriptions[i] == module.presets[(size_t) i].description;
            for (int i = 0; whole && i < sounds.size(); ++i)
                whole = sounds[i].number == module.sounds[(size_t) i].number && sounds[i].name == module.sounds[(size_t) i].name;
            for (int i = 0; whole && i < parameters.size(); ++i)
                whole = parameters[i].index == i && parameters[i].id == module.parameters[(size_t) i].id
                     && parameters[i].value == module.parameters[(size_t) i].value;
            for (int i = 0; whole && i < globals.size(); ++i)
                whole = globals[i].type == i && globals[i].value == module.globals[(size_t) i];

            if (! whole)
                ++wrongCompletions;
        }

        int wrongCompletions = 0;
    };

    struct Restart
    {
        const char* what;
        std::vector<int> points;                     // requests of the download before it acts
        std::function<void (LinkRestarts&)> act;
        bool interruptsTheDownload = false;          // an operation result: the user connects again
    };
}

TEST_F (LinkRestarts, EveryRestartEndsInAWholeDownloadOrTimeout)
{
    const auto resync = [] (LinkRestarts& t) { t.emulator.sendResyncRequest(); };

    const Restart restarts[] = {
        { "resync request", { 1, 70, 165 }, resync },
        // The reply in flight when the resynchronisation starts comes later than a tick, as
        // over Bluetooth: it must not become the new download's first preset name.
        { "resync request over a slow wire", { 1 }, [] (LinkRestarts& t)
          {
              t.emulator.addFault ({ ReplyFault::Kind::Delay, 0x22, -1, 80, 16, slowWireDelayMs });
              t.emulator.sendResyncRequest();
          } },
        { "expansion done", { 100 }, [] (LinkRestarts& t) { t.emulator.sendExpansionDone(); } },
        { "two resync requests 100 ms apart", { 1, 150 }, [] (LinkRestarts& t)
          {
              t.emulator.sendResyncRequest();
              t.tickFor (100);
              t.emulator.sendResyncRequest();
          } },
        { "a resync request, then one in the download it starts", { 20, 150 }, [] (LinkRestarts& t)
          {
              t.emulator.sendResyncRequest();
              ASSERT_TRUE (t.tickUntil ([&t] { return t.listener.resets > 0; }));
              t.emulator.clearTranscript();
              t.awaitRequests (60);
              t.emulator.sendResyncRequest();
          } },
        { "second SyncStart", { 1, 129, 260, 300, requestsPerDownload - 3 }, [] (LinkRestarts& t) { t.link->SyncStart(); } },
        { "operation result", { 1, 129, 280, requestsPerDownload - 3 },
          [] (LinkRestarts& t) { t.emulator.sendOperationResult (false, "No USB drive"); }, true },
        { "operation result and a resync request", { 200 }, [] (LinkRestarts& t)
          {
              t.emulator.sendOperationResult (true, "Bank imported");
              t.emulator.sendResyncRequest();
          } },
    };

    int runs = 0, timeouts = 0;
    for (const auto& restart : restarts)
    {
        for (const int point : restart.points)
        {
            SCOPED_TRACE (juce::String (restart.what) + " after " + juce::String (point) + " requests");
            ++runs;
            link->ResetAll();
            settle();
            setUsualDelays();
            listener.dialogs.clear();
            listener.completions = listener.resets = 0;
            wrongCompletions = 0;
            emulator.clearTranscript();

            link->SyncStart();
            awaitRequests (point);
            restart.act (*this);

            if (restart.interruptsTheDownload)
            {
                // Stopped with its window closed and the module's text shown; then the user
                // connects again.
                ASSERT_TRUE (tickUntil ([this] { return listener.dialogs.size() == 1; }));
                EXPECT_EQ (listener.dialogs[0], (LinkDialog { LinkDialog::error, "Kestal says...", "No USB drive" }));
                EXPECT_EQ (state.syncState.load(), LinkState::running);
                EXPECT_FALSE (progress.isJobRunning());
                EXPECT_EQ (listener.completions, 0);
                link->SyncStart();
            }

            ASSERT_TRUE (tickUntil ([this] { return timedOut() || (listener.completions > 0 && settledRunning()); }));
            EXPECT_EQ (wrongCompletions, 0);
            EXPECT_FALSE (progress.isJobRunning());
            timeouts += timedOut() ? 1 : 0;
        }
    }

    RecordProperty ("runs", runs);
    RecordProperty ("timeouts", timeouts);
}
