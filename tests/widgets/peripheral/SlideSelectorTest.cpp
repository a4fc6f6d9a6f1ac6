/*
 * Tests VynImageSlideSelector, a scrolling view over a film strip of equal slides that sizes
 * itself to one slide. It keeps currentIndex in step with the view position and reports through
 * onSelectionChanged only the first change after a drag. When a drag is released, a timer runs for
 * a rest period and an animator then glides the view onto the nearest slide. setSelectedIndex
 * glides without reporting, and a selection value from 0 to 1 maps to a slide and back. The tests
 * pump the message loop until both the timer and the animator are idle.
 */
#include "tests/support/GuiTestSupport.h"
#include "widgets/VynImageSlideSelector.h"

using namespace testsupport;

namespace
{
// Four slides of 100 x 100 side by side.
struct SelectorFixture
{
    SelectorFixture()
    {
        selector.onSelectionChanged = [this] (int index) { reports.add (index); };
    }

    VynImageSlideSelector selector { makeFilmStrip (100, 100, 4, true), 4 };
    juce::Array<int> reports;
};

// Until the rest before the glide and the glide itself are over.
bool waitForGlide (VynImageSlideSelector& selector)
{
    // A glide is over only once the rest timer has stopped and the animator is idle; checking just
    // one could pass mid-glide.
    return pumpUntil ([&selector] { return ! selector.isTimerRunning() && ! selector.animator.isAnimating(); });
}
} // namespace

TEST (VynImageSlideSelector, SizesItselfToOneSlideAndShowsTheFirst)
{
    SelectorFixture f;
    EXPECT_EQ (f.selector.getWidth(), 100);
    EXPECT_EQ (f.selector.getHeight(), 100);
    EXPECT_EQ (snapshot (f.selector).getPixelAt (50, 50), frameColour (0));
}

TEST (VynImageSlideSelector, ScrollPositionRoundsToNearestSlideHalfToEven)
{
    struct Row { int x; int index; };
    // The index is x / 100 rounded half to even: 50 gives 0.5 and 0, 150 gives 1.5 and 2, 250
    // gives 2.5 and 2, and 251 gives 3.
    const Row rows[] = { { 0, 0 }, { 49, 0 }, { 50, 0 }, { 60, 1 }, { 150, 2 }, { 250, 2 }, { 251, 3 }, { 300, 3 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.x);
        SelectorFixture f;
        f.selector.setViewPosition (row.x, 0);
        EXPECT_EQ (f.selector.currentIndex, row.index);
    }
}

