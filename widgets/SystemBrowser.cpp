#include "widgets/SystemBrowser.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
bool isRefusedCharacter (juce::juce_wchar c)
{
    constexpr juce::juce_wchar firstPrintable = 0x21;
    constexpr juce::juce_wchar deleteCharacter = 0x7F;

    return c < firstPrintable || c == deleteCharacter
        || juce::CharacterFunctions::isWhitespace (c)
        || juce::String ("\"'`$\\").containsChar (c);
}

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
// The desktop's own launcher for addresses: it hands them to the default browser.
#if JUCE_MAC
constexpr const char* launcherProgram = "/usr/bin/open";
#else
constexpr const char* launcherProgram = "xdg-open";
#endif

// The launcher processes, kept until they end and then reaped at once, so that a launcher
// that fails (or is missing) leaves no defunct process behind.
class BrowserLaunches final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    ~BrowserLaunches() override
    {
        stopTimer();
        clearSingletonInstance();
    }

    bool launch (const juce::String& address)
    {
        auto process = std::make_unique<juce::ChildProcess>();

        // An argument list, not a command line: the address never passes through a shell.
        if (! process->start (juce::StringArray { launcherProgram, address }, 0))
            return false;

        processes.push_back (std::move (process));
        if (! isTimerRunning())
            startTimer (reapIntervalMs);
        return true;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (BrowserLaunches)

private:
    static constexpr int reapIntervalMs = 200;

    void timerCallback() override
    {
        // Asking whether a child runs collects its exit status once it has ended.
        processes.erase (std::remove_if (processes.begin(), processes.end(),
                                         [] (auto& p) { return ! p->isRunning(); }),
                         processes.end());
        if (processes.empty())
            stopTimer();
    }

    std::vector<std::unique_ptr<juce::ChildProcess>> processes;
};

JUCE_IMPLEMENT_SINGLETON (BrowserLaunches)
#endif
} // namespace

bool SystemBrowser::isSafeAddress (const juce::String& address)
{
    int schemeLength = 0;

    if (address.startsWithIgnoreCase ("http://"))
        schemeLength = 7;
    else if (address.startsWithIgnoreCase ("https://"))
        schemeLength = 8;
    else
        return false;

    if (address.length() <= schemeLength)
        return false;

    for (auto p = address.getCharPointer(); ! p.isEmpty(); ++p)
        if (isRefusedCharacter (*p))
            return false;

    return true;
}

bool SystemBrowser::open (const juce::String& address)
{
    if (! isSafeAddress (address))
        return false;

   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    return BrowserLaunches::getInstance()->launch (address);
   #else
    return juce::URL (address).launchInDefaultBrowser();
   #endif
}
