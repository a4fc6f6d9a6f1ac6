#pragma once

#include "editor/link/LinkDialog.h"
#include "editor/link/ValueRead.h"

// What the user interface does for the link. Every call comes on the message thread: the
// link hands what the MIDI input thread asks for over to it first.
class ModuleLinkListener
{
public:
    virtual ~ModuleLinkListener() = default;

    virtual void linkDialogRequested (const LinkDialog& dialog) = 0;
    // A resynchronisation is about to start: the dialog that waited for it closes.
    virtual void linkDialogCloseRequested() = 0;
    // The ports are closed and the lists emptied: the widgets built from them go too.
    virtual void linkWasReset() = 0;
    // The download is complete and the link runs: the pages are filled from the lists.
    virtual void linkDownloadCompleted() = 0;
    // A value read ended: complete on the report of its last index; incomplete when a new
    // read replaced it, the link was reset or a read with a window stalled. The values it
    // read are in the module's data by now.
    virtual void linkValueReadEnded (ValueReadPurpose purpose, bool complete) = 0;
};
