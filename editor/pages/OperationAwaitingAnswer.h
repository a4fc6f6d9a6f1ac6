#pragma once

#include "editor/NotSentDialog.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>

// One confirmation, one operation: from the moment an operation went out to the module until
// it has ended (the module answered it or the link was reset, as the count of such ends
// given shows) or answerLimitMs have passed, a further confirmation sends nothing: neither a
// double click, a held Return, nor the same question answered again; the user is told so.
// Message thread only.
class OperationAwaitingAnswer
{
public:
    // A module writing to or reading from its drive takes seconds; an answer later than this
    // is taken as lost, and the next confirmation acts again.
    static constexpr juce::uint32 answerLimitMs = 10000;

    // `what`: the operation as the user knows it ("INITIALIZE").
    OperationAwaitingAnswer (const std::atomic<unsigned>& operationEnds, const juce::String& what)
        : ends (operationEnds), awaitedText ("The Kestal has not answered the last " + what
                                             + " yet, so nothing more was sent. Please wait for its answer.")
    {
    }

    bool isOut() const
    {
        return sentAtMs.has_value() && ends.load() == endsWhenSent
            && juce::Time::getMillisecondCounter() - *sentAtMs < answerLimitMs;
    }

    // Whether the operation is still out; if so, tells the user that nothing more is sent.
    bool tellIfOut (VynDialogWindow& dialog) const
    {
        if (! isOut())
            return false;
        showStillWaiting (dialog, awaitedText);
        return true;
    }

    // Just before the operation is sent: its answer may come before the send returns.
    void goingOut()
    {
        endsWhenSent = ends.load();
        sentAtMs = juce::Time::getMillisecondCounter();
    }

    // The operation could not be sent after all.
    void notSent()  { sentAtMs.reset(); }

    // Sends through `send` (true: sent) unless the operation is still out.
    template <typename Send>
    void sendOnce (Send&& send)
    {
        if (isOut())
            return;
        goingOut();
        if (! send())
            notSent();
    }

private:
    const std::atomic<unsigned>& ends;
    const juce::String awaitedText;
    unsigned endsWhenSent = 0;
    std::optional<juce::uint32> sentAtMs;
};
