/*
 * Checks three image-strip controls by painting them into snapshots and comparing pixels with
 * frameColour, the colour a frame of a generated strip is expected to show. ImgRotaryKnob maps its
 * slider value to one frame, draws it at natural size in the top-left corner and fades when
 * disabled. ImgVerticalSlider moves a thumb image over the height the thumb leaves free.
 * ImgAnimation clamps a value to a frame index. SliderCounter records each value a slider reports,
 * so tests can see whether and when notifications arrive.
 */
#include "tests/support/GuiTestSupport.h"
#include "widgets/ImgAnimation.h"
#include "widgets/ImgRotaryKnob.h"
#include "widgets/ImgVerticalSlider.h"

using namespace testsupport;

namespace
{
struct SliderCounter : juce::Slider::Listener
{
    // Values are appended in order, so getLast is the final value reported by a drag.
    void sliderValueChanged (juce::Slider* s) override { values.add (s->getValue()); }
    juce::Array<double> values;
};
} // namespace

TEST (ImgRotaryKnob, ValueSelectsFrameDrawnUnscaledAtTopLeft)
{
    struct Row { double minimum, maximum; int frames; double value; int expectedFrame; };
    // The rows agree with truncating the value's proportion of the range times (frames - 1). For
    // example, 0.5 over 10 frames gives 4.5, so frame 4, and 126.9 of 127 gives 126, not 127.
    const Row rows[] = {
        { 0.0, 127.0, 128, 64.0, 64 },
        { 0.0, 127.0, 128, 127.0, 127 },
        { 0.0, 127.0, 128, 126.9, 126 },
        { 0.0, 127.0, 128, 0.0, 0 },
        { 0.0, 1.0, 10, 0.5, 4 },
        { -1.0, 1.0, 3, 0.99, 1 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.value) + " of " + juce::String (row.maximum));
        ImgRotaryKnob knob (makeFilmStrip (20, 10, row.frames), row.frames);
        knob.setBounds (0, 0, 40, 30);
        knob.setRange (row.minimum, row.maximum, 0.0);
        knob.setValue (row.value, juce::dontSendNotification);

        const auto image = snapshot (knob);
        // (5,5) and (19,9) lie inside the 20 by 10 frame, the second being its bottom-right pixel.
        // (25,5) and (5,15) lie outside it but within the 40 by 30 bounds.
        EXPECT_EQ (image.getPixelAt (5, 5), frameColour (row.expectedFrame));
        EXPECT_EQ (image.getPixelAt (19, 9), frameColour (row.expectedFrame));
        EXPECT_TRUE (image.getPixelAt (25, 5).isTransparent()) << "the frame is not stretched to the bounds";
        EXPECT_TRUE (image.getPixelAt (5, 15).isTransparent());
    }
}

TEST (ImgRotaryKnob, DisabledKnobOrParentDrawsAtOneFifthOpacity)
{
    juce::Component parent;
    ImgRotaryKnob knob (makeFilmStrip (10, 10, 2), 2);
    parent.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 10, 10);

    EXPECT_EQ (snapshot (knob).getPixelAt (2, 2).getAlpha(), 255);
    parent.setEnabled (false);
    // One fifth of 255 is 51, allowing 2 levels for rounding. The fading comes from the parent
    // being disabled, not the knob itself.
    EXPECT_NEAR (snapshot (knob).getPixelAt (2, 2).getAlpha(), 51, 2);
}

