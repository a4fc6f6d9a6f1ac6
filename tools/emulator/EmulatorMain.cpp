// kestal-emulator: plays the Kestal module on a UNIX-domain socket, the far end of the
// editor's virtual MIDI cable (KESTAL_VIRTUAL_MIDI). See --help.
#include "tools/emulator/EmulatorSocketServer.h"
#include "tools/emulator/FactoryModules.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace
{
    // Set by the SIGINT and SIGTERM handlers and by the quit command. The main loop checks it on
    // every pass.
    std::atomic<bool> quitRequested { false };

    const char* const usage = R"(usage: kestal-emulator --socket PATH [options]

  --socket PATH        UNIX-domain socket to listen on (required)
  --name NAME          port name to print for KESTAL_VIRTUAL_MIDI (default "Vyn KESTAL Emulator")
  --large              about 1,500 parameters instead of the factory 428
  --transcript FILE    write every received message to FILE (time in ms, bytes in hex)
  --no-sensing         start without Active Sensing
  --firmware-restarts  answer Update Firmware by restarting without a word: Active Sensing
                       stops, 3 s later the module leaves its cable, 3 s after that it is back
  --latency MS[-MS]    every frame leaves MS after it was made (or at random between the
                       two, in order), as over USB (a few ms) or Bluetooth (tens of ms)
  --drop FAULT         lose the replies to matching requests
  --delay FAULT:MS     send them MS later
  --truncate FAULT:N   keep their first N bytes (F0 included), then F7
  --corrupt FAULT      scramble their data bytes

FAULT is CMD[,selector=HH][,skip=N][,count=N]: CMD is the request's command byte in
hex (44 = GetParamSpec), selector its first data byte in hex (60,selector=0D is
GetDeviceInfo), skip how many matching requests are answered normally first, count how
many are then spoiled (default: all).

Commands on standard input, one per line:
  resync | message TEXT | result ok|fail TEXT | expansion-done | sensing on|off
  restart [MS] (leave the cable, back MS later; default 3000)
  drop FAULT | delay FAULT:MS | truncate FAULT:N | corrupt FAULT | clear-faults | quit
Started in the background of a terminal ("... &"), it reads them only once brought to
the foreground ("fg"); until then it keeps playing the module.
)";

    // A command line it cannot take: what is wrong, then how it is used; status 2.
    int refuse (const juce::String& what)
    {
        // Returns status 2, which main passes back as the process's exit status.
        std::cerr << "kestal-emulator: " << what << "\n" << usage;
        return 2;
    }

    // The text is "CMD[:N][,key=value...]": the ":N" part is required for delay and truncate and
    // not expected otherwise. For example, "44:250,skip=2" as a delay gives command 0x44, delayMs
    // 250 and skip 2. Any unknown key makes the whole text invalid.
    bool parseFault (ReplyFault::Kind kind, const juce::String& text, ReplyFault& fault)
    {
        // Resetting first means a rejected text never leaves settings from an earlier fault in the
        // output.
        fault = {};
        fault.kind = kind;

        auto parts = juce::StringArray::fromTokens (text, ",", {});
        if (parts.isEmpty())
            return false;

        auto head = parts[0];
        const bool needsArgument = kind == ReplyFault::Kind::Delay || kind == ReplyFault::Kind::Truncate;
        if (needsArgument)
        {
            auto argument = head.fromFirstOccurrenceOf (":", false, false);
            // The argument must be decimal digits only. Without a colon it comes back empty and
            // the fault is refused.
            if (argument.isEmpty() || ! argument.containsOnly ("0123456789"))
                return false;
            (kind == ReplyFault::Kind::Delay ? fault.delayMs : fault.keepBytes) = argument.getIntValue();
            head = head.upToFirstOccurrenceOf (":", false, false);
        }

        // The command must be one or two hex digits, so it always fits in a byte.
        if (head.isEmpty() || ! head.containsOnly ("0123456789abcdefABCDEF") || head.length() > 2)
            return false;
        fault.command = head.getHexValue32();

        for (int i = 1; i < parts.size(); ++i)
        {
            const auto key = parts[i].upToFirstOccurrenceOf ("=", false, false).trim();
            const auto text = parts[i].fromFirstOccurrenceOf ("=", false, false).trim();
            const auto value = text.getIntValue();
            // The selector is read as hex, like the command, while skip and count are read as
            // decimal.
            if (key == "selector")   fault.selector = text.getHexValue32();
            else if (key == "skip")  fault.skip = value;
            else if (key == "count") fault.count = value;
            else return false;
        }
        return true;
    }

    // "MS" or "MIN-MAX", in milliseconds.
    bool parseLatency (const juce::String& text, int& minMs, int& maxMs)
    {
        const auto low = text.upToFirstOccurrenceOf ("-", false, false);
        // Without a dash, both ends take the same value: "20" gives 20–20, and "5-40" gives 5–40.
        const auto high = text.contains ("-") ? text.fromFirstOccurrenceOf ("-", false, false) : low;
        constexpr int maxLatencyMs = 10000;
        // The digit and length checks reject a leading dash ("-5" leaves low empty) and keep the
        // numbers well inside int range before they are converted.
        if (low.isEmpty() || high.isEmpty() || ! low.containsOnly ("0123456789") || ! high.containsOnly ("0123456789")
            || low.length() > 5 || high.length() > 5)
            return false;
        minMs = low.getIntValue();
        maxMs = high.getIntValue();
        // Reversed bounds ("40-5") and anything above 10 s are refused.
        return minMs <= maxMs && maxMs <= maxLatencyMs;
    }

    // False while standard input is a terminal whose foreground job is another one (the
    // shell that started the emulator with "&"): reading it then would stop the emulator.
    bool ownsStandardInput()
    {
        // A pipe or file on standard input can be read at any time.
        if (! ::isatty (STDIN_FILENO))
            return true;
        const auto foreground = ::tcgetpgrp (STDIN_FILENO);
        // If the foreground group cannot be read, the emulator goes ahead and reads. If it can,
        // the emulator reads only when that group is its own.
        return foreground < 0 || foreground == ::getpgrp();
    }

    bool faultKindFor (const juce::String& word, ReplyFault::Kind& kind)
    {
        // The same four words serve as command-line options (after stripping "--") and as console
        // commands.
        if (word == "drop")     { kind = ReplyFault::Kind::Drop; return true; }
        if (word == "delay")    { kind = ReplyFault::Kind::Delay; return true; }
        if (word == "truncate") { kind = ReplyFault::Kind::Truncate; return true; }
        if (word == "corrupt")  { kind = ReplyFault::Kind::Corrupt; return true; }
        return false;
    }

    bool runCommand (ModuleEmulator& emulator, const juce::String& line)
    {
        const auto word = line.upToFirstOccurrenceOf (" ", false, false).trim();
        // For a word with no space after it, rest is empty. So a bare "restart" takes the default,
        // and a bare "sensing" turns sensing on.
        const auto rest = line.fromFirstOccurrenceOf (" ", false, false).trim();

        ReplyFault::Kind kind;
        if (word == "resync")               emulator.sendResyncRequest();
        else if (word == "message")         emulator.sendDeviceMessage (rest);
        else if (word == "expansion-done")  emulator.sendExpansionDone();
        else if (word == "clear-faults")    emulator.clearFaults();
        else if (word == "quit")            quitRequested = true;
        else if (word == "sensing")         emulator.setActiveSensing (rest != "off");
        else if (word == "restart")
        {
            constexpr int defaultAwayMs = 3000, maxAwayMs = 600000;
            // At most six digits, capped at 600000 ms, so "restart 900000" becomes 600000.
            if (rest.isNotEmpty() && (! rest.containsOnly ("0123456789") || rest.length() > 6))
                return false;
            emulator.restart (rest.isEmpty() ? defaultAwayMs : juce::jmin (maxAwayMs, rest.getIntValue()));
        }
        else if (word == "result")
            emulator.sendOperationResult (rest.startsWith ("ok"), rest.fromFirstOccurrenceOf (" ", false, false));
        else if (faultKindFor (word, kind))
        {
            ReplyFault fault;
            if (! parseFault (kind, rest, fault))
                return false;
            emulator.addFault (fault);
        }
        else
            return word.isEmpty();
        return true;
    }
}

