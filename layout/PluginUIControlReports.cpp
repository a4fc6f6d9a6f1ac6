/*
 * Forwards XY pad and slide selector changes to reportValue; a pad reports X, then Y, as two
 * separate values.
 */
#include "layout/PluginUI.h"

void PluginUI::ReportPadXYChange (const juce::String& controlIDX, const juce::String& controlIDY, float x, float y)
{
    reportValue (controlIDX, (double) x);
    reportValue (controlIDY, (double) y);
}

void PluginUI::ReportSlideSelectorChange (const juce::String& controlID, const VynImageSlideSelector& selector)
{
    reportValue (controlID, selector.getSelectionValue());
}
