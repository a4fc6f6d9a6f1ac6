/*
 * Tests the slider a parameter page builds, and two helpers those pages use: a leading-integer
 * reader and the five-column flow that places group headings and sliders. SliderFixture drives the
 * slider in the order press, drag, release, and records every value it sends and every value
 * request it makes. The press point is stored so that later drags and the release report it as
 * where the mouse went down. A release counts as a drag only when it ends somewhere other than
 * that point.
 */
#include "widgets/LeadingInteger.h"
#include "widgets/TruncatedInt.h"
#include "editor/pages/ParameterFlow.h"
#include "editor/pages/VynKestalParamSlider.h"
#include "tests/support/GuiTestSupport.h"

using testsupport::mouseAt;

namespace
{
    // A slider as a page makes it, with what it sends and asks for recorded.
    struct SliderFixture
    {
        // The width defaults to 276, which most cases use; the third argument is passed through as
        // given.
        explicit SliderFixture (int maxValue, int width = 276) : slider (width, maxValue, 12, "veq_vol", "Volume")
        {
            // Records getValue() as a double, so tests can check unrounded values such as 10 +
            // 63.5.
            slider.onValueChange = [this] { sent.add (slider.getValue()); };
            // Each entry reads name=value, for example "Volume=100".
            slider.onValueBoxDoubleClick = [this] (int value, const juce::String& name) { asked.add (name + "=" + juce::String (value)); };
        }

        void press (juce::Point<float> at, int clicks = 1)
        {
            // Kept so that dragTo and release pass it as the mouse-down position.
            down = at;
            slider.mouseDown (mouseAt (slider, at, testsupport::leftButton, false, at, clicks));
        }

        void dragTo (juce::Point<float> at)  { slider.mouseDrag (mouseAt (slider, at, testsupport::leftButton, true, down)); }

        void release (juce::Point<float> at, int clicks = 1)
        {
            // The release carries no button, and click releases where it pressed, so a click is
            // never reported as dragged.
            slider.mouseUp (mouseAt (slider, at, {}, at != down, down, clicks));
        }

        void click (juce::Point<float> at, int clicks = 1)
        {
            press (at, clicks);
            release (at, clicks);
        }

        VynKestalParamSlider slider;
        juce::Array<double> sent;
        juce::StringArray asked;
        juce::Point<float> down;
    };

    // y = 40 falls on the track, whose pixel is checked in the paint test; y = 10 falls in the top
    // 20-pixel text band.
    constexpr juce::Point<float> onTrack { 100.0f, 40.0f };
    constexpr juce::Point<float> onText { 100.0f, 10.0f };
}

TEST (VynKestalParamSlider, TrackAndThumbForEachMaximum)
{
    struct Case
    {
        int width, maxValue;
        int barWidth, thumbWidth, thumbAtZero, thumbAtMax;
    };
    // In the first four cases thumbAtMax equals barWidth − thumbWidth − 2, for example 276 − 34 −
    // 2 = 240 and 275 − 91 − 2 = 182; with maximum 1 the bar shrinks to 69, giving 69 − 34 − 2 =
    // 33.
    const Case cases[] = {
        { 276, 127, 276, 34, 2, 240 },
        { 276, 1, 69, 34, 2, 33 },
        { 276, 8, 276, 34, 2, 240 },
        { 275, 2, 275, 91, 2, 182 },
        { 276, 0, 69, 8, 2, 2 },   // nothing to step through: the thumb stays at the left
        { 276, -1, 69, 8, 2, 2 },
        { 3, 127, 3, 0, 2, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " wide, maximum " + juce::String (c.maxValue));
        VynKestalParamSlider slider (c.width, c.maxValue, 0, "x", "X");
        // The height is 55 for every width and maximum.
        EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, c.width, 55));
        EXPECT_EQ (slider.barWidth, c.barWidth);
        EXPECT_EQ (slider.thumbWidth, c.thumbWidth);
        EXPECT_EQ (slider.thumbX(), c.thumbAtZero);
        slider.shownValue = c.maxValue;
        EXPECT_EQ (slider.thumbX(), c.thumbAtMax);
        // A value above the maximum must clamp to the same position as the maximum.
        slider.shownValue = 500; // more than the module should ever report
        EXPECT_EQ (slider.thumbX(), c.thumbAtMax);
        // Painting must succeed for every geometry, including a 3-pixel bar with a zero-width
        // thumb.
        EXPECT_NO_FATAL_FAILURE (testsupport::paintToImage (slider));
    }

    VynKestalParamSlider slider (276, 127, 7, "veq_vol", "Volume");
    EXPECT_EQ (slider.getComponentID(), "veq_vol");
    EXPECT_EQ (slider.getDescription(), "Slider: Volume");
    // The key becomes the component ID, the label gets a "Slider: " prefix for the description,
    // and the name stays empty.
    EXPECT_TRUE (slider.getName().isEmpty());
}

