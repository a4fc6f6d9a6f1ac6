#pragma once

#include "editor/pages/VynKestalParamSlider.h"
#include "widgets/MobileStyleTextEditor.h"

// The typed value of the parameter pages: the one overlay, opened for one slider at a time.
// The number confirmed goes to that slider, which sends it; an emptied entry changes nothing,
// as Escape does. When the slider goes (its page built again for another sound or engine, or
// emptied when the link is reset) the entry closes at once, so nothing typed afterwards can
// reach a parameter, neither the one that went nor one that now stands in its place.
class ParameterValueEntry : private juce::ComponentListener
{
public:
    static constexpr int width = 200;
    static constexpr int height = 36;

    explicit ParameterValueEntry (MobileStyleTextEditor& overlay);
    ~ParameterValueEntry() override;

    // Shows the overlay titled with the parameter's name, holding the value, for this slider.
    void open (VynKestalParamSlider& slider, int value, const juce::String& name);

private:
    void componentBeingDeleted (juce::Component&) override;
    void forgetTarget();
    static void apply (VynKestalParamSlider& slider, const juce::String& text);

    MobileStyleTextEditor& overlay;
    juce::Component::SafePointer<VynKestalParamSlider> target;

    JUCE_DECLARE_NON_COPYABLE (ParameterValueEntry)
};
