#pragma once

#include "layout/PluginUI.h"
#include "tests/support/MessagePump.h"

// A layout host set up the way the editor window sets it up: a visible child of a parent,
// tab bar depth 50, then the layout read.
struct LoadedLayout
{
    explicit LoadedLayout (const juce::String& xmlText);

    juce::Component parent;
    PluginUI host;
};

// The embedded layout's text.
juce::String shippedLayoutText();

// A minimal layout document holding the given Parameters on one panel "Main" (and a second
// panel "Other", so the tab bar stays).
juce::String layoutWithParameters (const juce::String& parameters);

// The file name of an embedded picture, to stand in for a film strip; empty when the
// program embeds none.
juce::String anyEmbeddedPicture();

// The layout controls on a page: its children minus the background picture and the
// captions attached to sliders and combo boxes.
juce::Array<juce::Component*> controlsOnPage (PluginUI& host, juce::Component& page);

template <typename ControlType>
ControlType* findByID (juce::OwnedArray<ControlType>& array, const juce::String& id)
{
    for (auto* control : array)
        if (control->getComponentID() == id)
            return control;
    return nullptr;
}

// Records every call of the host's value callback.
struct ValueRecorder
{
    struct Call
    {
        juce::String productCode, controlID;
        double value;
    };

    explicit ValueRecorder (PluginUI& host);
    std::vector<Call> calls;
};