int main (int argc, char** argv)
{
    juce::String socketPath, portName = "Vyn KESTAL Emulator", transcript;
    bool large = false, sensing = true, firmwareRestarts = false;
    int latencyMinMs = 0, latencyMaxMs = 0;
    std::vector<ReplyFault> faults;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        ReplyFault::Kind kind;
        const bool isFault = arg.startsWith ("--") && faultKindFor (arg.substring (2), kind);
        // Every option that takes a value is checked here before argv[++i] reads it, so a missing
        // value is refused instead of read past argc.
        const bool takesValue = isFault || arg == "--socket" || arg == "--name" || arg == "--transcript" || arg == "--latency";
        if (takesValue && i + 1 >= argc)
            return refuse (arg + " needs a value");

        if (arg == "--socket")          socketPath = argv[++i];
        else if (arg == "--name")       portName = argv[++i];
        else if (arg == "--transcript") transcript = argv[++i];
        else if (arg == "--large")      large = true;
        else if (arg == "--no-sensing") sensing = false;
        else if (arg == "--firmware-restarts") firmwareRestarts = true;
        else if (arg == "--latency")
        {
            // The increment moves i onto the value, so the error message's argv[i] names the text
            // that was refused.
            if (! parseLatency (argv[++i], latencyMinMs, latencyMaxMs))
                return refuse ("bad latency: " + juce::String (argv[i]));
        }
        else if (isFault)
        {
            ReplyFault fault;
            if (! parseFault (kind, argv[++i], fault))
                return refuse ("bad fault: " + juce::String (argv[i]));
            faults.push_back (fault);
        }
        else if (arg == "--help")
        {
            std::cout << usage;
            return 0;
        }
        else
            return refuse ("unknown option: " + arg);
    }

    // Checked after the whole loop, so --socket may appear anywhere among the options.
    if (socketPath.isEmpty())
        return refuse ("--socket PATH is required");

    // The module and every option are configured before the server starts, so the first connection
    // already sees them.
    ModuleEmulator emulator (large ? FactoryModules::large() : FactoryModules::standard());
    emulator.setActiveSensing (sensing);
    emulator.editModule ([firmwareRestarts] (EmulatedModule& m) { m.firmwareUpdateRestarts = firmwareRestarts; });
    emulator.setReplyLatency (latencyMinMs, latencyMaxMs);
    for (const auto& fault : faults)
        emulator.addFault (fault);

    if (transcript.isNotEmpty() && ! emulator.setTranscriptFile (juce::File::getCurrentWorkingDirectory().getChildFile (transcript)))
    {
        std::cerr << "cannot write the transcript to " << transcript << "\n";
        return 1;
    }

    // A server that cannot start ends the process with status 1 before any signal handler is
    // installed.
    EmulatorSocketServer server (emulator, socketPath);
    if (const auto started = server.start(); started.failed())
    {
        std::cerr << started.getErrorMessage() << "\n";
        return 1;
    }

    // The handlers only store to the atomic flag. The loop notices it within one poll interval and
    // stops the server before returning.
    std::signal (SIGINT, [] (int) { quitRequested = true; });
    std::signal (SIGTERM, [] (int) { quitRequested = true; });

    std::cout << "Kestal emulator listening on " << socketPath << "\n"
              << "Start the editor with KESTAL_VIRTUAL_MIDI=\"" << portName << "=" << socketPath << "\"" << std::endl;

    // Started in the background of an interactive shell ("kestal-emulator ... &"), the
    // emulator leaves the terminal to the shell: a read there would stop it (SIGTTIN) and
    // with it the module. It reads its commands whenever it is the terminal's foreground job
    // (after "fg"), and a read that races a move to the background fails instead of stopping it.
    std::signal (SIGTTIN, SIG_IGN);

    // Every wait in the loop is at most this long, so a quit request is noticed within about 200
    // ms.
    constexpr int pollIntervalMs = 200;
    bool readStdin = true;
    std::string pendingLine;

    while (! quitRequested)
    {
        // Once reading has stopped, or while another job holds the terminal, the loop only sleeps
        // and keeps the module running.
        if (! readStdin || ! ownsStandardInput())
        {
            juce::Thread::sleep (pollIntervalMs);
            continue;
        }

        pollfd input { STDIN_FILENO, POLLIN, 0 };
        // A timeout returns 0, and an error such as a poll interrupted by a signal returns a
        // negative value. Both go back to the top, where quitRequested is checked again.
        if (::poll (&input, 1, pollIntervalMs) <= 0)
            continue;

        char chunk[256];
        const auto n = ::read (STDIN_FILENO, chunk, sizeof (chunk));
        // With SIGTTIN ignored, a read from a background job fails with EIO instead of stopping
        // the process.
        if (n < 0 && errno == EIO)
        {
            juce::Thread::sleep (pollIntervalMs); // moved to the background meanwhile
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of input (n == 0) or any other read error stops console reading for good. The server
        // keeps running until a signal or quit arrives.
        if (n <= 0)
        {
            readStdin = false; // no console: run until a signal
            continue;
        }

        // A read can end in the middle of a line, so the remainder waits in pendingLine until its
        // newline arrives.
        pendingLine.append (chunk, (size_t) n);
        for (auto newline = pendingLine.find ('\n'); newline != std::string::npos; newline = pendingLine.find ('\n'))
        {
            // trim also strips a trailing carriage return, so lines ending in CRLF match the same
            // commands.
            const auto line = juce::String (pendingLine.substr (0, newline)).trim();
            pendingLine.erase (0, newline + 1);
            if (! runCommand (emulator, line))
                std::cerr << "unknown command: " << line << "\n";
        }
    }

    server.stop();
    return 0;
}
