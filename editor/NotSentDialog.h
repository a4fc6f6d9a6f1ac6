#pragma once

#include "widgets/VynDialogWindow.h"

// What the user is told when an action of theirs could not be carried out, instead of a
// result that never comes.
inline void showNotPossible (VynDialogWindow& dialog, const juce::String& why)
{
    dialog.Open (VynDialogWindow::errorType, "Error", why, nullptr);
}

// The link dropped while a form or a list was open.
inline void showNotSent (VynDialogWindow& dialog)
{
    showNotPossible (dialog, "Kestal is not connected, so nothing was sent. Please connect it and try again.");
}
