#pragma once

#include "tests/support/GuiTestSupport.h"
#include "widgets/VynCustomComboBox.h"

// A parent holding one custom combo box, and the table of opening directions that the
// headless and the on-screen tests share.

inline constexpr int boxX = 50;

inline bool listAnimates (VynCustomComboBox& box)
{
    return juce::Desktop::getInstance().getAnimator().isAnimating (&box.listViewport);
}

// Until the list has rolled out and the box counts as open.
inline bool settledOpen (VynCustomComboBox& box)
{
    return pumpUntil ([&box] { return box.isOpen && ! listAnimates (box); });
}

// Until the list has rolled up and the box counts as closed.
inline bool settledClosed (VynCustomComboBox& box)
{
    return pumpUntil ([&box] { return ! box.isOpen && ! listAnimates (box); });
}

// A parent of the given height holding one box; items "item 1" ... with IDs 1 ...
struct BoxInParent
{
    BoxInParent (int parentHeight, int boxY, int boxHeight, int itemCount, int animationMs = 0)
        : box (animationMs, true)
    {
        parent.setSize (600, parentHeight);
        parent.addAndMakeVisible (box);
        box.setBounds (boxX, boxY, 200, boxHeight);
        for (int i = 1; i <= itemCount; ++i)
            box.addItem ("item " + juce::String (i), i, true, {});
    }

    [[nodiscard]] bool showAndSettle()
    {
        box.Show();
        return settledOpen (box);
    }

    // Closing works only on a box that is showing.
    bool putOnScreen()
    {
        if (! testsupport::hasDisplay())
            return false;
        window = std::make_unique<testsupport::TestWindow> (parent);
        return true;
    }

    juce::Component parent;
    VynCustomComboBox box;
    std::unique_ptr<testsupport::TestWindow> window;
};

struct DirectionCase
{
    const char* name;
    int parentHeight, boxY, boxHeight, items, itemHeight, itemWidth;
    bool forceBelow;
    bool expectAbove;
    juce::Rectangle<int> expected;
    juce::Rectangle<int> rolledUp;
};

inline const DirectionCase directionCases[] = {
    { "near the bottom opens above", 920, 800, 30, 10, 0, 0, false, true, { boxX, 500, 200, 300 }, { boxX, 800, 200, 0 } },
    { "forced below is cut at the parent", 920, 800, 30, 10, 0, 0, true, false, { boxX, 830, 200, 90 }, { boxX, 830, 200, 0 } },
    { "near the top opens below", 920, 10, 30, 3, 0, 0, false, false, { boxX, 40, 200, 90 }, { boxX, 40, 200, 0 } },
    { "row height overlaps the box", 920, 10, 30, 3, 20, 0, false, false, { boxX, 30, 200, 60 }, { boxX, 40, 200, 0 } },
    { "item width", 920, 10, 30, 2, 0, 300, false, false, { boxX, 40, 300, 60 }, { boxX, 40, 200, 0 } },
    { "above, cut at the parent's top", 130, 100, 30, 10, 0, 0, false, true, { boxX, 0, 200, 100 }, { boxX, 100, 200, 0 } },
    { "fits below though less room than above", 920, 600, 30, 5, 0, 0, false, false, { boxX, 630, 200, 150 }, { boxX, 630, 200, 0 } },
    { "no items", 920, 10, 30, 0, 0, 0, false, false, { boxX, 40, 200, 0 }, { boxX, 40, 200, 0 } },
};

inline void setUp (BoxInParent& p, const DirectionCase& c)
{
    p.box.itemHeight = c.itemHeight;
    p.box.itemWidth = c.itemWidth;
    p.box.forceOpenBelow = c.forceBelow;
}
