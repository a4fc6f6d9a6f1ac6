#include "tests/editor/link/LinkFixture.h"

#include <random>
#include <thread>

namespace
{
    struct LinkUnderFlood : LinkOnEmulator
    {
        LinkUnderFlood() : LinkOnEmulator (FactoryModules::large()) {}
    };

    // Unasked frames of every kind the dispatcher acts on at any time, with indices in
    // and out of range.
    FrameBytes randomFrame (std::mt19937& random)
    {
        const int index = (int) (random() % 2000);
        switch (random() % 9)
        {
            case 0:  return ModuleFrameWriter (0x47).byte ((int) (random() % 128)).number14 (index).byte (0).text ("v").finish();
            case 1:  return ModuleFrameWriter (0x35).byte (0).number14 (index).finish();
            case 2:  return ModuleFrameWriter (0x41).byte (0).number14 (index).number14 (index + 40).finish();
            case 3:  return ModuleFrameWriter (0x02).byte ((int) (random() % 2)).byte (0).finish();
            case 4:  return ModuleFrameWriter (0x61).byte (0).byte (0x01).byte (0).text ("flood").finish();
            case 5:  return ModuleFrameWriter (0x61).byte ((int) (random() % 2)).byte (0x04).byte (0).text ("BANK").finish();
            case 6:  return ModuleFrameWriter (0x61).byte ((int) (random() % 2)).byte (0x0e).byte (0).text ("result").finish();
            case 7:  return ModuleFrameWriter (0x21).byte ((int) (random() % 128)).byte (0).finish();
            default: return ModuleFrameWriter (0x61).byte (0).byte (0x0d).byte ((int) (random() % 4)).text ("info").finish();
        }
    }
}

// Replies flood in from the module while the message thread resets, reconnects, ticks,
// switches DSPs, starts reads and copies the lists out as a page rebuild does. Built to be run under
// ThreadSanitizer; in any build it must end with a link that still connects cleanly.
TEST_F (LinkUnderFlood, ResetsAndRebuildsWhileRepliesFloodIn)
{
    constexpr int floodMs = 2500;
    std::atomic<bool> flooding { true };
    std::thread flood ([this, &flooding]
    {
        std::mt19937 random (7);
        while (flooding)
        {
            for (int i = 0; i < 20; ++i)
                emulator.sendFrame (randomFrame (random));
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::mt19937 random (11);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) floodMs;
    int rebuilt = 0;
    while (juce::Time::getMillisecondCounter() < end)
    {
        switch (random() % 9)
        {
            case 0:  link->SyncStart(); break;
            case 1:  link->ResetAll(); break;
            case 2:  link->startValueRead (0, (int) (random() % 300), (ValueReadPurpose) (random() % 4)); break;
            case 3:  link->setShownPage ((LinkAccess::ShownPage) (random() % 3)); break;
            case 4:  link->holdForFirmwareUpdate(); break;
            case 5:  link->selectDsp ((int) (random() % 2)); break;
            default:
                for (int t = 0; t < 5; ++t)
                    link->tick();
                break;
        }

        // What a page rebuild and the tick's refresh read.
        rebuilt += data.getParameters().size() + data.getSoundList().size() + data.getPresetNames().size();
        rebuilt += data.getParameters (state.engineParamRange.load().first, state.engineParamRange.load().last).size();
        rebuilt += data.getDeviceInfo (ModuleData::versionItem).length();
        rebuilt += (int) data.getUsbFileList().size();
        rebuilt += link->takeParameterChanges().size() + link->takeSoundToMark().value_or (0);
        if (auto files = link->takeFileChooserRequest())
            link->requestUsbFileList (ModuleRequest::ListBankFiles());

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    flooding = false;
    flood.join();
    settle();
    pumpFor (50);

    // Whatever the flood left, a fresh connection comes up whole.
    link->ResetAll();
    listener = {};
    emulator.clearTranscript();
    connect();
    EXPECT_EQ (listener.completions, 1);
    EXPECT_EQ (data.getNumParameters(), (int) emulator.getModule().parameters.size());
    EXPECT_GE (rebuilt, 0);
}
