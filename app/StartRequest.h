#pragma once

#include "app/InstanceHandOver.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

#include <chrono>

// A later start's side of the hand-over: it names a pipe of its own for the answer, writes
// that name into the running editor's pipe and waits for the editor to answer that it shows
// the alert. An editor that is going away never answers: its end is noticed, and the start
// tries again. One that neither answers nor ends (stopped, or hung) is given up on.
class StartRequest
{
public:
    // Makes the answer pipe in the folder; it is removed again with this object.
    explicit StartRequest (const juce::File& folder);
    ~StartRequest();

    using Clock = std::chrono::steady_clock;

    enum class Result
    {
        answered,     // the running editor shows the alert
        listenerGone, // the running editor stopped reading without an answer: it ends
        unanswered,   // sent, but the running editor neither answered nor ended by the deadline
        notSent       // nothing reads the pipe (yet), or it cannot be written: see `problem`
    };

    Result sendAndWait (const juce::File& requestPipe, Clock::time_point deadline);

    // What kept the last request from being sent, as "<path> <what is wrong>".
    const juce::String& getProblem() const noexcept  { return problem; }

    // The answer pipe of the start whose request carried that name (digits and '-').
    static juce::File answerPipe (const juce::File& folder, const juce::String& name);

    // Removes the answer pipes that starts left in the folder when they were killed: those
    // whose process has ended. Nothing else there is touched, and no link is followed.
    static void removeThoseOfEndedStarts (const juce::File& folder);

private:
    Result notSent (const juce::File& file, const juce::String& what);

    const juce::String name;
    const juce::File answerFile;
    int answerHandle = -1;
    juce::String problem;

    JUCE_DECLARE_NON_COPYABLE (StartRequest)
};

#endif
