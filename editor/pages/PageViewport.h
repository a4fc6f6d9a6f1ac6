#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shows a page's content in a viewport on the page: no scroll bars, scrolled vertically by
// dragging with any kind of input; the viewport does not own the content.
inline void placePageViewport (juce::Viewport& viewport, juce::Component& content, juce::Component& page,
                               juce::Rectangle<int> bounds)
{
    viewport.setBounds (bounds);
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    page.addAndMakeVisible (viewport);
}
