/*
 * Paints VynVuMeter2 and NeedleVuMeter into images and checks chosen pixels. For the segmented
 * bar, the tests cover its default colours and how a level lights whole segments and one partial
 * segment from the base, or from the top when reversed. They also cover how a held peak lasts
 * holdTime paints before following the level, and what a transparent background leaves visible.
 * For the needle meter, they check which film-strip frame a value selects over the background
 * image. Helpers turn a segment index into the y of its centre for a 20 × 100 bar.
 */
#include "tests/support/GuiTestSupport.h"
#include "widgets/NeedleVuMeter.h"
#include "widgets/VynVuMeter2.h"

using namespace testsupport;

namespace
{
constexpr int meterWidth = 20;
constexpr int meterHeight = 100; // ten segments of 10 pixels

// Centre of segment i, counted from the base of the bar.
int segmentCentreY (int i, bool reversed)
{
    // Segment 0's centre is y 95 normally and y 5 when reversed; segment 9's is y 5 or y 95.
    return reversed ? i * 10 + 5 : meterHeight - i * 10 - 5;
}

juce::Colour defaultSegmentColour (int i)
{
    // Segments 0–6 are green, 7–8 yellow and 9 red, matching the constructor checks at indices 0,
    // 7 and 9.
    return i < 7 ? VynVuMeter2::greenSegmentColour()
                 : (i < 9 ? VynVuMeter2::yellowSegmentColour() : VynVuMeter2::redSegmentColour());
}
} // namespace

TEST (VynVuMeter2, ConstructedWithTenSegmentsOnBlack)
{
    VynVuMeter2 meter;
    ASSERT_EQ (meter.segmentColours.size(), 10);
    EXPECT_EQ (meter.segmentColours[0], juce::Colour (0xFF00B200));
    EXPECT_EQ (meter.segmentColours[7], juce::Colour (0xFFCCCC00));
    EXPECT_EQ (meter.segmentColours[9], juce::Colour (0xFFFF0000));
    EXPECT_EQ (meter.backgroundColour, juce::Colour (0xFF000000));
    // holdTime counts paints, not milliseconds: the peak test below paints exactly this many times
    // before the hold ends.
    EXPECT_EQ (meter.holdTime, 25);
    EXPECT_FLOAT_EQ (meter.dbMin, -60.0f);
}

TEST (VynVuMeter2, LevelLightsSegmentsFromTheBase)
{
    // expected alpha per segment: 1 lit, 0 dark, else the partial fraction
    struct Row { float level; bool reversed; float partialSegment; float partialAlpha; int fullSegments; };
    // Level 0.55 × 10 = 5.5 gives five full segments, and segment 5 is drawn at alpha 0.5. Level
    // 1.0 lights all ten; its partialSegment of -1 matches no index. Level 0.3 has partial alpha
    // 0, so segment 3 stays dark.
    const Row rows[] = {
        { 0.0f, false, 0, 0.0f, 0 },
        { 0.55f, false, 5, 0.5f, 5 },
        { 1.0f, false, -1, 0.0f, 10 },
        { 0.3f, true, 3, 0.0f, 3 },
        { 0.3f, false, 3, 0.0f, 3 },
    };
    const auto background = juce::Colour (0xFF000000);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.level) + (row.reversed ? " reversed" : ""));
        VynVuMeter2 meter;
        meter.setBounds (0, 0, meterWidth, meterHeight);
        meter.reversed = row.reversed;
        meter.level = row.level;
        const auto image = snapshot (meter);

        for (int i = 0; i < 10; ++i)
        {
            SCOPED_TRACE ("segment " + juce::String (i));
            const auto pixel = image.getPixelAt (meterWidth / 2, segmentCentreY (i, row.reversed));

            if (i < row.fullSegments)
                EXPECT_EQ (pixel, defaultSegmentColour (i));
            else if (i == (int) row.partialSegment && row.partialAlpha > 0.0f)
                EXPECT_TRUE (coloursNear (pixel, background.overlaidWith (defaultSegmentColour (i).withAlpha (row.partialAlpha))));
            else
                EXPECT_EQ (pixel, background);
        }

        // Column 0 is the outline, expected as a grey lighter than the black background.
        EXPECT_EQ (image.getPixelAt (0, 50), juce::Colour (0xFF484848)) << "lighter outline";
    }
}

