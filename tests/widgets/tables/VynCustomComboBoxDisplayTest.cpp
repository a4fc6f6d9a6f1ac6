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
        p.showAndSettle();

        p.box.Hide();
        EXPECT_TRUE (p.box.isOpen); // rolling up
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (&p.box.listViewport));
        pumpFor (60);
        EXPECT_FALSE (p.box.isOpen);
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
    p.showAndSettle();

    click (*p.box.items[2], {}, leftButton, 1, true); // a drag scrolls
    click (*p.box.items[1]);                                // disabled
    pumpFor (150);
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (reports.empty());

    click (*p.box.items[2]);
    EXPECT_EQ (reports, std::vector<int> ({ 3 }));
    EXPECT_EQ (p.box.selectedText, "three");
    pumpFor (150);
    EXPECT_FALSE (p.box.isOpen);
}

TEST (VynCustomComboBox, EscapeClosesOnlyAnOpenListAndEveryKeyIsConsumed)
{
    BoxInParent p (920, 10, 30, 3);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress shiftEscape (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0);

    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    p.showAndSettle();
    EXPECT_TRUE (p.box.keyPressed (juce::KeyPress ('a'), &p.box));
    EXPECT_TRUE (p.box.keyPressed (shiftEscape, &p.box));
    pumpFor (50);
    EXPECT_TRUE (p.box.isOpen);
    EXPECT_TRUE (p.box.keyPressed (escape, &p.box));
    pumpFor (50);
    EXPECT_FALSE (p.box.isOpen);
}

TEST (VynCustomComboBox, ReopeningWhileRollingUpKeepsTheList)
{
    BoxInParent p (920, 10, 30, 3, 100);
    if (! p.putOnScreen())
        GTEST_SKIP() << "needs a display";
    p.showAndSettle();
    p.box.Hide();
    pumpFor (30);
    p.box.Show();
    pumpFor (250);
    EXPECT_TRUE (p.box.isOpen);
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
    pumpFor (60);
    ASSERT_TRUE (box.isOpen);

    window.click ({ 300, 300 }); // elsewhere in the parent
    pumpFor (60);
    EXPECT_FALSE (box.isOpen);

    window.click ({ 20, 20 });
    pumpFor (60);
    window.click ({ 20, 20 }); // the box itself closes an open list
    pumpFor (60);
    EXPECT_FALSE (box.isOpen);

    window.click ({ 20, 20 });
    pumpFor (60);
    window.click ({ 50, 40 + 30 + 15 }); // second row
    pumpFor (60);
    EXPECT_FALSE (box.isOpen);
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

    auto focus = [] (juce::Component& target)
    {
        target.grabKeyboardFocus();
        pumpFor (60);
        return target.hasKeyboardFocus (false);
    };

    // Not while any animation of the desktop's animator runs.
    box.Show();
    pumpFor (60);
    ASSERT_TRUE (box.isOpen);
    juce::Desktop::getInstance().getAnimator().animateComponent (&animated, { 250, 250, 10, 10 }, 1.0f, 1000, false, 0.0, 0.0);
    if (! focus (other))
        GTEST_SKIP() << "the display gives no keyboard focus";
    pumpFor (60);
    EXPECT_TRUE (box.isOpen);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&animated, false);

    EXPECT_TRUE (focus (another));
    pumpFor (60);
    EXPECT_FALSE (box.isOpen);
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

        box->Show();
        if (waitUntilOpen)
        {
            pumpFor (200);
            ASSERT_TRUE (box->isOpen);
        }
        box.reset();
        EXPECT_EQ (parent.getNumChildComponents(), 0); // the list went with the box
        pumpFor (200);

        if (hasDisplay())
        {
            TestWindow window (parent);
            window.click ({ 300, 300 });
            window.click ({ 20, 20 });
            pumpFor (50);
        }
        EXPECT_EQ (calls, 0);
    }
}
