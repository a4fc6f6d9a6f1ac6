#include <gtest/gtest.h>

#include "ComboBoxFixture.h"
#include "tests/support/SelfReplacingHandler.h"

#include <limits>

using namespace testsupport;

TEST (VynCustomComboBox, OpensBelowOrAboveWithinTheParent)
{
    for (const auto& c : directionCases)
    {
        SCOPED_TRACE (c.name);
        BoxInParent p (c.parentHeight, c.boxY, c.boxHeight, c.items);
        setUp (p, c);

        p.box.Show();
        EXPECT_EQ (p.box.listViewport.getBounds(), juce::Rectangle<int> (boxX, c.expectAbove ? c.boxY : c.expected.getY(), 200, 0));
        EXPECT_FALSE (p.box.isOpen);
        ASSERT_TRUE (settledOpen (p.box));
        EXPECT_EQ (p.box.listViewport.getParentComponent(), &p.parent);
        EXPECT_EQ (p.box.openedAbove, c.expectAbove);
        EXPECT_EQ (p.box.listViewport.getBounds(), c.expected);
    }
}

TEST (VynCustomComboBox, RowsDotAndScrollFollowTheSelection)
{
    struct Case
    {
        int items, rowHeight, selected;
        int expectedMarkY, expectedViewY;
    };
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
        ASSERT_TRUE (p.showAndSettle());

        EXPECT_EQ (p.box.listContainer.selectedMarkY, c.expectedMarkY);
        EXPECT_EQ (p.box.listViewport.getViewPositionY(), c.expectedViewY);
        auto* row = p.box.items[1];
        EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (20, c.rowHeight, 180, c.rowHeight));
        EXPECT_EQ (row->getFont().getHeight(), juce::Font ((float) (c.rowHeight - 10)).getHeight());
    }

    // A selection of nothing after a selection takes the dot away.
    BoxInParent p (920, 10, 30, 5);
    p.box.setSelectedId (3);
    ASSERT_TRUE (p.showAndSettle());
    EXPECT_EQ (paintToImage (p.box.listContainer).getPixelAt (11, 75), p.box.findColour (juce::ComboBox::textColourId));
    p.box.setSelectedId (0);
    ASSERT_TRUE (p.showAndSettle());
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

    p.box.setSelectedId (4);
    EXPECT_EQ (p.box.selectedText, "second");
    EXPECT_TRUE (p.box.items[0]->isSelected);
    EXPECT_TRUE (p.box.items[2]->isSelected);

    p.box.setSelectedId (7);
    EXPECT_EQ (p.box.selectedId, 7);
    EXPECT_EQ (p.box.selectedText, "second");
    for (auto* item : p.box.items)
        EXPECT_FALSE (item->isSelected);
    EXPECT_EQ (calls, 0);

    p.box.clear();
    EXPECT_TRUE (p.box.items.isEmpty());
    EXPECT_EQ (p.box.selectedId, 7);
    EXPECT_EQ (p.box.selectedText, "second");
}

TEST (VynCustomComboBox, WithoutAParentShowAndHideDoNothing)
{
    VynCustomComboBox box (0, true);
    box.setSize (100, 30);
    box.addItem ("one", 1, true, {});
    box.Show();
    box.Hide();
    click (box);
    ASSERT_TRUE (pumpPastDelay (box.animationTimeMs)); // what a roll-out would have waited for
    EXPECT_FALSE (box.isOpen);
    EXPECT_EQ (box.listViewport.getParentComponent(), nullptr);
}

TEST (VynCustomComboBox, HideOnABoxThatIsNotShowingClosesAtOnce)
{
    // Off screen the box is never showing, as in a form hidden with its list out.
    BoxInParent p (920, 10, 30, 4, 50);
    ASSERT_FALSE (p.box.isShowing());
    const juce::Rectangle<int> openBelow (boxX, 40, 200, 120);

    // Open, then closed: at once, no roll-up to wait for.
    p.box.Show();
    ASSERT_TRUE (pumpUntil ([&] { return p.box.isOpen; }));
    p.box.Hide();
    EXPECT_FALSE (p.box.isOpen);
    EXPECT_EQ (p.box.listViewport.getParentComponent(), nullptr);

    // Closed while rolling out: the pending end of the roll-out does not bring it back. A
    // delayed call made after the Hide comes due after that step.
    p.box.Show();
    p.box.Hide();
    bool stepDue = false;
    juce::Timer::callAfterDelay (p.box.animationTimeMs, [&stepDue] { stepDue = true; });
    ASSERT_TRUE (pumpUntil ([&] { return stepDue; }));
    EXPECT_FALSE (p.box.isOpen);
    EXPECT_EQ (p.box.listViewport.getParentComponent(), nullptr);

    // Opened again, the list is whole.
    p.box.Show();
    ASSERT_TRUE (pumpUntil ([&] { return p.box.isOpen && ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    EXPECT_EQ (p.box.listViewport.getBounds(), openBelow);
    EXPECT_EQ (p.box.listContainer.getNumChildComponents(), 4);
}

TEST (VynCustomComboBox, HugeItemSizesLeaveAWholeList)
{
    // An owner's item size times the number of rows once overflowed int.
    BoxInParent p (920, 10, 30, 200);
    p.box.itemHeight = std::numeric_limits<int>::max();
    p.box.itemWidth = std::numeric_limits<int>::max();
    p.box.Show();
    ASSERT_TRUE (pumpUntil ([&] { return p.box.isOpen; }));

    EXPECT_GT (p.box.listContainer.getWidth(), 0);
    EXPECT_GT (p.box.listContainer.getHeight(), 0);
    EXPECT_GT (p.box.items[1]->getY(), 0);
    EXPECT_EQ (p.box.items[199]->getY(), 199 * p.box.items[1]->getY());
    EXPECT_EQ (p.box.listContainer.getHeight(), 200 * p.box.items[1]->getY());
}

TEST (VynCustomComboBox, DeletedByItsOwnSelection)
{
    juce::Component parent;
    parent.setSize (400, 400);
    auto box = std::make_unique<VynCustomComboBox> (50, true);
    parent.addAndMakeVisible (*box);
    box->setBounds (10, 10, 100, 30);
    box->addItem ("one", 1, true, {});
    box->onChange = [&box] { box.reset(); };
    const int animationMs = box->animationTimeMs;
    box->Show();
    ASSERT_TRUE (settledOpen (*box));

    click (*box->items[0]);
    EXPECT_EQ (box, nullptr);
    // The roll-up's delayed step comes due and finds the box gone.
    EXPECT_TRUE (pumpPastDelay (animationMs));
}


TEST (VynCustomComboBox, HandlerMayReplaceItsOwnCallback)
{
    BoxInParent p (920, 10, 30, 3);
    juce::StringArray log;
    installSelfReplacingHandler (p.box.onChange, log, "change");
    p.box.Show();
    ASSERT_TRUE (pumpUntil ([&] { return p.box.isOpen; }));

    click (*p.box.items[1]);
    EXPECT_EQ (log, juce::StringArray ("replaced change"));
    EXPECT_EQ (p.box.selectedId, 2);
}