TEST (VynVuMeter2, PeakHoldsForHoldTimePaintsThenFollowsTheLevel)
{
    VynVuMeter2 meter;
    meter.setBounds (0, 0, meterWidth, meterHeight);
    meter.holdPeak = true;
    const auto yellow = VynVuMeter2::yellowSegmentColour();
    const auto green = VynVuMeter2::greenSegmentColour();

    // 0.8 puts the top of the level at segment 8, a yellow one.
    meter.level = 0.8f;
    EXPECT_EQ (snapshot (meter).getPixelAt (10, segmentCentreY (8, false)), yellow);

    // After the level drops to 0.2, the held peak at segment 8 stays yellow for each of the 25
    // paints.
    meter.level = 0.2f;
    for (int paint = 0; paint < meter.holdTime; ++paint)
        EXPECT_EQ (snapshot (meter).getPixelAt (10, segmentCentreY (8, false)), yellow) << "paint " << paint;

    // On paint 26 the hold is over. Segment 8 is background again and the peak has moved to
    // segment 2 (0.2 × 10), drawn in that segment's green.
    const auto image = snapshot (meter);
    EXPECT_EQ (image.getPixelAt (10, segmentCentreY (8, false)), meter.backgroundColour);
    EXPECT_EQ (image.getPixelAt (10, segmentCentreY (2, false)), green);
}

TEST (VynVuMeter2, TransparentBackgroundShowsOnlyLitSegments)
{
    VynVuMeter2 meter;
    meter.setBounds (0, 0, meterWidth, meterHeight);
    // With a transparent background, both the unlit segments and the outline column stay
    // transparent.
    meter.backgroundColour = juce::Colour (0x00000000);
    meter.level = 0.1f;
    const auto image = snapshot (meter);

    EXPECT_EQ (image.getPixelAt (10, segmentCentreY (0, false)), VynVuMeter2::greenSegmentColour());
    EXPECT_TRUE (image.getPixelAt (10, segmentCentreY (5, false)).isTransparent());
    EXPECT_TRUE (image.getPixelAt (0, 50).isTransparent());
}

TEST (NeedleVuMeter, ValueSelectsNeedleFrameOverTheBackground)
{
    struct Row { float value; int expectedFrame; }; // -1: no needle shows
    // The rows agree with value × 9, truncated towards zero: 0.5 gives 4.5, so frame 4; −0.05
    // gives −0.45, so frame 0; −0.2 gives −1.8, so −1 and no needle; 1.5 gives 13, past frame 9,
    // so no needle either.
    const Row rows[] = { { 0.0f, 0 }, { 0.5f, 4 }, { 1.0f, 9 }, { 1.5f, -1 }, { -0.05f, 0 }, { -0.2f, -1 }, { -1.0f, -1 } };
    const auto backgroundColour = juce::Colour (0xFF102030);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.value);
        // Ten frames of 100 × 50 are drawn over a solid 120 × 60 background.
        NeedleVuMeter meter (makeSolid (120, 60, backgroundColour), makeFilmStrip (100, 50, 10), 10);
        meter.setBounds (0, 0, 120, 60);
        EXPECT_EQ (meter.frameWidth, 100);
        EXPECT_EQ (meter.frameHeight, 50);
        meter.setValue (row.value);

        const auto image = snapshot (meter);
        EXPECT_EQ (image.getPixelAt (50, 25), row.expectedFrame < 0 ? backgroundColour : frameColour (row.expectedFrame));
        // x 110 is beyond the 100-pixel frame, so the background must show there; the needle is
        // not stretched to the component's width.
        EXPECT_EQ (image.getPixelAt (110, 25), backgroundColour) << "needle drawn at its own size";
    }
}
