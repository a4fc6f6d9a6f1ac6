#include <gtest/gtest.h>

#include "ComboBoxFixture.h"

using namespace testsupport;

// Closing needs a box that is showing, and focus and the framework's own mouse dispatch
// need a window: these tests run alone on the (virtual) display.
TEST (VynCustomComboBox, RollsUpIntoTheBoxEdge)
{
    for (const auto& c : directionCases)
    {
        SCOPED_TRACE (c.name);
        BoxInParent p (c.parentHeight, c.boxY, c.boxHeight, c.items);
        if (! p.putOnScreen())
            GTEST_SKIP() << "needs a display";
        setUp (p, c);
        ASSERT_TRUE (p.showAndSettle());

        p.box.Hide();
        EXPECT_TRUE (p.box.isOpen); // rolling up
        EXPECT_TRUE (listAnimates (p.box));
        ASSERT_TRUE (settledClosed (p.box));
        EXPECT_EQ (p.box.listViewport.getBounds(), c.rolledUp);
        EXPECT_EQ (p.box.listViewport.getParentComponent(), nullptr);
    }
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
    EXPECT_EQ (p.box.items[0]->findColour (juce::Label::textColourId), juce::Colour (0xFF00FF00));
    EXPECT_EQ (p.box.items[2]->findColour (juce::Label::textColourId), red);

    std::vector<int> reports;
    p.box.onChange = [&]
    {
        // Reported after the roll-up has started.
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (&p.box.listViewport));
        reports.push_back (p.box.selectedId);
    };
    ASSERT_TRUE (p.showAndSettle());

    click (*p.box.items[2], {}, leftButton, 1, true); // a drag scrolls
    click (*p.box.items[1]);                                // disabled
    pumpPostedMessages();
    EXPECT_FALSE (listAnimates (p.box)) << "started rolling up";
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (reports.empty());

    press (*p.box.items[2], 1000); // held still for a second: a click all the same
    EXPECT_EQ (reports, std::vector<int> ({ 3 }));
    EXPECT_EQ (p.box.selectedText, "three");
    EXPECT_TRUE (settledClosed (p.box));
}

TEST (VynCustomComboBox, EscapeClosesOnlyAnOpenListAndEveryKeyIsConsumed)
{
    BoxInParent p (920, 10, 30, 3);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress shiftEscape (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);

    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    ASSERT_TRUE (p.showAndSettle());
    EXPECT_TRUE (p.box.keyPressed (juce::KeyPress ('a'), &p.box));
    EXPECT_TRUE (p.box.keyPressed (shiftEscape, &p.box));
    pumpPostedMessages();
    EXPECT_FALSE (listAnimates (p.box)) << "started rolling up";
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    EXPECT_TRUE (settledClosed (p.box));
}

TEST (VynCustomComboBox, ReopeningWhileRollingUpKeepsTheList)
{
    BoxInParent p (920, 10, 30, 3, 100);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    ASSERT_TRUE (p.showAndSettle());
    p.box.Hide();
    ASSERT_TRUE (p.box.isOpen && listAnimates (p.box)); // rolling up, its last step pending
    p.box.Show();
    // The roll-up's delayed step comes due after the reopening; the list stays.
    ASSERT_TRUE (pumpPastDelay (p.box.animationTimeMs));
    ASSERT_TRUE (settledOpen (p.box));
    EXPECT_EQ (p.box.listViewport.getParentComponent(), &p.parent);
    EXPECT_EQ (p.box.listViewport.getBounds(), juce::Rectangle<int> (boxX, 40, 200, 90));
}

TEST (VynCustomComboBox, ClicksInTheParentOpenAndClose)
{
    if (! hasDisplay())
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

    window.click ({ 20, 20 });
    ASSERT_TRUE (settledOpen (box));

    window.click ({ 300, 300 }); // elsewhere in the parent
    EXPECT_TRUE (settledClosed (box));

    window.click ({ 20, 20 });
    ASSERT_TRUE (settledOpen (box));
    window.click ({ 20, 20 }); // the box itself closes an open list
    EXPECT_TRUE (settledClosed (box));

    window.click ({ 20, 20 });
    ASSERT_TRUE (settledOpen (box));
    window.click ({ 50, 40 + 30 + 15 }); // second row
    EXPECT_TRUE (settledClosed (box));
    EXPECT_EQ (reports, std::vector<int> ({ 2 }));
}

TEST (VynCustomComboBox, FocusLeavingTheListClosesIt)
{
    if (! hasDisplay())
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

    // The focus change handled, as the desktop reports it to its listeners.
    auto focus = [] (juce::Component& target)
    {
        const bool focused = pumpUntil ([&target]
        {
            target.grabKeyboardFocus();
            return target.hasKeyboardFocus (false);
        }, 5000);
        pumpPostedMessages();
        return focused;
    };

    // The window holds the focus before the list opens, so that its arrival cannot count.
    if (! focus (another))
        GTEST_SKIP() << "the display gives no keyboard focus";

    // Not while any animation of the desktop's animator runs (this one runs long enough for
    // any machine and is cut short below).
    box.Show();
    ASSERT_TRUE (settledOpen (box));
    juce::Desktop::getInstance().getAnimator().animateComponent (&animated, { 250, 250, 10, 10 }, 1.0f, 60000, false, 0.0, 0.0);
    ASSERT_TRUE (focus (other));
    EXPECT_FALSE (listAnimates (box)) << "started rolling up";
    EXPECT_TRUE (box.isOpen);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&animated, false);

    EXPECT_TRUE (focus (another));
    EXPECT_TRUE (settledClosed (box));
}

// Delayed steps and the parent's mouse listener must not outlive the box.
TEST (VynCustomComboBox, DeletedWhileRollingOutOrOpen)
{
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

        const int animationMs = box->animationTimeMs;
        box->Show();
        if (waitUntilOpen)
        {
            ASSERT_TRUE (settledOpen (*box));
        }
        box.reset();
        EXPECT_EQ (parent.getNumChildComponents(), 0); // the list went with the box
        ASSERT_TRUE (pumpPastDelay (animationMs)); // the roll-out's step comes due

        if (hasDisplay())
        {
            TestWindow window (parent);
            window.click ({ 300, 300 });
            window.click ({ 20, 20 });
            pumpPostedMessages();
        }
        EXPECT_EQ (calls, 0);
    }
}