TEST (VynKestalParamSlider, PaintsTextTrackAndThumb)
{
    VynKestalParamSlider slider (276, 127, 0, "veq_vol", "Volume");
    slider.barColour = juce::Colour (0xffbeb4aa);
    slider.showReportedValue (127, "100%");
    const auto image = testsupport::paintToImage (slider);

    EXPECT_TRUE (testsupport::coloursNear (image.getPixelAt (100, 40), juce::Colour (0xff2f2d2a))); // the track, darkened twice
    // At 127 the thumb spans x = 240 to 274, so x = 257 lies inside it.
    EXPECT_TRUE (testsupport::coloursNear (image.getPixelAt (257, 40), slider.barColour));         // the thumb at the right end
    // The value text is painted in white inside the top 20 rows.
    EXPECT_TRUE (testsupport::imageContains (image.getClippedImage ({ 0, 0, 276, 20 }), juce::Colours::white));

    // A colour missing from the effect colours leaves the bar invisible and the text white.
    slider.barColour = juce::Colour();
    const auto clear = testsupport::paintToImage (slider);
    // A default juce::Colour is fully transparent, so the track is drawn with zero alpha.
    EXPECT_EQ (clear.getPixelAt (100, 40).getAlpha(), 0);
    EXPECT_TRUE (testsupport::imageContains (clear.getClippedImage ({ 0, 0, 276, 20 }), juce::Colours::white));
}

