// The layout's level meters: vuMeter and NeedleVuMeter.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

namespace
{
// HoldTime is clamped to 1..10 steps of 25: a HoldTime of 4 gives 100, 0 gives 25, and 30 gives
// 250.
constexpr int paintsPerHoldStep = 25;
constexpr int minHoldSteps = 1;
constexpr int maxHoldSteps = 10;
// Far more segments than a meter has pixels; keeps a mistyped count from exhausting memory.
constexpr int maxSegmentsPerZone = 1024;

int segmentCount (const juce::XmlElement& element, const char* name)
{
    // Negative counts become 0, and counts above 1024 become 1024.
    return juce::jlimit (0, maxSegmentsPerZone, integerAttribute (element, name));
}
} // namespace

void buildVuMeter (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;

    auto& meter = spec.place (spec.host.vuMeters, std::make_unique<VynVuMeter2>());
    meter.backgroundColour = colourAttribute (element, "Color");
    // The segment counts for the three zones are passed in the order green, yellow, red.
    meter.setSpecs (segmentCount (element, "Green"), segmentCount (element, "Yellow"), segmentCount (element, "Red"));
    meter.linearScale = booleanAttribute (element, "LinearScale", false);
    meter.reversed = booleanAttribute (element, "Reversed", false);
    meter.holdPeak = booleanAttribute (element, "HoldPeak", false);
    meter.holdTime = juce::jlimit (minHoldSteps, maxHoldSteps, integerAttribute (element, "HoldTime")) * paintsPerHoldStep;
    meter.dbMin = (float) integerAttribute (element, "dbMin");
    meter.dbMax = (float) integerAttribute (element, "dbMax");
}

void buildNeedleVuMeter (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto needleName = element.getStringAttribute ("NeedleImage");
    // Only the needle picture has to exist; the background is loaded whatever its name.
    if (! findResource (needleName).isFound())
        return;

    auto& meter = spec.place (spec.host.needleVuMeters,
                              std::make_unique<NeedleVuMeter> (loadImage (element.getStringAttribute ("BackgroundImage")),
                                                               loadImage (needleName), integerAttribute (element, "Frames")));
    // A new meter starts at rest, at value 0.
    meter.setValue (0.0f);
}
