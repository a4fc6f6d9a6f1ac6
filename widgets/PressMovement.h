#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether the press that a release ends was a drag: the mouse moved 4 pixels or more from
// where it went down, at any time while it was down. How long it was held does not count,
// so a slow click stays a click; the framework's own mouseWasDraggedSinceMouseDown() also
// takes every press held longer than 300 ms for a drag.
inline bool pressWasDragged (const juce::MouseEvent& e)
{
    constexpr float dragDistance = 4.0f; // the framework's own threshold

    // Clear, the framework's flag means neither moved nor held long.
    if (! e.mouseWasDraggedSinceMouseDown())
        return false;

    const auto downOnScreen = e.eventComponent != nullptr ? e.eventComponent->localPointToGlobal (e.mouseDownPosition)
                                                          : e.mouseDownPosition;

    // The mouse source keeps what its latest press did while it was down; that record is
    // this press's when the press began at the same time and place.
    const auto& source = e.source;
    if (source.getLastMouseDownTime() == e.mouseDownTime
        && source.getLastMouseDownPosition().getDistanceFrom (downOnScreen) < 1.0f)
        return source.hasMovedSignificantlySincePressed();

    // A press the source no longer knows (an event made by code): only its two ends tell.
    const auto upOnScreen = e.eventComponent != nullptr ? e.eventComponent->localPointToGlobal (e.position) : e.position;
    return upOnScreen.getDistanceFrom (downOnScreen) >= dragDistance;
}
