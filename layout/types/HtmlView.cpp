// The layout Type HtmlView: an embedded HTML page in a VynHtmlTextEdit.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"
#include "widgets/VynHtmlTextEdit.h"

using namespace LayoutValues;

void buildHtmlView (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    // Without a Color attribute the background is opaque black.
    const auto background = readColour (element.getStringAttribute ("Color", "0xFF000000"));
    const auto source = element.getStringAttribute ("src");
    const auto scrollBarsShown = booleanAttribute (element, "Scroll", true);
    const auto mobileStyle = booleanAttribute (element, "MobileStyle", false);

    // The place call is given only the component ID and bounds flags.
    auto& view = spec.place (spec.host.htmlViews, std::make_unique<VynHtmlTextEdit>(),
                             LayoutControlSpec::setsComponentID | LayoutControlSpec::setsBounds);

    view.getEditor().setColour (juce::TextEditor::backgroundColourId, background);
    // Link tips are shown only when the view is not in mobile style.
    view.showLinkTips = ! mobileStyle;
    // Scroll defaults to true, so scroll bars show unless the layout turns them off.
    view.getEditor().setScrollbarsShown (scrollBarsShown);
    view.setMobileStyle (mobileStyle);

    // A missing resource or an empty page leaves the view empty.
    const auto page = findResource (source);

    // The page text is decoded from the resource's bytes and size.
    if (page.isFound())
        view.showPage (VynHtmlTextEdit::pageTextFromBytes (page.data, page.size));
}
