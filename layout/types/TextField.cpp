// The layout's labelled text field, Type TextField.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

void buildTextField (const LayoutControlSpec& spec)
{
    const auto labelWidth = extentAttribute (spec.typeElement, "LabelWidth");

    // Width is the editor's alone; the field sizes itself, and keeps the Label as its caption
    // rather than as its name. Nothing is reported: owners read the text from its editor.
    auto& field = spec.place (spec.host.textFields,
                              std::make_unique<TextFieldWithLabel> (spec.id, spec.label, juce::String(), labelWidth,
                                                                    spec.width, spec.height),
                              LayoutControlSpec::setsComponentID);
    field.setTopLeftPosition (spec.posX, spec.posY);
}
