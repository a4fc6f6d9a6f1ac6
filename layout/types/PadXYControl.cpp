// The layout's XY pad, Type PadXY.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

void buildPadXY (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto knobName = element.getStringAttribute ("KnobImage");
    // Only the knob picture has to exist; the background is loaded whatever its name.
    if (! findResource (knobName).isFound())
        return;

    auto& pad = spec.place (spec.host.padsXY,
                            std::make_unique<VynPadXY> (loadImage (element.getStringAttribute ("BackgroundImage")),
                                                        loadImage (knobName), positionAttribute (element, "MarginX"),
                                                        positionAttribute (element, "MarginY")));

    // Each move reports both axes at once, under two Parameter IDs read from the Type element
    // rather than under the spec's own ID.
    pad.onValueChange = [host = &spec.host,
                         idX = element.getStringAttribute ("ParameterID_X"),
                         idY = element.getStringAttribute ("ParameterID_Y")] (float x, float y)
    {
        host->ReportPadXYChange (idX, idY, x, y);
    };
    // The knob starts at the centre of both axes.
    pad.setValues (0.5f, 0.5f);
}
