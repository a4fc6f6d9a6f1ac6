/*
 * Tests VynSlideMenu, a panel that slides in from the left over a translucent cover. Each item's
 * text chooses its row kind: "-" makes a plain separator, a leading "--" makes a captioned
 * separator, and any other text makes a label with a shortcut. A click on a row hides the menu and
 * reports the row's ID only once the slide animation ends. A click on the cover, or a bare Escape,
 * only hides the menu, and the menu consumes every key. The fixture shortens the animation and
 * pumps the message loop until the expected state arrives.
 */
#include "tests/support/GuiTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"
#include "widgets/VynSlideMenu.h"

using namespace testsupport;

namespace
{
// A 30 ms animation keeps the pumpUntil and pumpPastDelay waits short.
constexpr int shortAnimationMs = 30;

struct MenuFixture
{
    MenuFixture()
    {
        menu->setMenuColour (juce::Colour (0xFF204060));
        menu->animationTimeMs = shortAnimationMs;
        menu->addItem (7, "Open", "Ctrl+O");
        menu->addItem (0, "-", {});
        menu->addItem (-1, "Find me", {});
        menu->addItem (0, "--Tools", "ignored");
        menu->onItemSelected = [this] (int id) { selected.add (id); };
        menu->setVisible (true);
    }

    juce::Label& row (int index) { return *menu->items[index]; }

    std::unique_ptr<VynSlideMenu> menu = std::make_unique<VynSlideMenu> ("Menu", 400, 300);
    juce::Array<int> selected;
};
} // namespace

TEST (VynSlideMenu, StartsHiddenWithPanelLeftOfTheArea)
{
    VynSlideMenu menu ("Title", 400, 300);
    EXPECT_FALSE (menu.isVisible());
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
    // While hidden, the panel is half the area's width (200 of 400) and sits entirely left of x 0.
    EXPECT_EQ (menu.menuPanel.getBounds(), juce::Rectangle<int> (-200, 0, 200, 300));
    EXPECT_FALSE (menu.menuPanel.isVisible());
    EXPECT_FALSE (menu.cover.isVisible());
    EXPECT_EQ (menu.itemHeight, 30);
    EXPECT_EQ (menu.animationTimeMs, 250);
}

TEST (VynSlideMenu, ItemSpacingIsAPercentOfRowHeightUpToHalf)
{
    struct Row { int height, percent, spacing; };
    // Spacing is height × percent / 100, capped at half the row height and floored at 0. So 10% of
    // 30 gives 3, 80% gives 24 capped to 15, and −5% gives 0.
    const Row rows[] = { { 30, 10, 3 }, { 30, 80, 15 }, { 30, 50, 15 }, { 30, -5, 0 }, { 30, 0, 0 } };

    for (const auto& row : rows)
    {
        VynSlideMenu menu ({}, 100, 100);
        menu.setItemHeight (row.height, row.percent);
        EXPECT_EQ (menu.itemSpacing, row.spacing) << row.percent;
        EXPECT_EQ (menu.menuPanel.itemHeight, row.height);
    }
}

TEST (VynSlideMenu, RowsFromItemTexts)
{
    MenuFixture f;
    ASSERT_EQ (f.menu->items.size(), 4);

    auto* open = dynamic_cast<VynSlideMenu::MenuLabel*> (&f.row (0));
    ASSERT_NE (open, nullptr);
    EXPECT_EQ (open->getText(), "Open");
    EXPECT_EQ (open->shortcut, "Ctrl+O");
    // The component ID holds the item ID as text. The separator with ID 0 gets "-2", and the item
    // with ID −1 keeps "-1".
    EXPECT_EQ (open->getComponentID(), "7");

    auto* line = dynamic_cast<VynSlideMenu::MenuSeparator*> (&f.row (1));
    ASSERT_NE (line, nullptr);
    EXPECT_EQ (line->getText(), "");
    EXPECT_EQ (line->getComponentID(), "-2");
    EXPECT_EQ (line->lineColour, juce::Colour (0xFF204060).contrasting (0.25f));

    auto* tools = dynamic_cast<VynSlideMenu::MenuSeparator*> (&f.row (3));
    ASSERT_NE (tools, nullptr);
    // The caption is the text after the "--" prefix.
    EXPECT_EQ (tools->getText(), "Tools");
    EXPECT_EQ (f.row (2).getComponentID(), "-1");
}

TEST (VynSlideMenu, ColoursFollowTheMenuColour)
{
    MenuFixture f;
    EXPECT_EQ (f.menu->getHighlightColour(), juce::Colour (0xFF5F768D));

    f.menu->menuPanel.setBounds (0, 0, 200, 300);
    const auto panel = snapshot (f.menu->menuPanel);
    // The header band is itemHeight + 5 = 35 rows tall, so row 34 is its last pixel and row 35 is
    // the first in the menu colour.
    EXPECT_EQ (panel.getPixelAt (199, 34), juce::Colour (0xFF162D44)) << "header band, itemHeight + 5 high";
    EXPECT_EQ (panel.getPixelAt (199, 35), juce::Colour (0xFF204060));

    f.menu->cover.setVisible (true);
    // Once shown, the cover is half-transparent black.
    EXPECT_EQ (snapshot (f.menu->cover).getPixelAt (10, 10), juce::Colour (0x80000000));
}

