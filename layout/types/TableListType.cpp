// The layout Type TableList.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

namespace
{
constexpr juce::uint32 defaultBackground = 0xFF000000;

// Maps AllowSelection, case ignored, to the number setSelectionMode takes: "Single" gives 1,
// "Multi" gives 2, and anything else, an absent attribute included, gives 0.
int selectionModeFor (const juce::String& allowSelection)
{
    if (allowSelection.equalsIgnoreCase ("Single"))
        return 1;
    if (allowSelection.equalsIgnoreCase ("Multi"))
        return 2;
    return 0;
}
} // namespace

void buildTableList (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;

    auto list = std::make_unique<VynTableList>();
    list->setComponentID (spec.id);
    // place stores the list in the host's tableLists and returns a reference to it, through which
    // every setting below is made.
    auto& table = spec.place (spec.host.tableLists, std::move (list), LayoutControlSpec::setsBounds);

    table.table.setHeaderHeight (extentAttribute (element, "HeaderHeight"));
    table.setRowHeight (extentAttribute (element, "RowHeight"));
    table.setSelectionMode (selectionModeFor (element.getStringAttribute ("AllowSelection")));
    table.setMobileStyle (booleanAttribute (element, "MobileStyle", false));

    // Without a BackgroundColor attribute the table falls back to defaultBackground, opaque black.
    const auto background = element.hasAttribute ("BackgroundColor") ? colourAttribute (element, "BackgroundColor")
                                                                      : juce::Colour (defaultBackground);
    table.setTableBackground (background);
    table.setReadOnly (booleanAttribute (element, "ReadOnly", false));

    // Only children tagged "Column" become columns, added in document order; other children are
    // skipped, and a column without Sortable is not sortable.
    for (auto* column : element.getChildIterator())
        if (column->getTagName() == "Column")
            table.addColumn (column->getStringAttribute ("Title"), extentAttribute (*column, "Width"),
                             booleanAttribute (*column, "Sortable", false), column->getStringAttribute ("ToolTip"));
}
