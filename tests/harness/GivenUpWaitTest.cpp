#include "tests/support/EmulatorOnLoopback.h"
#include "tests/support/MessagePump.h"
#include "tools/emulator/FactoryModules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // What the process writes to its standard output meanwhile (gdb's too, which writes there
    // while this process is stopped): through a file, which never makes a writer wait.
    template <typename Action>
    std::string standardOutputOf (Action&& action)
    {
        const juce::TemporaryFile file;
        std::fflush (stdout);
        const int saved = ::dup (STDOUT_FILENO);
        const int written = ::open (file.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2 (written, STDOUT_FILENO);
        ::close (written);
        action();
        std::fflush (stdout);
        ::dup2 (saved, STDOUT_FILENO);
        ::close (saved);
        return file.getFile().loadFileAsString().toStdString();
    }

    // A thread of the test's own that waits where its stack shows it.
    struct WaitingThread : juce::Thread
    {
        WaitingThread() : juce::Thread ("WaitingThread") { startThread(); }
        ~WaitingThread() override  { signalThreadShouldExit(); notify(); stopThread (-1); }
        void run() override        { waitUntilAsked(); }
        void waitUntilAsked()      { while (! threadShouldExit()) wait (-1); }
    };
}

TEST (GivenUpWait, PrintsTheStacksOfEveryThreadAndWhatTheEmulatorReceived)
{
    LoopbackMidiPorts ports;
    auto& device = ports.addDevice ("Vyn KESTAL Emulator");
    ModuleEmulator emulator (FactoryModules::standard());
    EmulatorOnLoopback attachment { device, emulator };
    const juce::uint8 request[] = { 0xf0, 0x75, 0x26, 0x10, 0x60, 0x0d, 0x00, 0xf7 };
    emulator.receiveBytes (request, sizeof (request));
    WaitingThread waiting;

    const auto printed = standardOutputOf ([] { EXPECT_FALSE (pumpUntil ([] { return false; }, 10)); });

    // Every thread with its frames: the one that gave up and the one that waits elsewhere (an
    // inlined frame is named without its class where only line tables are kept).
    EXPECT_NE (printed.find (" pumpUntil<"), std::string::npos) << printed;
    EXPECT_NE (printed.find ("waitUntilAsked ("), std::string::npos) << printed;
    EXPECT_NE (printed.find ("--- what the emulator received on Vyn KESTAL Emulator:\n1 messages in all"), std::string::npos) << printed;
    EXPECT_NE (printed.find (" F0 75 26 10 60 0D 00 F7\n"), std::string::npos) << printed;
}