TEST (VynKestalParamSlider, ADragPicksItsDirectionOnce)
{
    {
        SCOPED_TRACE ("within 2 pixels both ways: nothing");
        SliderFixture f (127);
        f.press (onTrack);
        // Two pixels on each axis stays under the threshold, so no direction is chosen yet.
        f.dragTo (onTrack + juce::Point<float> (2, 2));
        EXPECT_EQ (f.slider.dragDirection, VynKestalParamSlider::undecided);
        EXPECT_TRUE (f.sent.isEmpty());
    }
    {
        SCOPED_TRACE ("vertical first: the page scrolls, the value never moves");
        SliderFixture f (127);
        f.press (onTrack);
        // dy = 3 crosses the threshold first, fixing the direction as vertical; the large
        // horizontal move that follows changes nothing.
        f.dragTo (onTrack + juce::Point<float> (2, 3));
        f.dragTo (onTrack + juce::Point<float> (150, 3));
        EXPECT_EQ (f.slider.dragDirection, VynKestalParamSlider::vertical);
        // The flag stays false, so an enclosing viewport still scrolls with this drag.
        EXPECT_FALSE (f.slider.getViewportIgnoreDragFlag());
        EXPECT_TRUE (f.sent.isEmpty());
        f.release (onTrack + juce::Point<float> (150, 3));
        // The release resets the direction for the next gesture.
        EXPECT_EQ (f.slider.dragDirection, VynKestalParamSlider::undecided);
        EXPECT_EQ (f.slider.shownValue, 0);
    }
    {
        SCOPED_TRACE ("horizontal first: the value follows, relative to the press, and is sent at once");
        SliderFixture f (127);
        f.slider.showReportedValue (10, "10");
        f.press (onTrack);
        // dx = 3 crosses the threshold while dy = 2 does not, so the direction is horizontal and
        // the viewport is told to ignore the drag.
        f.dragTo (onTrack + juce::Point<float> (3, 2));
        EXPECT_EQ (f.slider.dragDirection, VynKestalParamSlider::horizontal);
        EXPECT_TRUE (f.slider.getViewportIgnoreDragFlag());
        // The sent value is 10 + 127 / 2 = 73.5, left unrounded; the shown value truncates it to
        // 73.
        f.dragTo (onTrack + juce::Point<float> (121, 40)); // half of the 242 pixels the whole range spans
        EXPECT_EQ (f.slider.shownValue, 73);
        ASSERT_FALSE (f.sent.isEmpty());
        EXPECT_NEAR (f.sent.getLast(), 10 + 63.5, 0.01);
        // Dragging past the right end clamps at the maximum.
        f.dragTo (onTrack + juce::Point<float> (600, 0));
        EXPECT_EQ (f.slider.shownValue, 127);
        f.release (onTrack + juce::Point<float> (600, 0));
        EXPECT_EQ (f.slider.dragDirection, VynKestalParamSlider::undecided);
        EXPECT_FALSE (f.slider.getViewportIgnoreDragFlag());
    }
    {
        SCOPED_TRACE ("two states: only the right end shows and sends 1");
        SliderFixture f (1);
        f.press (onTrack);
        // With maximum 1 the bar is 69 pixels wide, so 30 pixels is not far enough to reach 1,
        // while 60 is.
        f.dragTo (onTrack + juce::Point<float> (30, 0));
        EXPECT_EQ (f.slider.shownValue, 0);
        f.dragTo (onTrack + juce::Point<float> (60, 0));
        EXPECT_EQ (f.slider.shownValue, 1);
        EXPECT_EQ (f.sent.getLast(), 1.0);
    }
    {
        SCOPED_TRACE ("maximum 0: cannot be dragged");
        SliderFixture f (0);
        f.press (onTrack);
        f.dragTo (onTrack + juce::Point<float> (60, 0));
        EXPECT_TRUE (f.sent.isEmpty());
        EXPECT_EQ (f.slider.shownValue, 0);
    }
}

// Every maximum but the two-state one, every value: the framework's press runs a drag step
// without movement (value to proportion and back), which must neither send nor move anything,
// and a drag ends with the module told what the slider shows.
TEST (VynKestalParamSlider, APressSendsNothingAndADragSendsWhatItShows)
{
    juce::StringArray wrong;
    // Maximum 1 is left to the toggling test, since a click there changes the value.
    for (int maxValue = 2; maxValue <= 127; ++maxValue)
    {
        for (int value = 0; value <= maxValue; ++value)
        {
            const auto row = "maximum " + juce::String (maxValue) + ", value " + juce::String (value) + ": ";
            SliderFixture f (maxValue);
            juce::Array<int> sent; // as the page sends it: the value object's value, truncated
            // Replaces the fixture's recorder with the page's own conversion, so the values
            // compared are integers.
            f.slider.onValueChange = [&] { sent.add (truncatedToInt ((double) f.slider.getValueObject().getValue())); };
            f.slider.showReportedValue (value, "x");

            // A plain click must leave the value exactly where it was and send nothing.
            f.click (onTrack);
            if (! sent.isEmpty() || f.slider.shownValue != value || f.slider.getValue() != value)
                wrong.add (row + "the press sent " + juce::String (sent.size()) + ", shows " + juce::String (f.slider.shownValue));

            // Away from the end it stands at, then back to where the press began.
            const float away = value < maxValue ? 5.0f : -5.0f;
            sent.clearQuick();
            f.press (onTrack);
            // The second step, dx = 0, brings the mouse back over the press point; each step must
            // send exactly what the slider shows.
            for (const auto dx : { away, 0.0f })
            {
                f.dragTo (onTrack + juce::Point<float> (dx, 0));
                if (sent.isEmpty() || sent.getLast() != f.slider.shownValue)
                    wrong.add (row + "the drag sent " + (sent.isEmpty() ? juce::String ("nothing") : juce::String (sent.getLast()))
                               + ", shows " + juce::String (f.slider.shownValue));
            }
            f.release (onTrack);
            // Returning to the press point must restore the starting value, with no drift from
            // rounding.
            if (f.slider.shownValue != value)
                wrong.add (row + "back at the press, shows " + juce::String (f.slider.shownValue));
        }
    }
    EXPECT_TRUE (wrong.isEmpty()) << wrong.size() << " faults, the first: " << wrong[0] << "; " << wrong[1] << "; " << wrong[2];
}

