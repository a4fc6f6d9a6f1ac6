/*
 * Keeps one action per control ID in an ordered map and runs that action when the control reports
 * a value.
 */
#include "editor/pages/ControlRoutes.h"
#include "widgets/CallbackCopy.h"

bool ControlRoutes::add (const juce::String& controlID, Action action)
{
    jassert (! contains (controlID));
    // Outside debug builds the assertion does nothing, so emplace keeps the first row and returns
    // false for a duplicate.
    return rows.emplace (controlID, std::move (action)).second;
}

bool ControlRoutes::route (const juce::String& controlID, double value) const
{
    const auto row = rows.find (controlID);
    if (row == rows.end())
        return false;

    callCopyOf (row->second, value);
    return true;
}
