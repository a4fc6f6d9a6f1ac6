#pragma once

#include "app/DisplayCheck.h"

#if KESTAL_CHECKS_DISPLAY

// Ends the editor its own way when the connection to its display breaks (the X server ended,
// or the way to it). Xlib then calls its handler on whichever thread noticed and, once that
// returns, ends the process with status 1, before anything of a quit can run and without a
// word; JUCE's handler only asks the message loop to stop, which that end overtakes. The
// handler here does what must not be lost, with no call that needs the display and no wait
// for another thread, then says so in one line on the standard error and ends with status 1.
namespace LostDisplay
{
    // Replaces JUCE's handler: after JUCE has opened its display. `lastWork` runs on the thread
    // that noticed, once; `line` is what the end says.
    void endEditorWhenLost (void (*lastWork)(), const juce::String& line);
}

#endif
