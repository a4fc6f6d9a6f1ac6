/*
 * Tests VynPadXY, a pad image with a knob image that moves inside a margin. The fixture records
 * every onValueChange report and the order of "value" and "downUp" events. The tests check that
 * setValues places the knob without reporting, that a press clamps the knob to its travel and
 * reports both axes, and that any mouse button drags. They also check that a release both reports
 * and signals the end of the gesture.
 */
#include "tests/support/GuiTestSupport.h"
#include "widgets/VynPadXY.h"

using namespace testsupport;

namespace
{
struct PadFixture
{
    // The same margin is passed for both axes.
    PadFixture (int size, int knobSize, int margin)
        : pad (makeSolid (size, size, juce::Colour (0xFF202020)), makeSolid (knobSize, knobSize, juce::Colour (0xFFE0A000)),
               margin, margin)
    {
        pad.setBounds (0, 0, size, size);
        pad.onValueChange = [this] (float x, float y) { reports.add ({ x, y }); events.add ("value"); };
        pad.onMouseDownUp = [this] (const juce::MouseEvent&) { events.add ("downUp"); };
    }

    VynPadXY pad;
    juce::Array<juce::Point<float>> reports;
    juce::StringArray events;
};
} // namespace

TEST (VynPadXY, CentredBySetValuesWithoutReport)
{
    PadFixture f (200, 40, 10);
    f.pad.setValues (0.5f, 0.5f);
    // For size 200, knob 40 and margin 10, the knob's top-left travels from 10 to 160, a span of
    // 150. A value of 0.5 therefore places it at 10 + 75 = 85 on each axis.
    EXPECT_EQ (f.pad.knobX, 85);
    EXPECT_EQ (f.pad.knobY, 85);
    EXPECT_TRUE (f.reports.isEmpty());

    const auto image = snapshot (f.pad);
    EXPECT_EQ (image.getPixelAt (85, 85), juce::Colour (0xFFE0A000));
    // (84, 84) is one pixel outside the knob whose corner is at 85, so the pad colour shows there.
    EXPECT_EQ (image.getPixelAt (84, 84), juce::Colour (0xFF202020));
}

TEST (VynPadXY, KnobFollowsMouseWithinTravelAndReportsBothAxes)
{
    struct Row { int size, knob, margin; juce::Point<float> mouse; int knobX, knobY; float valueX, valueY; };
    // A press at 100 puts the knob's corner at 100 − 20 = 80 and reports (80 − 10) / 150. Presses
    // past the edges clamp to 10 or 160, reporting 0 or 1. With margin 0, a y of 50 gives a corner
    // at 40 and a report of 40 / 90.
    const Row rows[] = {
        { 200, 40, 10, { 100.0f, 100.0f }, 80, 80, 70.0f / 150.0f, 70.0f / 150.0f },
        { 200, 40, 10, { 5.0f, 300.0f }, 10, 160, 0.0f, 1.0f },
        { 200, 40, 10, { 500.0f, -50.0f }, 160, 10, 1.0f, 0.0f },
        { 100, 20, 0, { 200.0f, 50.0f }, 90, 40, 1.0f, 40.0f / 90.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.mouse.toString());
        PadFixture f (row.size, row.knob, row.margin);
        f.pad.mouseDown (mouseAt (f.pad, row.mouse));
        EXPECT_EQ (f.pad.knobX, row.knobX);
        EXPECT_EQ (f.pad.knobY, row.knobY);
        ASSERT_EQ (f.reports.size(), 1);
        EXPECT_FLOAT_EQ (f.reports[0].x, row.valueX);
        EXPECT_FLOAT_EQ (f.reports[0].y, row.valueY);
        // A press reports the value before signalling downUp.
        EXPECT_EQ (f.events.joinIntoString (","), "value,downUp");
    }
}

TEST (VynPadXY, EveryButtonDragsAndReleaseReports)
{
    PadFixture f (200, 40, 10);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    f.pad.mouseDown (mouseAt (f.pad, { 100.0f, 100.0f }, right));
    f.pad.mouseDrag (mouseAt (f.pad, { 5.0f, 300.0f }, right, true));
    EXPECT_EQ (f.pad.knobX, 10);
    EXPECT_EQ (f.pad.knobY, 160);
    f.pad.mouseUp (mouseAt (f.pad, { 5.0f, 300.0f }, right, true));
    // The press gives "value,downUp", the drag one "value", and the release another "value"
    // followed by "downUp".
    EXPECT_EQ (f.events.joinIntoString (","), "value,downUp,value,value,downUp");
}
