/*
 * Tests three image-based buttons by painting them and sampling pixels. ImgToggleButton picks a
 * frame from a film strip according to its press, latch and reverse settings, and the frame shown
 * is read back from the colour at the centre. SingleFrameImgButton draws one image stretched at a
 * set opacity and reports only still clicks. VynRockerSwitch draws in its leftmost 80 pixels
 * whatever its width, and lights one half of that strip according to its toggle state.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/ImgToggleButton.h"
#include "widgets/SingleFrameImgButton.h"
#include "widgets/VynRockerSwitch.h"

using namespace testsupport;

namespace
{
constexpr int frameW = 20;
constexpr int frameH = 10;

// The frame a painted button shows, found by the colour at its centre.
int shownFrame (juce::Component& button)
{
    const auto pixel = paintToImage (button).getPixelAt (button.getWidth() / 2, button.getHeight() / 2);
    // Only six frame colours are tried, so a frame past index 5 or an unpainted centre gives -1
    // and fails any case that expects a frame.
    for (int k = 0; k < 6; ++k)
        if (pixel == frameColour (k))
            return k;
    return -1;
}

struct Reports
{
    explicit Reports (ImgToggleButton& button)
    {
        // Each onClick appends the toggle state seen at that moment, so a momentary button that
        // reads false after release reports 0.0.
        button.onClick = [this, &button] { values.push_back (button.getToggleState() ? 1.0 : 0.0); };
    }
    std::vector<double> values;
};
} // namespace

TEST (ImgToggleButton, FrameSequencesOfPressAndRelease)
{
    enum Step { press, release, repaintOnly };
    struct Case
    {
        const char* name;
        int stripFrames, frameCount;
        bool latching, reversed;
        std::vector<std::pair<Step, int>> steps; // step, frame shown afterwards
        std::vector<double> reports;
    };
    // For a latch, frame 0 is off, the last frame is on and frame 1 is the pressed look from
    // either state; with two frames, pressing from off shows nothing new. Reversed swaps the off
    // and on ends, e.g. a latch of 3 rests on frame 2.
    const Case cases[] = {
        { "latch 3", 3, 3, true, false,
          { { repaintOnly, 0 }, { press, 1 }, { release, 2 }, { press, 1 }, { release, 0 } }, { 1.0, 0.0 } },
        { "latch 2: press shows nothing new", 2, 2, true, false,
          { { press, 0 }, { release, 1 }, { press, 1 }, { release, 0 } }, { 1.0, 0.0 } },
        { "latch 4 never shows frame 2", 4, 4, true, false, { { press, 1 }, { release, 3 } }, { 1.0 } },
        { "momentary cuts any strip in two", 2, 5, false, false,
          { { repaintOnly, 0 }, { press, 1 }, { release, 0 }, { press, 1 }, { release, 0 } }, { 0.0, 0.0 } },
        { "momentary reversed", 2, 2, false, true,
          { { repaintOnly, 1 }, { repaintOnly, 1 }, { press, 0 }, { repaintOnly, 0 }, { release, 1 }, { repaintOnly, 1 } },
          { 0.0 } },
        { "latch reversed", 3, 3, true, true, { { repaintOnly, 2 }, { press, 1 }, { release, 0 } }, { 1.0 } },
        { "frame count 0 is one frame", 1, 0, true, false, { { press, 0 }, { release, 0 }, { press, 0 }, { release, 0 } }, { 1.0, 0.0 } },
        { "negative frame count is one frame", 1, -3, true, false, { { press, 0 }, { release, 0 } }, { 1.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ImgToggleButton button (makeFilmStrip (frameW, frameH, c.stripFrames), c.frameCount, c.latching, c.reversed);
        // The natural height is one frame of the strip as the button splits it, e.g. latch 3: 10 *
        // 3 / 3 = 10; for a one-frame strip whose frame count is 0 or negative, 10 * 1 / 1 = 10.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, frameW, frameH * c.stripFrames / button.numFrames));
        button.setSize (frameW * 2, frameH * 3); // stretched to other bounds
        Reports reports (button);

        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE (i);
            const auto [step, frame] = c.steps[i];
            // Every release lands outside the button, yet the cases expect one report for each
            // press and release pair.
            if (step == press)
                button.mouseDown (mouseAt (button, { 1.0f, 1.0f }, leftButton, false, { 1.0f, 1.0f }));
            else if (step == release)
                button.mouseUp (mouseAt (button, { 500.0f, 500.0f }, leftButton, false, { 500.0f, 500.0f })); // released far outside
            EXPECT_EQ (shownFrame (button), frame);
        }
        EXPECT_EQ (reports.values, c.reports);
    }
}

TEST (ImgToggleButton, PopupClickChangesNothing)
{
    // A right click and a ctrl+left click are both treated as popup clicks: no toggle, no pressed
    // state, no frame change and no onClick.
    for (const auto mods : { rightButton, ctrlLeftButton })
    {
        ImgToggleButton button (makeFilmStrip (frameW, frameH, 3), 3, true, false);
        Reports reports (button);
        int popups = 0;
        button.onPopupClick = [&] { ++popups; };

        click (button, { 1, 1 }, mods);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_FALSE (button.isPressed);
        EXPECT_EQ (shownFrame (button), 0);
        EXPECT_TRUE (reports.values.empty());
        EXPECT_EQ (popups, 1);
    }
}

TEST (ImgToggleButton, NullImageStillReacts)
{
    // A default-constructed image gives the button nothing to draw; it must still toggle, and
    // painting it must not fail.
    ImgToggleButton button ({}, 3, true, false);
    button.setSize (10, 10);
    click (button);
    EXPECT_TRUE (button.getToggleState());
    paintToImage (button);
}

TEST (ImgToggleButton, OwnerDeletingTheButtonFromItsCallbackIsSafe)
{
    auto button = std::make_unique<ImgToggleButton> (makeFilmStrip (frameW, frameH, 2), 2, false, false);
    // The callback destroys the button while it is handling the click, so the test passes only if
    // nothing touches the button after onClick returns.
    button->onClick = [&] { button.reset(); };
    click (*button);
    EXPECT_EQ (button, nullptr);
}

TEST (SingleFrameImgButton, DrawsStretchedAtItsOpacity)
{
    // The one-frame strip is checked as opaque red, so an opacity of 0.5 should give an alpha near
    // 0x80 at both corners of the 40 x 20 stretched image.
    SingleFrameImgButton button (makeFilmStrip (4, 4, 1), 0.5f);
    button.setSize (40, 20);
    const auto image = paintToImage (button);
    for (const auto corner : { juce::Point<int> (0, 0), juce::Point<int> (39, 19) })
    {
        const auto pixel = image.getPixelAt (corner.x, corner.y);
        EXPECT_NEAR (pixel.getAlpha(), 0x80, 2);
        EXPECT_NEAR (pixel.getRed(), 0xFF, 2);
        EXPECT_EQ (pixel.getGreen(), 0);
    }
}

TEST (SingleFrameImgButton, ReportsOnlyClicks)
{
    SingleFrameImgButton button ({}, 1.0f);
    button.setSize (10, 10);
    int clicks = 0;

    click (button); // no callback yet
    button.onClick = [&] { ++clicks; };
    // A release after a drag and a press that moves 4 pixels are both ignored, while a press held
    // still for a second counts as a click.
    click (button, {}, leftButton, 1, true); // released after a drag
    press (button, 1000, { 4, 0 });         // held and moved
    EXPECT_EQ (clicks, 0);
    click (button);
    EXPECT_EQ (clicks, 1);
    press (button, 1000); // held still: a click, however long
    EXPECT_EQ (clicks, 2);
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (VynRockerSwitch, LightsTheHalfOfItsStateInTheLeftmost80Pixels)
{
    VynRockerSwitch rocker ("Power");
    rocker.setBounds (0, 0, 200, 20);
    std::vector<bool> reported;
    rocker.onClick = [&] { reported.push_back (rocker.getToggleState()); };

    const auto lit = juce::Colour (0xFFA0A0A0);
    auto image = paintToImage (rocker);
    EXPECT_EQ (image.getPixelAt (20, 1), lit);   // off: left half lit
    EXPECT_NE (image.getPixelAt (60, 1), lit);
    EXPECT_EQ (image.getPixelAt (150, 10).getAlpha(), 0); // nothing beyond 80 pixels

    // A click at x 190 falls outside the drawn 80 pixels but inside the bounds, and it still
    // toggles the switch.
    click (rocker, { 190, 10 });
    image = paintToImage (rocker);
    EXPECT_EQ (image.getPixelAt (60, 1), lit);
    EXPECT_NE (image.getPixelAt (20, 1), lit);

    // A right click leaves the state on and adds no report.
    click (rocker, { 10, 10 }, rightButton);
    EXPECT_TRUE (rocker.getToggleState());
    EXPECT_EQ (reported, std::vector<bool> ({ true }));

    rocker.setEnabled (false);
    // Disabled, the lit half is drawn at about half alpha.
    EXPECT_NEAR (paintToImage (rocker).getPixelAt (60, 1).getAlpha(), 0x80, 1);
}
