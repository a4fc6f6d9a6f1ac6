#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>
#include <mutex>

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
// the name of an answer pipe of its own into that pipe and ends once the running editor has
// answered that it shows the alert. An editor that is going away answers no start: such a start
// waits for it to end and then runs the editor itself. A start ends unanswered once a running
// editor has neither answered nor ended for a while.
class InstanceHandOver : private juce::Thread,
                         private juce::AsyncUpdater
{
public:
    // A check that cannot be used, and a running editor that cannot be reached, are told in a
    // line on `report`.
    explicit InstanceHandOver (const juce::File& folder, std::ostream& report = std::cerr);
    ~InstanceHandOver() override;

    enum class Outcome
    {
        runsTheEditor, // it holds the lock and listens, or the check cannot be used
        handedOver,    // the running editor answered that it shows the alert: this start ends
        notHandedOver  // an editor holds the lock but cannot be reached: this start ends
    };

    // May wait for as long as a running editor takes to answer or to end, up to `answerBoundMs`.
    Outcome claimOrHandOver();

    // A running editor answers at once, and a quitting one ends within moments: one that has
    // done neither by then is stopped or hung, and a start waits for it no longer.
    static constexpr int answerBoundMs = 8000;

    // Asked on the message thread before another start is answered: true while the editor is
    // going away, when no start is answered (it then runs the editor itself once this one ends).
    std::function<bool()> isGoingAway;

    // Called on the message thread when another start reached this one and was answered.
    // Starts that arrive while it runs (the alert is modal) are answered and taken as the same one.
    std::function<void()> onAnotherStart;

    // $XDG_RUNTIME_DIR/<name>, or /tmp/<name>-<uid> where no session names a runtime folder.
    static juce::File userFolder (const juce::String& applicationName);

    // Removes what the end of each listening instance of the process removes (its pipe), from
    // any thread and without waiting for the one that listens: for an end that cannot wait for
    // the message thread (the display gone). The lock is released as the process ends.
    static void clearFromAnyThread();

private:
    enum class Lock { taken, heldByAnother, unusable };

    Lock tryLock();
    void listen();
    void answerWaitingStarts();
    void reportCheckOff (const juce::File& file, const juce::String& what);
    juce::File lockFile() const;
    juce::File pipeFile() const;

    void run() override;
    void handleAsyncUpdate() override;

    const juce::File folder;
    std::ostream& report;
    int lockHandle = -1;
    int pipeHandle = -1;
    bool announcing = false;

    // The names of answer pipes that the reader heard and the message thread has not answered.
    std::mutex waitingLock;
    juce::StringArray waitingStarts;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InstanceHandOver)
    JUCE_DECLARE_NON_COPYABLE (InstanceHandOver)
};

#endif
