#pragma once

#include "widgets/VynDialogWindow.h"

// What the user is told when an action of theirs could not reach the module (the link
// dropped while a form or a list was open), instead of a result that never comes.
inline void showNotSent (VynDialogWindow& dialog)
{
    dialog.Open (VynDialogWindow::errorType, "Error",
                 "Kestal is not connected, so nothing was sent. Please connect it and try again.", nullptr);
}
