/*
 * Checks how VynCustomComboBox's drop-down list opens, scrolls, selects and closes inside the
 * box's parent. BoxInParent puts a 200-pixel-wide box at x 50 in a 600-pixel-wide parent and adds
 * items "item 1", "item 2" and so on, with matching IDs. Opening and closing are animated, so the
 * tests pump the message loop before reading isOpen and the list bounds. Tests that close the
 * list, click through a window or move focus need a TestWindow and skip without a display.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "widgets/VynCustomComboBox.h"

namespace
{
// Every expected list rectangle starts at this x, the box's left edge.
constexpr int boxX = 50;

// A parent of the given height holding one box; items "item 1" ... with IDs 1 ...
struct BoxInParent
{
    // animationMs is read back as animationTimeMs; with 0, one 60 ms pump is enough for the list
    // to open.
    BoxInParent (int parentHeight, int boxY, int boxHeight, int itemCount, int animationMs = 0)
        : box (animationMs, true)
    {
        parent.setSize (600, parentHeight);
        parent.addAndMakeVisible (box);
        box.setBounds (boxX, boxY, 200, boxHeight);
        for (int i = 1; i <= itemCount; ++i)
            box.addItem ("item " + juce::String (i), i, true, {});
    }

    void showAndSettle()
    {
        box.Show();
        // Waits the animation time plus 60 ms so the list has settled open.
        pump (box.animationTimeMs + 60);
    }

    // Closing works only on a box that is showing.
    bool putOnScreen()
    {
        if (! TestWindow::hasDisplay())
            return false;
        // The window shows the parent, so the box is showing and clicks reach it.
        window = std::make_unique<TestWindow> (parent);
        return true;
    }

    juce::Component parent;
    VynCustomComboBox box;
    // Declared last so it is destroyed first, before the box and the parent it shows.
    std::unique_ptr<TestWindow> window;
};

struct DirectionCase
{
    const char* name;
    // itemHeight and itemWidth of 0 leave the box's own sizes: ten items then make a 300-pixel
    // list, 30 per row like the box, at the box's 200-pixel width.
    int parentHeight, boxY, boxHeight, items, itemHeight, itemWidth;
    bool forceBelow;
    bool expectAbove;
    juce::Rectangle<int> expected;
    // Where the list ends after rolling up: a zero-height strip at the box edge it opened from.
    juce::Rectangle<int> rolledUp;
};

// Ten 30-pixel rows need 300 pixels, but only 920 - 830 = 90 remain below the box, so the list
// opens above at 800 - 300 = 500. In the 130-pixel parent, the list is cut to the 100 pixels above
// the box. At y 600, 150 pixels fit in the 290 below. With 20-pixel rows the list starts at 30,
// inside the box's bottom edge at 40.
const DirectionCase directionCases[] = {
    { "near the bottom opens above", 920, 800, 30, 10, 0, 0, false, true, { boxX, 500, 200, 300 }, { boxX, 800, 200, 0 } },
    { "forced below is cut at the parent", 920, 800, 30, 10, 0, 0, true, false, { boxX, 830, 200, 90 }, { boxX, 830, 200, 0 } },
    { "near the top opens below", 920, 10, 30, 3, 0, 0, false, false, { boxX, 40, 200, 90 }, { boxX, 40, 200, 0 } },
    { "row height overlaps the box", 920, 10, 30, 3, 20, 0, false, false, { boxX, 30, 200, 60 }, { boxX, 40, 200, 0 } },
    { "item width", 920, 10, 30, 2, 0, 300, false, false, { boxX, 40, 300, 60 }, { boxX, 40, 200, 0 } },
    { "above, cut at the parent's top", 130, 100, 30, 10, 0, 0, false, true, { boxX, 0, 200, 100 }, { boxX, 100, 200, 0 } },
    { "fits below though less room than above", 920, 600, 30, 5, 0, 0, false, false, { boxX, 630, 200, 150 }, { boxX, 630, 200, 0 } },
    { "no items", 920, 10, 30, 0, 0, 0, false, false, { boxX, 40, 200, 0 }, { boxX, 40, 200, 0 } },
};

void setUp (BoxInParent& p, const DirectionCase& c)
{
    p.box.itemHeight = c.itemHeight;
    p.box.itemWidth = c.itemWidth;
    p.box.forceOpenBelow = c.forceBelow;
}
} // namespace

TEST (VynCustomComboBox, OpensBelowOrAboveWithinTheParent)
{
    for (const auto& c : directionCases)
    {
        SCOPED_TRACE (c.name);
        BoxInParent p (c.parentHeight, c.boxY, c.boxHeight, c.items);
        setUp (p, c);

        p.box.Show();
        // Right after Show the list has zero height at the edge it grows from: the box's top when
        // opening above, otherwise its final top.
        EXPECT_EQ (p.box.listViewport.getBounds(), juce::Rectangle<int> (boxX, c.expectAbove ? c.boxY : c.expected.getY(), 200, 0));
        EXPECT_FALSE (p.box.isOpen);
        pump (60);
        // The list lives in the box's parent, not the box, so it can extend past the box's bounds.
        EXPECT_EQ (p.box.listViewport.getParentComponent(), &p.parent);
        EXPECT_TRUE (p.box.isOpen);
        EXPECT_EQ (p.box.openedAbove, c.expectAbove);
        EXPECT_EQ (p.box.listViewport.getBounds(), c.expected);
    }
}

TEST (VynCustomComboBox, RollsUpIntoTheBoxEdge)
{
    for (const auto& c : directionCases)
    {
        SCOPED_TRACE (c.name);
        BoxInParent p (c.parentHeight, c.boxY, c.boxHeight, c.items);
        if (! p.putOnScreen())
            GTEST_SKIP() << "needs a display";
        setUp (p, c);
        p.showAndSettle();

        // isOpen stays true while the list rolls up; only when that ends does the list reach its
        // rolled-up bounds and leave the parent.
        p.box.Hide();
        EXPECT_TRUE (p.box.isOpen); // rolling up
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (&p.box.listViewport));
        pump (60);
        EXPECT_FALSE (p.box.isOpen);
        EXPECT_EQ (p.box.listViewport.getBounds(), c.rolledUp);
        EXPECT_EQ (p.box.listViewport.getParentComponent(), nullptr);
    }
}

TEST (VynCustomComboBox, RowsDotAndScrollFollowTheSelection)
{
    struct Case
    {
        int items, rowHeight, selected;
        int expectedMarkY, expectedViewY;
    };
    // With 30-pixel rows the dot sits 10 pixels below its row's top: index 2 gives 2 × 30 + 10 =
    // 70. The view scrolls to the row's top, 60, but for the last row it stops at 300 - 90 = 210.
    const Case cases[] = {
        { 10, 30, 3, 70, 60 },   // index 2
        { 10, 30, 1, 10, 0 },    // index 0
        { 10, 10, 1, 0, 0 },     // first row of 10 pixels: no dot
        { 10, 30, 10, 280, 210 },// last row: scrolled as far as the list allows
        { 10, 30, 99, -20, 0 },  // no such item: no dot, top of the list
        { 10, 30, 0, 0, 0 },     // nothing selected
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selected);
        BoxInParent p (920, 800, 30, c.items);
        p.box.itemHeight = c.rowHeight;
        p.box.forceOpenBelow = true; // 90 pixels of list
        p.box.setSelectedId (c.selected);
        p.showAndSettle();

        EXPECT_EQ (p.box.listContainer.selectedMarkY, c.expectedMarkY);
        EXPECT_EQ (p.box.listViewport.getViewPositionY(), c.expectedViewY);
        auto* row = p.box.items[1];
        // Rows are inset 20 pixels, leaving 180 of the box's 200, and the second row starts one
        // row height down.
        EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (20, c.rowHeight, 180, c.rowHeight));
        // The row font is 10 pixels smaller than the row.
        EXPECT_EQ (row->getFont().getHeight(), juce::Font ((float) (c.rowHeight - 10)).getHeight());
    }

    // A selection of nothing after a selection takes the dot away.
    BoxInParent p (920, 10, 30, 5);
    p.box.setSelectedId (3);
    p.showAndSettle();
    // Pixel (11, 75) lies in the third row (60 to 90), beside the dot at 70, and is painted in the
    // box's text colour.
    EXPECT_EQ (paintToImage (p.box.listContainer).getPixelAt (11, 75), p.box.findColour (juce::ComboBox::textColourId));
    p.box.setSelectedId (0);
    p.showAndSettle();
    EXPECT_EQ (p.box.listContainer.selectedMarkY, 0);
}

TEST (VynCustomComboBox, SetSelectedIdIsSilent)
{
    BoxInParent p (920, 10, 30, 0);
    p.box.addItem ("first", 4, true, {});
    p.box.addItem ("other", 5, true, {});
    p.box.addItem ("second", 4, true, {});
    int calls = 0;
    p.box.onChange = [&] { ++calls; };

    // ID 4 is on two items: both are marked selected, and the text comes from the later one.
    p.box.setSelectedId (4);
    EXPECT_EQ (p.box.selectedText, "second");
    EXPECT_TRUE (p.box.items[0]->isSelected);
    EXPECT_TRUE (p.box.items[2]->isSelected);

    // An unknown ID is stored and clears every selected mark but keeps the old text; none of these
    // calls reach onChange.
    p.box.setSelectedId (7);
    EXPECT_EQ (p.box.selectedId, 7);
    EXPECT_EQ (p.box.selectedText, "second");
    for (auto* item : p.box.items)
        EXPECT_FALSE (item->isSelected);
    EXPECT_EQ (calls, 0);

    // Clearing the items leaves the stored ID and text in place.
    p.box.clear();
    EXPECT_TRUE (p.box.items.isEmpty());
    EXPECT_EQ (p.box.selectedId, 7);
    EXPECT_EQ (p.box.selectedText, "second");
}

TEST (VynCustomComboBox, RowClicksSelectCloseAndReport)
{
    BoxInParent p (920, 10, 30, 0, 100);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    const auto red = juce::Colour (0xFFFF0000);
    p.box.setColour (juce::ComboBox::textColourId, juce::Colour (0xFF00FF00));
    p.box.addItem ("one", 1, true, {});
    p.box.addItem ("off", 2, false, red);
    p.box.addItem ("three", 3, true, red);
    // An item added with an empty colour takes the box's text colour; one given red keeps red.
    EXPECT_EQ (p.box.items[0]->findColour (juce::Label::textColourId), juce::Colour (0xFF00FF00));
    EXPECT_EQ (p.box.items[2]->findColour (juce::Label::textColourId), red);

    std::vector<int> reports;
    p.box.onChange = [&]
    {
        // Reported after the roll-up has started.
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (&p.box.listViewport));
        reports.push_back (p.box.selectedId);
    };
    p.showAndSettle();

    TestMouse::click (*p.box.items[2], {}, TestMouse::left, 1, true); // a drag scrolls
    TestMouse::click (*p.box.items[1]);                                // disabled
    // Pumps past the 100 ms animation to show that the list stayed open and nothing was reported.
    pump (150);
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (reports.empty());

    // A click on an enabled row reports its ID once, sets the text and rolls the list up.
    TestMouse::click (*p.box.items[2]);
    EXPECT_EQ (reports, std::vector<int> ({ 3 }));
    EXPECT_EQ (p.box.selectedText, "three");
    pump (150);
    EXPECT_FALSE (p.box.isOpen);
}

TEST (VynCustomComboBox, EscapeClosesOnlyAnOpenListAndEveryKeyIsConsumed)
{
    BoxInParent p (920, 10, 30, 3);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress shiftEscape (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);

    // keyPressed returns true for every key: Escape while shut, a letter, and shift-Escape, which
    // leaves the list open. Only plain Escape closes it.
    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    p.showAndSettle();
    EXPECT_TRUE (p.box.keyPressed (juce::KeyPress ('a'), &p.box));
    EXPECT_TRUE (p.box.keyPressed (shiftEscape, &p.box));
    pump (50);
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    pump (50);
    EXPECT_FALSE (p.box.isOpen);
}

TEST (VynCustomComboBox, WithoutAParentShowAndHideDoNothing)
{
    VynCustomComboBox box (0, true);
    box.setSize (100, 30);
    box.addItem ("one", 1, true, {});
    box.Show();
    box.Hide();
    TestMouse::click (box);
    pump (50);
    EXPECT_FALSE (box.isOpen);
    EXPECT_EQ (box.listViewport.getParentComponent(), nullptr);
}

TEST (VynCustomComboBox, ReopeningWhileRollingUpKeepsTheList)
{
    BoxInParent p (920, 10, 30, 3, 100);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    p.showAndSettle();
    p.box.Hide();
    // Showing again 30 ms into the 100 ms roll-up brings back the full list: three 30-pixel rows
    // below the box at y 40.
    pump (30);
    p.box.Show();
    pump (250);
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_EQ (p.box.listViewport.getParentComponent(), &p.parent);
    EXPECT_EQ (p.box.listViewport.getBounds(), juce::Rectangle<int> (boxX, 40, 200, 90));
}

// Delayed steps and the parent's mouse listener must not outlive the box.
TEST (VynCustomComboBox, DeletedWhileRollingOutOrOpen)
{
    // Deleted both while opening and once open. The box must take its list out of the parent, and
    // neither delayed steps nor later clicks may call onChange.
    for (const bool waitUntilOpen : { false, true })
    {
        SCOPED_TRACE (waitUntilOpen ? "open" : "rolling out");
        juce::Component parent;
        parent.setBounds (0, 0, 400, 400);
        auto box = std::make_unique<VynCustomComboBox> (100, true);
        parent.addAndMakeVisible (*box);
        box->setBounds (10, 10, 100, 30);
        box->addItem ("one", 1, true, {});
        int calls = 0;
        box->onChange = [&calls] { ++calls; };

        box->Show();
        if (waitUntilOpen)
        {
            pump (200);
            ASSERT_TRUE (box->isOpen);
        }
        box.reset();
        EXPECT_EQ (parent.getNumChildComponents(), 0); // the list went with the box
        // Lets any step delayed by the 100 ms animation come due after the box is gone.
        pump (200);

        if (TestWindow::hasDisplay())
        {
            TestWindow window (parent);
            // Clicks on the parent outside and inside where the box stood.
            window.click ({ 300, 300 });
            window.click ({ 20, 20 });
            pump (50);
        }
        EXPECT_EQ (calls, 0);
    }
}

TEST (VynCustomComboBox, DeletedByItsOwnSelection)
{
    juce::Component parent;
    parent.setSize (400, 400);
    auto box = std::make_unique<VynCustomComboBox> (50, true);
    parent.addAndMakeVisible (*box);
    box->setBounds (10, 10, 100, 30);
    box->addItem ("one", 1, true, {});
    // onChange destroys the box from inside its own row click.
    box->onChange = [&box] { box.reset(); };
    box->Show();
    pump (100);

    TestMouse::click (*box->items[0]);
    EXPECT_EQ (box, nullptr);
    // Lets any step queued by the click run after the box is gone.
    pump (100);
}

TEST (VynCustomComboBox, ClicksInTheParentOpenAndClose)
{
    if (! TestWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";

    juce::Component parent;
    parent.setBounds (100, 100, 400, 400);
    VynCustomComboBox box (0, true);
    parent.addAndMakeVisible (box);
    box.setBounds (10, 10, 100, 30);
    for (int i = 1; i <= 3; ++i)
        box.addItem ("item " + juce::String (i), i, true, {});
    std::vector<int> reports;
    box.onChange = [&] { reports.push_back (box.selectedId); };
    TestWindow window (parent);

    // The clicks use the parent's coordinates: (20, 20) falls in the box at 10, 10, sized 100 by
    // 30.
    window.click ({ 20, 20 });
    pump (60);
    ASSERT_TRUE (box.isOpen);

    window.click ({ 300, 300 }); // elsewhere in the parent
    pump (60);
    EXPECT_FALSE (box.isOpen);

    window.click ({ 20, 20 });
    pump (60);
    window.click ({ 20, 20 }); // the box itself closes an open list
    pump (60);
    EXPECT_FALSE (box.isOpen);

    window.click ({ 20, 20 });
    pump (60);
    // The list starts at the box's bottom edge, 40, with 30-pixel rows, so y 85 falls mid-way
    // through rows 70 to 100.
    window.click ({ 50, 40 + 30 + 15 }); // second row
    pump (60);
    EXPECT_FALSE (box.isOpen);
    // Of all the clicks, only the row click reported a selection.
    EXPECT_EQ (reports, std::vector<int> ({ 2 }));
}

TEST (VynCustomComboBox, FocusLeavingTheListClosesIt)
{
    if (! TestWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";

    juce::Component parent;
    parent.setBounds (100, 100, 400, 400);
    VynCustomComboBox box (0, true);
    juce::TextEditor other, another;
    juce::Component animated;
    parent.addAndMakeVisible (box);
    parent.addAndMakeVisible (other);
    parent.addAndMakeVisible (another);
    parent.addAndMakeVisible (animated);
    box.setBounds (10, 10, 100, 30);
    other.setBounds (200, 10, 100, 30);
    another.setBounds (200, 50, 100, 30);
    animated.setBounds (200, 200, 10, 10);
    box.addItem ("one", 1, true, {});
    TestWindow window (parent);

    auto focus = [] (juce::Component& target)
    {
        target.grabKeyboardFocus();
        pump (60);
        return target.hasKeyboardFocus (false);
    };

    // Not while any animation of the desktop's animator runs.
    box.Show();
    pump (60);
    ASSERT_TRUE (box.isOpen);
    // An unrelated component animated for a second keeps the animator busy, so moving focus now
    // leaves the list open.
    juce::Desktop::getInstance().getAnimator().animateComponent (&animated, { 250, 250, 10, 10 }, 1.0f, 1000, false, 0.0, 0.0);
    if (! focus (other))
        GTEST_SKIP() << "the display gives no keyboard focus";
    pump (60);
    EXPECT_TRUE (box.isOpen);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&animated, false);

    // With the animation cancelled, focus moving on to another component closes the list.
    EXPECT_TRUE (focus (another));
    pump (60);
    EXPECT_FALSE (box.isOpen);
}
