// The layout Types ImgButton, SingleImgButton and RockerSwitch.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"
#include "layout/types/LayoutCaption.h"
#include "widgets/VynRockerSwitch.h"

using namespace LayoutValues;

namespace
{
// Full opacity, used when a SingleImgButton has no Opacity attribute.
constexpr double defaultOpacity = 1.0;

// A momentary image button reports 0.0 once per release.
std::function<void()> ReportMomentaryClick (PluginUI& host, const juce::String& id)
{
    // The closure holds the host by reference and a copy of the ID, and it reports 0.0 under that
    // ID.
    return [&host, id] { host.reportValue (id, 0.0); };
}

// A single-picture button reports the same way.
std::function<void()> ReportImageButtonClick (PluginUI& host, const juce::String& id)
{
    return ReportMomentaryClick (host, id);
}
} // namespace

void buildImgButton (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto imageName = element.getStringAttribute ("ButtonImage");
    if (! findResource (imageName).isFound())
        return;

    // Only the exact values Latch and Reversed count; any other value, or none, gives a momentary,
    // normal button.
    const bool latching = element.getStringAttribute ("ButtonType") == "Latch";
    const bool reversed = element.getStringAttribute ("Action") == "Reversed";
    auto& button = spec.place (spec.host.imgButtons,
                               std::make_unique<ImgToggleButton> (loadImage (imageName), integerAttribute (element, "Frames"),
                                                                  latching, reversed));
    // A latching button reports through the host's listener, and a momentary one reports from
    // onClick, so each button reports in exactly one way.
    if (latching)
        button.addListener (&spec.host);
    else
        button.onClick = ReportMomentaryClick (spec.host, spec.id);
}

void buildSingleImgButton (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto imageName = element.getStringAttribute ("ButtonImage");
    if (! findResource (imageName).isFound())
        return;

    // Opacity is read only when the attribute is present; otherwise the button is fully opaque.
    const auto opacity = element.hasAttribute ("Opacity") ? realAttribute (element, "Opacity") : defaultOpacity;
    auto& button = spec.place (spec.host.singleImgButtons,
                               std::make_unique<SingleFrameImgButton> (loadImage (imageName), (float) opacity));
    // With Mouse set to false, clicks pass through to whatever lies beneath, so a click never
    // triggers onClick.
    if (! booleanAttribute (element, "Mouse", true))
        button.setInterceptsMouseClicks (false, false);
    button.onClick = ReportImageButtonClick (spec.host, spec.id);
}

void buildRockerSwitch (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;

    // A reference to the concrete switch is taken before ownership moves into toggleButtons, so
    // its on and off labels can still be set afterwards.
    auto created = std::make_unique<VynRockerSwitch> (spec.label);
    auto& rockerSwitch = *created;
    // The switch is kept as a plain toggle button, so Update sets it along with the other toggles.
    auto& rocker = spec.place (spec.host.toggleButtons, std::unique_ptr<juce::ToggleButton> (std::move (created)));
    rocker.addListener (&spec.host);
    // Any default above zero starts the switch on.
    rocker.setToggleState (spec.defaultValue > 0.0, juce::dontSendNotification);

    rockerSwitch.offLabel = element.getStringAttribute ("OffLabel", "OFF");
    rockerSwitch.onLabel = element.getStringAttribute ("OnLabel", "ON");

    if (spec.label.isNotEmpty())
        addAttachedCaption (spec, rocker, element.getStringAttribute ("LabelPosition", "Top") == "Top");
}
