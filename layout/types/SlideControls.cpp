// The layout Types that slide: ImgSlideSelector and SlideMenu.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

namespace
{
// Used when SlideMenu has no ItemHeight.
constexpr int defaultMenuItemHeight = 30;
// Used when SlideMenu has no AnimationTime.
constexpr int defaultMenuAnimationMs = 250;
} // namespace

void buildImgSlideSelector (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    const auto imageName = element.getStringAttribute ("SlideImage");
    if (! findResource (imageName).isFound())
        return;

    auto& selector = spec.place (spec.host.slideSelectors,
                                 std::make_unique<VynImageSlideSelector> (loadImage (imageName),
                                                                          integerAttribute (element, "Frames")));

    // The selector lives in the host's array, so both outlive the closure it holds.
    selector.onSelectionChanged = [host = &spec.host, id = spec.id, selectorPtr = &selector] (int)
    {
        // The host is given the selector itself, not the index passed to the callback.
        host->ReportSlideSelectorChange (id, *selectorPtr);
    };

    // With Mouse set to false, the selector lets clicks pass through to whatever lies beneath it.
    if (! booleanAttribute (element, "Mouse", true))
        selector.setInterceptsMouseClicks (false, false);

    // Arrows are off unless ShowArrows is true, and ArrowColor is read only in that case.
    if (booleanAttribute (element, "ShowArrows", false))
    {
        selector.showArrows = true;
        selector.arrowColour = colourAttribute (element, "ArrowColor");
    }
}

void buildSlideMenu (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;

    // The menu is built with the page's size and named from the Label; place does not set its
    // bounds, which are set just below.
    auto& menu = spec.place (spec.host.slideMenus,
                             std::make_unique<VynSlideMenu> (spec.label, spec.page.getWidth(), spec.page.getHeight()),
                             LayoutControlSpec::setsComponentID | LayoutControlSpec::setsNameFromLabel);
    // The menu covers the whole host; the layout's size is the sliding panel's.
    menu.setBounds (0, 0, spec.host.getWidth(), spec.host.getHeight());
    menu.setMenuColour (colourAttribute (element, "Color"));
    // ItemSpacing defaults to 0.
    menu.setItemHeight (extentAttribute (element, "ItemHeight", defaultMenuItemHeight),
                        integerAttribute (element, "ItemSpacing", 0));
    menu.animationTimeMs = integerAttribute (element, "AnimationTime", defaultMenuAnimationMs);
    // The Parameter's width and height set the size of the sliding panel.
    menu.setMenuSize (spec.width, spec.height);
    // The menu starts hidden.
    menu.setVisible (false);

    // Only Item children become entries, each with its ID, text and shortcut.
    for (auto* item : element.getChildIterator())
        if (item->getTagName() == "Item")
            menu.addItem (integerAttribute (*item, "ID"), item->getStringAttribute ("Text"),
                          item->getStringAttribute ("Shortcut"));
}
