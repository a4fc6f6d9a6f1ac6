#pragma once

#include <juce_core/juce_core.h>

// A part of the editor window that follows the link: the pages and the bottom bar. The
// main component calls every page, in the order it holds them, on the message thread.
class EditorPage
{
public:
    virtual ~EditorPage() = default;

    // The link was dropped and its lists emptied: widgets built from them go.
    virtual void linkWasReset() {}

    // The download is complete and the link runs: build from the downloaded lists.
    virtual void downloadCompleted() {}

    // On each tick while the link is connected: show what the module reported since the
    // last tick, and nothing more when nothing changed.
    virtual void refresh() {}

    // The user selected a tab (index in the layout's panel order, and its name).
    virtual void tabShown (int tabIndex, const juce::String& tabName) {}
};
