#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

// Where the layout's value callback sends each control's changes: one row per control ID,
// added by the page or handler that owns the control. IDs compare exactly, with case; a
// control without a row is ignored.
class ControlRoutes
{
public:
    using Action = std::function<void (double value)>;

    // One row per ID: a second row for the same ID is refused (false).
    bool add (const juce::String& controlID, Action action);

    // Runs the control's row with the reported value; false when it has none.
    bool route (const juce::String& controlID, double value) const;

    bool contains (const juce::String& controlID) const  { return rows.count (controlID) != 0; }

private:
    std::map<juce::String, Action> rows;
};