TEST (VynSlideMenu, SeparatorLineAtHalfHeightOrUnderItsCaption)
{
    MenuFixture f;
    for (int index : { 1, 3 })
    {
        auto& separator = f.row (index);
        separator.setBounds (0, 0, 200, 30);
        const auto image = snapshot (separator);
        const auto lineColour = dynamic_cast<VynSlideMenu::MenuSeparator&> (separator).lineColour;
        const bool captioned = index == 3;

        // An uncaptioned separator draws its line at half height (y 15 of 30); a captioned one
        // draws it on the bottom row (y 29).
        EXPECT_EQ (image.getPixelAt (2, 15) == lineColour, ! captioned) << index;
        EXPECT_EQ (image.getPixelAt (2, 29) == lineColour, captioned) << index;
    }
}

TEST (VynSlideMenu, HoverHighlightsTheRowUnderTheMouse)
{
    MenuFixture f;
    f.menu->mouseMove (mouseAt (f.row (0), { 1.0f, 1.0f }));
    EXPECT_EQ (f.row (0).findColour (juce::Label::backgroundColourId), juce::Colour (0xFF5F768D));

    // Moving onto the cover returns the row's background to transparent.
    f.menu->mouseMove (mouseAt (f.menu->cover, { 1.0f, 1.0f }));
    EXPECT_EQ (f.row (0).findColour (juce::Label::backgroundColourId), juce::Colour (0x00FFFFFF));
}

TEST (VynSlideMenu, ClickOnRowHidesAndReportsItsIdAfterTheAnimation)
{
    struct Row { int rowIndex; int reported; };
    // The item with ID −1 sits in row 2 and reports 2.
    const Row rows[] = { { 0, 7 }, { 2, 2 } }; // an ID of -1 reports the row's position

    for (const auto& row : rows)
    {
        MenuFixture f;
        f.menu->mouseUp (mouseAt (f.row (row.rowIndex), { 1.0f, 1.0f }));
        // Nothing may be reported yet: the report waits for the hide animation.
        EXPECT_TRUE (f.selected.isEmpty()) << "reported before the animation ended";

        ASSERT_TRUE (pumpUntil ([&] { return ! f.selected.isEmpty() && ! f.menu->isVisible(); }));
        EXPECT_EQ (f.selected, juce::Array<int> ({ row.reported }));
        // After hiding, the panel is back at its hidden bounds.
        EXPECT_EQ (f.menu->menuPanel.getBounds(), f.menu->hiddenBounds);
    }
}

TEST (VynSlideMenu, ClickOnCoverOnlyHides)
{
    MenuFixture f;
    f.menu->mouseUp (mouseAt (f.menu->cover, { 1.0f, 1.0f }));
    ASSERT_TRUE (pumpUntil ([&] { return ! f.menu->isVisible(); }));
    // Even one animation time after the hide finishes, a cover click has reported nothing.
    ASSERT_TRUE (pumpPastDelay (shortAnimationMs)); // a report would have come by now
    EXPECT_TRUE (f.selected.isEmpty());
}

TEST (VynSlideMenu, EscapeHidesAndEveryKeyIsConsumed)
{
    MenuFixture f;
    // A hide would have come due by the end of each delay.
    EXPECT_TRUE (f.menu->keyPressed (juce::KeyPress ('a'), f.menu.get()));
    ASSERT_TRUE (pumpPastDelay (shortAnimationMs));
    EXPECT_TRUE (f.menu->isVisible());

    EXPECT_TRUE (f.menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0),
                                     f.menu.get()));
    ASSERT_TRUE (pumpPastDelay (shortAnimationMs));
    EXPECT_TRUE (f.menu->isVisible()) << "Escape with a modifier is not Escape";

    EXPECT_TRUE (f.menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), f.menu.get()));
    EXPECT_TRUE (pumpUntil ([&] { return ! f.menu->isVisible(); }));
}

TEST (VynSlideMenu, HandlerMayReplaceItsOwnCallback)
{
    MenuFixture f;
    juce::StringArray log;
    // The handler replaces onItemSelected from inside its own call; the click must log one
    // "replaced item".
    installSelfReplacingHandler (f.menu->onItemSelected, log, "item");

    f.menu->mouseUp (mouseAt (f.row (0), { 1.0f, 1.0f }));
    EXPECT_TRUE (pumpUntil ([&] { return ! log.isEmpty(); }));
    EXPECT_EQ (log, juce::StringArray ("replaced item"));
}