TEST (ImgRotaryKnob, DragOfSensitivityPixelsRightOrUpCoversTheRange)
{
    // 128 pixels right, 128 up, or 64 of each: the rightward and upward distances add, and 128 of
    // them take the value from 0 to 1.
    for (auto end : { juce::Point<float> (128.0f, 0.0f), juce::Point<float> (0.0f, -128.0f),
                      juce::Point<float> (64.0f, -64.0f) })
    {
        ImgRotaryKnob knob (makeFilmStrip (10, 10, 2), 2);
        knob.setBounds (0, 0, 40, 40);
        SliderCounter counter;
        knob.addListener (&counter);

        knob.mouseDown (mouseAt (knob, { 0.0f, 0.0f }));
        knob.mouseDrag (mouseAt (knob, end, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
        EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
        ASSERT_FALSE (counter.values.isEmpty());
        EXPECT_DOUBLE_EQ (counter.values.getLast(), 1.0);
        knob.removeListener (&counter);
    }
}

TEST (ImgVerticalSlider, ThumbTopFollowsValueOverItsTravel)
{
    struct Row { double maximum; double value; int expectedTop; };
    const Row rows[] = {
        { 1.0, 0.0, 160 }, { 1.0, 0.5, 80 }, { 1.0, 1.0, 0 },
        { 127.0, 127.0, 0 }, { 127.0, 0.0, 160 }, { 127.0, 63.5, 80 },
    };
    const auto thumbColour = juce::Colour (0xFF3060C0);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.value) + " of " + juce::String (row.maximum));
        ImgVerticalSlider slider;
        slider.setBounds (0, 0, 30, 200);
        slider.setThumbImage (makeSolid (30, 40, thumbColour));
        // A 40-high thumb in a 200-high slider leaves 160 pixels of travel, and the same number
        // becomes the drag sensitivity.
        EXPECT_EQ (slider.travel, 160);
        EXPECT_EQ (slider.getMouseDragSensitivity(), 160);
        slider.setRange (0.0, row.maximum, 0.0);
        slider.setValue (row.value, juce::dontSendNotification);

        const auto image = snapshot (slider);
        // The top is travel times (1 - proportion), so 63.5 of 127 is half and gives 80. The
        // thumb's first and fortieth rows are coloured, and the rows just outside are transparent
        // where they exist.
        EXPECT_EQ (image.getPixelAt (15, row.expectedTop), thumbColour);
        EXPECT_EQ (image.getPixelAt (15, row.expectedTop + 39), thumbColour);
        if (row.expectedTop > 0)
        {
            EXPECT_TRUE (image.getPixelAt (15, row.expectedTop - 1).isTransparent());
        }
        if (row.expectedTop + 40 < 200)
        {
            EXPECT_TRUE (image.getPixelAt (15, row.expectedTop + 40).isTransparent());
        }
    }
}

TEST (ImgVerticalSlider, DoubleClickReturnsToDefaultAndReportsOnlyLater)
{
    ImgVerticalSlider slider;
    slider.setBounds (0, 0, 30, 200);
    slider.setValue (0.9, juce::dontSendNotification);
    slider.setDoubleClickReturnValue (true, 0.25);
    SliderCounter counter;
    slider.addListener (&counter);

    slider.mouseDoubleClick (mouseAt (slider, { 5.0f, 5.0f }));
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.25);
    // The value changes at once, but the listener hears of it only after posted messages are
    // handled, and then exactly once.
    EXPECT_TRUE (counter.values.isEmpty()) << "reported before the double-click handler returned";

    pumpPostedMessages();
    ASSERT_EQ (counter.values.size(), 1);
    EXPECT_DOUBLE_EQ (counter.values[0], 0.25);
    slider.removeListener (&counter);
}

TEST (ImgVerticalSlider, MouseEnterBringsItInFront)
{
    juce::Component parent;
    ImgVerticalSlider slider;
    juce::Component sibling;
    parent.addAndMakeVisible (slider);
    parent.addAndMakeVisible (sibling);

    slider.mouseEnter (mouseAt (slider, { 1.0f, 1.0f }));
    // Added first, the slider starts at index 0 behind the sibling; entering moves it to the last
    // index, which is the front.
    EXPECT_EQ (parent.getIndexOfChildComponent (&slider), 1);
}

TEST (ImgAnimation, ValueSelectsFrameWithinTheStrip)
{
    struct Row { int frames; float value; int expectedFrame; };
    // Values beyond 0 to 1 clamp to the end frames, a one-frame strip always shows frame 0, and
    // 0.5 over 10 frames gives frame 4.
    const Row rows[] = {
        { 10, 0.5f, 4 }, { 10, 1.0f, 9 }, { 10, 1.5f, 9 }, { 10, -0.2f, 0 }, { 10, 0.0f, 0 }, { 1, 0.7f, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.value) + " on " + juce::String (row.frames));
        ImgAnimation animation (makeFilmStrip (12, 8, row.frames), row.frames);
        animation.setBounds (0, 0, 20, 20);
        animation.setValue (row.value);
        EXPECT_EQ (animation.currentFrame, row.expectedFrame);
        EXPECT_EQ (snapshot (animation).getPixelAt (6, 4), frameColour (row.expectedFrame));
    }
}

TEST (ImgAnimation, WithoutPictureFillsBlack)
{
    ImgAnimation animation (juce::Image(), 4);
    animation.setBounds (0, 0, 10, 10);
    // With a null image the bounds are filled black; (9,9) is the far corner.
    EXPECT_EQ (snapshot (animation).getPixelAt (9, 9), juce::Colours::black);
}
