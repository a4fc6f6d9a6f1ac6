// The layout Types drawn from pictures: ImgKnob, ImgSlider and ImgAnimation.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

namespace
{
// A knob's full drag is its larger side, but never less than 128 pixels: a 40×60 knob drags 128
// pixels and a 200×150 knob drags 200.
constexpr int knobMinimumDragPixels = 128;
// A slider's full drag is its larger side, capped at 128 pixels.
constexpr int sliderMaximumDragPixels = 128;
} // namespace

void buildImgKnob (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto imageName = element.getStringAttribute ("KnobImage");
    // When the picture is not among the resources, no knob is built and the Parameter adds nothing
    // to the page.
    if (! findResource (imageName).isFound())
        return;

    auto& knob = spec.place (spec.host.imgKnobs,
                             std::make_unique<ImgRotaryKnob> (loadImage (imageName), integerAttribute (element, "Frames")));
    // Alt-double-click returns the knob to the spec's default value.
    knob.setDoubleClickReturnValue (true, spec.defaultValue, juce::ModifierKeys::altModifier);
    // The range is set before the value, so the default is not clamped into the slider's previous
    // range.
    spec.setSliderRange (knob);
    knob.setValue (spec.defaultValue, juce::dontSendNotification);
    knob.setMouseDragSensitivity (juce::jmax (knobMinimumDragPixels, spec.width, spec.height));
    knob.addListener (&spec.host);
    // Disabled defaults to false, so a knob is enabled unless the layout says otherwise.
    knob.setEnabled (! booleanAttribute (element, "Disabled", false));
}

void buildImgSlider (const LayoutControlSpec& spec)
{
    const auto imageName = spec.typeElement.getStringAttribute ("SliderImage");
    if (! findResource (imageName).isFound())
        return;

    auto& slider = spec.place (spec.host.imgSliders, std::make_unique<ImgVerticalSlider>());
    slider.setThumbImage (loadImage (imageName));
    slider.setDoubleClickReturnValue (true, spec.defaultValue, juce::ModifierKeys::altModifier);
    spec.setSliderRange (slider);
    slider.setValue (spec.defaultValue, juce::dontSendNotification);
    // A slider with no size would divide its drags by zero: it keeps at least one pixel.
    slider.setMouseDragSensitivity (juce::jlimit (1, sliderMaximumDragPixels, juce::jmax (spec.width, spec.height)));
    slider.addListener (&spec.host);
}

void buildImgAnimation (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto imageName = element.getStringAttribute ("AnimationImage");
    if (! findResource (imageName).isFound())
        return;

    auto& animation = spec.place (spec.host.imgAnimations,
                                  std::make_unique<ImgAnimation> (loadImage (imageName), integerAttribute (element, "Frames")));
    // A new animation starts at value 0.
    animation.setValue (0.0f);
}