TEST (VynKestalParamSlider, AClickTogglesATwoStateParameterOnceEvenWhenDoubled)
{
    SliderFixture f (1);
    f.click (onTrack);
    EXPECT_EQ (f.slider.shownValue, 1);
    f.click (onTrack, 2); // the second click of a double click
    EXPECT_EQ (f.slider.shownValue, 1);
    ASSERT_TRUE (pumpUntil ([&] { return ! f.sent.isEmpty(); })); // sent shortly after, on the message thread
    ASSERT_TRUE (pumpPostedMessages());
    // Only one value is sent for the whole double click.
    EXPECT_EQ (f.sent, juce::Array<double> { 1.0 });

    f.click (onTrack, 3); // a third click counts as a single one
    EXPECT_EQ (f.slider.shownValue, 0);

    // A press held still for a second toggles all the same.
    f.press (onTrack);
    f.slider.mouseUp (mouseAt (f.slider, onTrack, {}, true, onTrack, 1, 1000));
    EXPECT_EQ (f.slider.shownValue, 1);

    // A press that ended a drag, or a slider with another maximum, does not toggle.
    f.press (onTrack);
    // Ending 4 pixels away makes the release a drag, so the value does not toggle.
    f.release (onTrack + juce::Point<float> (4, 0));
    EXPECT_EQ (f.slider.shownValue, 1);
    SliderFixture eight (8);
    eight.click (onTrack);
    // With maximum 8 a click neither moves the value nor sends anything.
    EXPECT_EQ (eight.slider.shownValue, 0);
    ASSERT_TRUE (pumpPostedMessages());
    EXPECT_TRUE (eight.sent.isEmpty());
}

TEST (VynKestalParamSlider, ADoubleClickOnTheTextLineOfA127ParameterAsksForAValue)
{
    struct Case
    {
        int maxValue;
        juce::Point<float> at;
        int clicks;
        bool asks;
    };
    // Only the second click of a double click, inside the text band, on a 127 slider asks for a
    // value; (275, 19) tests the band's far corner.
    const Case cases[] = {
        { 127, onText, 2, true },
        { 127, { 275.0f, 19.0f }, 2, true },
        { 127, onTrack, 2, false },
        { 127, onText, 1, false },
        { 127, onText, 3, false },
        { 8, onText, 2, false },
        { 1, onText, 2, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.maxValue) + " at " + c.at.toString() + ", click " + juce::String (c.clicks));
        SliderFixture f (c.maxValue);
        // Showing 100 on the 127 slider is what makes the expected request read "Volume=100".
        f.slider.showReportedValue (c.maxValue > 8 ? 100 : 0, "x");
        f.click (c.at, c.clicks);
        EXPECT_EQ (f.asked, c.asks ? juce::StringArray { "Volume=100" } : juce::StringArray());
    }
}

