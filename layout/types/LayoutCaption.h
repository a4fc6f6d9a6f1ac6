#pragma once

#include "layout/LayoutControlSpec.h"
#include "layout/PluginUI.h"

// A caption label with no name and the control's Label as text, kept in the host's labels
// and attached above or to the left of its control.
inline void addAttachedCaption (const LayoutControlSpec& spec, juce::Component& control, bool above)
{
    auto& caption = *spec.host.labels.add (new juce::Label ({}, spec.label));
    caption.setVisible (true);
    spec.page.addAndMakeVisible (caption);
    caption.attachToComponent (&control, ! above);
}
