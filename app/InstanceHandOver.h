#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// JUCE hands a second start over to the running instance on macOS and Windows. On Linux its
// message between processes is an empty function, so the editor does it itself there.
#if JUCE_LINUX || JUCE_BSD
 #define KESTAL_OWN_INSTANCE_HAND_OVER 1
#else
 #define KESTAL_OWN_INSTANCE_HAND_OVER 0
#endif

#if KESTAL_OWN_INSTANCE_HAND_OVER

// Keeps the editor to one instance of a user. The running editor holds a lock in a folder only
// its user may enter and reads a named pipe beside it; a later start finds the lock held, writes
// a byte into the pipe and ends. What arrives in the pipe is never looked at: a byte only says
// that another start happened.
class InstanceHandOver : private juce::Thread,
                         private juce::AsyncUpdater
{
public:
    explicit InstanceHandOver (const juce::File& folder);
    ~InstanceHandOver() override;

    enum class Outcome
    {
        runsTheEditor, // it holds the lock and listens, or the folder is not private and it cannot
        handedOver     // an editor runs: it has been told (or could not be reached) and this start ends
    };

    Outcome claimOrHandOver();

    // Called on the message thread when another start reached this one. Starts that arrive while
    // it runs (the alert is modal) are taken as the same one.
    std::function<void()> onAnotherStart;

    // $XDG_RUNTIME_DIR/<name>, or /tmp/<name>-<uid> where no session names a runtime folder.
    static juce::File userFolder (const juce::String& applicationName);

private:
    enum class Lock { taken, heldByAnother, unusable };

    Lock takeLock();
    void listen();
    bool tellRunningInstance() const;
    juce::String pipePath() const;

    void run() override;
    void handleAsyncUpdate() override;

    const juce::File folder;
    int lockHandle = -1;
    juce::NamedPipe pipe;
    bool announcing = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InstanceHandOver)
    JUCE_DECLARE_NON_COPYABLE (InstanceHandOver)
};

#endif