TEST (VynImageSlideSelector, ReportsOnlyTheFirstChangeUntilTheNextDrag)
{
    SelectorFixture f;
    f.selector.setViewPosition (60, 0);
    // x 160 means slide 2, but only the first change after construction (slide 1) is reported.
    f.selector.setViewPosition (160, 0);
    EXPECT_EQ (f.reports, juce::Array<int> ({ 1 }));

    f.selector.mouseDrag (mouseAt (f.selector, { 10.0f, 10.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
    // After the drag, the next change (x 260, slide 3) is reported again.
    f.selector.setViewPosition (260, 0);
    EXPECT_EQ (f.reports, juce::Array<int> ({ 1, 3 }));
}

// A release after a drag lets the strip come to rest on a slide; a press held still, however
// long, is a click, which moves nothing.
TEST (VynImageSlideSelector, OnlyTheReleaseOfADragStartsTheRest)
{
    SelectorFixture f;
    ASSERT_TRUE (waitForGlide (f.selector));
    // userScrolled is cleared so the test can see whether the still press sets it.
    f.selector.userScrolled = false;

    // This is the long press held still; as a click it must neither mark a scroll nor start the
    // rest timer.
    press (f.selector, 1000);
    EXPECT_FALSE (f.selector.userScrolled);
    EXPECT_FALSE (f.selector.isTimerRunning());

    // This press moves by (0, 4), so it counts as a drag and its release starts the rest timer.
    press (f.selector, 50, { 0, 4 });
    EXPECT_TRUE (f.selector.userScrolled);
    EXPECT_TRUE (f.selector.isTimerRunning());
}

TEST (VynImageSlideSelector, ComesToRestOnTheNearestSlide)
{
    SelectorFixture f;
    f.selector.setViewPosition (60, 0);
    ASSERT_TRUE (waitForGlide (f.selector));
    // From x 60 (slide 1), the view comes to rest at x 100.
    EXPECT_EQ (f.selector.getViewPositionX(), 100);
    EXPECT_EQ (snapshot (f.selector).getPixelAt (50, 50), frameColour (1));
}

TEST (VynImageSlideSelector, SelectedIndexGlidesThereSilently)
{
    SelectorFixture f;
    f.selector.setSelectedIndex (3);
    // The index changes at once, while userScrolled stays false and nothing is reported.
    EXPECT_EQ (f.selector.currentIndex, 3);
    EXPECT_FALSE (f.selector.userScrolled);
    ASSERT_TRUE (waitForGlide (f.selector));
    EXPECT_EQ (f.selector.getViewPositionX(), 300);
    EXPECT_TRUE (f.reports.isEmpty());

    f.selector.setSelectedIndex (3);
    // Asking again for the slide already shown starts no timer.
    EXPECT_FALSE (f.selector.isTimerRunning()) << "the slide already shown starts nothing";
}

TEST (VynImageSlideSelector, ValueMapsToSlideAndBack)
{
    VynImageSlideSelector five (makeFilmStrip (10, 10, 5, true), 5);
    struct Row { double value; int index; };
    // With five slides, the rows agree with value × 4, truncated: 0.5 gives 2, 0.99 gives 3.96 and
    // so 3, and 1.0 gives 4. With four slides, slide 1 reads back as 1 / 3.
    const Row rows[] = { { 0.0, 0 }, { 0.5, 2 }, { 0.99, 3 }, { 1.0, 4 } };

    for (const auto& row : rows)
        EXPECT_EQ (five.indexForValue (row.value), row.index) << row.value;

    SelectorFixture f;
    f.selector.setViewPosition (100, 0);
    EXPECT_DOUBLE_EQ (f.selector.getSelectionValue(), 1.0 / 3.0);
    f.selector.setViewPosition (300, 0);
    EXPECT_DOUBLE_EQ (f.selector.getSelectionValue(), 1.0);
}

TEST (VynImageSlideSelector, ArrowsPointWhereMoreSlidesLie)
{
    struct Row { int slide; bool right; bool left; };
    const Row rows[] = { { 0, true, false }, { 1, true, true }, { 2, true, true }, { 3, false, true } };
    const auto arrow = juce::Colour (0xFFFF00FF);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.slide);
        SelectorFixture f;
        f.selector.showArrows = true;
        f.selector.arrowColour = arrow;
        f.selector.setViewPosition (row.slide * 100, 0);
        const auto image = snapshot (f.selector);

        // The right arrow (x 97) shows on every slide but the last, and the left arrow (x 2) on
        // every slide but the first; the centre never shows an arrow.
        EXPECT_EQ (image.getPixelAt (97, 50) == arrow, row.right);
        EXPECT_EQ (image.getPixelAt (2, 50) == arrow, row.left);
        EXPECT_NE (image.getPixelAt (50, 50), arrow);
    }

    SelectorFixture transparent;
    transparent.selector.showArrows = true;
    transparent.selector.arrowColour = juce::Colour (0x00000000);
    // A transparent arrow colour leaves the slide's own pixel showing.
    EXPECT_EQ (snapshot (transparent.selector).getPixelAt (97, 50), frameColour (0));
}

// Taking the strip away as the selector goes moves the view back to the first slide; a
// selector whose last drag ended on another slide must not report that.
TEST (VynImageSlideSelector, ReportsNothingAsItGoes)
{
    // The array is shared so it outlives both the selector and the callback that copies it.
    auto reports = std::make_shared<juce::Array<int>>();
    {
        VynImageSlideSelector selector { makeFilmStrip (100, 100, 4, true), 4 };
        selector.onSelectionChanged = [reports] (int index) { reports->add (index); };
        selector.userScrolled = false;
        selector.setViewPosition (200, 0);
        // The index is 2 here, so the return to slide 0 as the selector is destroyed is a change
        // that must go unreported.
        ASSERT_EQ (selector.currentIndex, 2);
        selector.userScrolled = true; // as the end of a drag leaves it
    }
    EXPECT_TRUE (reports->isEmpty());
}
