#pragma once

#include "widgets/VynDialogWindow.h"

// What the user is told when an action of theirs could not be carried out, instead of a
// result that never comes.
inline void showNotPossible (VynDialogWindow& dialog, const juce::String& why)
{
    dialog.Open (VynDialogWindow::errorType, "Error", why, nullptr);
}

// An action on the current preset while the module has not said which one it plays (a DSP
// switch or a preset click it has not answered yet): nothing was done, `whatWasNotDone` says what.
inline juce::String noCurrentPresetText (const juce::String& whatWasNotDone)
{
    return "The Kestal has not reported its current preset yet, so nothing was " + whatWasNotDone
         + ". Please try again in a moment.";
}

// The link dropped while a form or a list was open.
inline void showNotSent (VynDialogWindow& dialog)
{
    showNotPossible (dialog, "Kestal is not connected, so nothing was sent. Please connect it and try again.");
}

// An operation the user asked for again while the module has not answered the one sent before:
// nothing more was sent, `text` says what is awaited.
inline void showStillWaiting (VynDialogWindow& dialog, const juce::String& text)
{
    dialog.Open (VynDialogWindow::messageType, "Please wait", text, nullptr);
}