TEST (LeadingInteger, ReadsAsAtoiAndKeepsToTheRange)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Leading blanks are skipped and trailing text is ignored; negative results clamp to 0,
    // overflow clamps to 127, non-ASCII digits read as 0, and "0x10" stops at the x, giving 0.
    const Case cases[] = {
        { "64", 64 }, { "  \t12abc", 12 }, { "+7", 7 }, { "-5", 0 }, { "abc", 0 }, { "", 0 },
        { "300", 127 }, { "127", 127 }, { "99999999999999999999", 127 }, { "- 3", 0 }, { "١٢", 0 }, { "0x10", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (leadingIntegerWithin (juce::String::fromUTF8 (c.text), 0, 127), c.expected) << c.text;
    // An overflowing negative value clamps to the lower bound.
    EXPECT_EQ (leadingIntegerWithin ("-99999999999999", -10, 10), -10);
}

TEST (ParameterFlow, GroupsFlowIntoFiveColumnsAndBands)
{
    using Bands = ParameterFlow::Bands;
    struct Case
    {
        const char* what;
        Bands bands;
        std::vector<int> groupSizes;
        std::vector<ParameterFlow::Cell> headings;
        int rows;
    };
    // In the second and third cases column 1 holds a heading and six sliders, covering rows 0 to
    // 6. The deepest-column band therefore starts at row 7. The first-column band puts group 5 at
    // row 3, straight under column 0's three rows. Group 6 is then pushed to row 7, and rows is 9
    // because its one slider sits in row 8.
    const Case cases[] = {
        { "six groups of three (engine)", Bands::belowDeepestColumn, { 3, 3, 3, 3, 3, 3 },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 0, 4 } }, 8 },
        { "the engine's next band starts below the deepest column", Bands::belowDeepestColumn, { 2, 6, 1, 1, 1, 1, 1 },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 0, 7 }, { 1, 7 } }, 9 },
        { "the effects' next band starts below column 0; a longer column pushes its heading down",
          Bands::belowFirstColumn, { 2, 6, 1, 1, 1, 1, 1 },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 0, 3 }, { 1, 7 } }, 9 },
        { "the effects of the standard module", Bands::belowFirstColumn, { 7, 5, 7, 4, 4, 5, 6, 27, 8, 4, 9 },
          { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 0, 8 }, { 1, 8 }, { 2, 8 }, { 3, 8 }, { 4, 8 }, { 0, 14 } }, 36 },
        { "one group", Bands::belowDeepestColumn, { 4 }, { { 0, 0 } }, 5 },
        { "nothing", Bands::belowFirstColumn, {}, {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::StringArray groups;
        // Every parameter of a group carries the same string, and a run of equal strings forms one
        // group.
        for (size_t g = 0; g < c.groupSizes.size(); ++g)
            for (int n = 0; n < c.groupSizes[g]; ++n)
                groups.add ("key_g" + juce::String ((int) g));

        const auto flow = ParameterFlow::layOut (groups, c.bands);
        ASSERT_EQ (flow.headings.size(), c.headings.size());
        // Index of the current group's first parameter, moved forward by each group's size.
        int first = 0;
        for (size_t g = 0; g < c.headings.size(); ++g)
        {
            const auto heading = flow.headings[g];
            EXPECT_EQ (heading.cell.column, c.headings[g].column) << "group " << g;
            EXPECT_EQ (heading.cell.row, c.headings[g].row) << "group " << g;
            EXPECT_EQ (heading.firstParameter, first);
            // The group's sliders stand right under its heading, one per row.
            for (int n = 0; n < c.groupSizes[g]; ++n)
                EXPECT_EQ (flow.parameters[(size_t) (first + n)], (ParameterFlow::Cell { heading.cell.column, heading.cell.row + 1 + n }));
            first += c.groupSizes[g];
        }
        EXPECT_EQ (flow.rows, c.rows);
    }

    // A first parameter without a group text still opens column 0.
    const auto flow = ParameterFlow::layOut ({ "", "", "b_x" }, ParameterFlow::Bands::belowFirstColumn);
    ASSERT_EQ (flow.headings.size(), 2u);
    EXPECT_EQ (flow.parameters[0], (ParameterFlow::Cell { 0, 1 }));
    // "b_x" starts a new group, which opens column 1.
    EXPECT_EQ (flow.parameters[2], (ParameterFlow::Cell { 1, 1 }));
}
