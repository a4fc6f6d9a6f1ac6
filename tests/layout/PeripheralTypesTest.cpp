// The picture-drawn and peripheral controls, loaded from small layout documents.
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "layout/LayoutValues.h"
#include "tests/support/GuiTestSupport.h"
#include "tests/support/LayoutTestSupport.h"

using namespace testsupport;

namespace
{
// Wraps raw attribute text and optional type-element content in a Parameter element.
juce::String parameter (const juce::String& attributes, const juce::String& content = {})
{
    return "<Parameter " + attributes + ">" + content + "</Parameter>";
}

// Defines the named string as an embedded picture's name, and skips the test when the program
// embeds none.
#define REQUIRE_EMBEDDED_PICTURE(name)                                        \
    const auto name = anyEmbeddedPicture();                                   \
    if (name.isEmpty())                                                       \
        GTEST_SKIP() << "the program embeds no picture to use as a film strip";

// The tab page named Main, where each parameter in these documents is placed.
juce::Component& mainPage (PluginUI& host)
{
    return *host.tabs->getTabContentComponentByTabName ("Main");
}
} // namespace

// For each picture-drawn type, a missing required picture (or, in the last row, no ImgKnob element
// at all) must build no control of any of these kinds. The vuMeter that follows must still be the
// only control on the page.
TEST (PeripheralTypes, RequiredPictureMissingLeavesNoTrace)
{
    const juce::String missing = "no-such-picture.png";
    const std::pair<const char*, juce::String> rows[] = {
        { "ImgKnob", "<ImgKnob KnobImage=\"" + missing + "\" Frames=\"2\"/>" },
        { "ImgSlider", "<ImgSlider SliderImage=\"" + missing + "\"/>" },
        { "ImgAnimation", "<ImgAnimation AnimationImage=\"" + missing + "\" Frames=\"2\"/>" },
        { "ImgSlideSelector", "<ImgSlideSelector SlideImage=\"" + missing + "\" Frames=\"2\"/>" },
        { "NeedleVuMeter", "<NeedleVuMeter NeedleImage=\"" + missing + "\" BackgroundImage=\"" + missing + "\" Frames=\"2\"/>" },
        { "PadXY", "<PadXY KnobImage=\"" + missing + "\"/>" },
        { "ImgKnob", "" },
    };

    for (const auto& [type, typeElement] : rows)
    {
        SCOPED_TRACE (type);
        LoadedLayout layout (layoutWithParameters (
            parameter ("ID=\"gone\" Type=\"" + juce::String (type) + "\" Width=\"40\" Height=\"40\"", typeElement)
            + parameter ("ID=\"next\" Type=\"vuMeter\"", "<vuMeter/>")));
        auto& host = layout.host;

        EXPECT_TRUE (host.imgKnobs.isEmpty() && host.imgSliders.isEmpty() && host.imgAnimations.isEmpty()
                     && host.slideSelectors.isEmpty() && host.needleVuMeters.isEmpty() && host.padsXY.isEmpty());
        ASSERT_EQ (host.vuMeters.size(), 1);
        const auto controls = controlsOnPage (host, mainPage (host));
        ASSERT_EQ (controls.size(), 1);
        EXPECT_EQ (controls[0], host.vuMeters[0]);
    }
}

// The knob takes its ID, its Label as name, its bounds and its Default. Its frame height is the
// picture height over 2 frames. Its drag sensitivity is 128 at 40 by 30 and 300 at 300 by 60.
// Disabled="yes" counts as true because only the leading y is read.
TEST (PeripheralTypes, ImageKnobFromTheLayout)
{
    REQUIRE_EMBEDDED_PICTURE (picture)
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"knb\" Label=\"Cutoff\" Type=\"ImgKnob\" PosX=\"10\" PosY=\"20\" Width=\"40\" Height=\"30\" "
                   "Min=\"0\" Max=\"10\" Step=\"1\" Default=\"3\"",
                   "<ImgKnob KnobImage=\"" + picture + "\" Frames=\"2\"/>")
        + parameter ("ID=\"wide\" Type=\"ImgKnob\" Width=\"300\" Height=\"60\" Max=\"1\"",
                     "<ImgKnob KnobImage=\"" + picture + "\" Disabled=\"yes\"/>")));
    auto& host = layout.host;
    ValueRecorder recorder (host);
    ASSERT_EQ (host.imgKnobs.size(), 2);

    auto& knob = *host.imgKnobs[0];
    EXPECT_EQ (knob.getParentComponent(), &mainPage (host));
    EXPECT_EQ (knob.getComponentID(), "knb");
    EXPECT_EQ (knob.getName(), "Cutoff");
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (10, 20, 40, 30));
    EXPECT_EQ (knob.numFrames, 2);
    EXPECT_EQ (knob.frameHeight, LayoutValues::loadImage (picture).getHeight() / 2);
    EXPECT_EQ (knob.getValue(), 3.0);
    EXPECT_EQ (knob.getInterval(), 1.0);
    EXPECT_EQ (knob.getMouseDragSensitivity(), 128);
    EXPECT_EQ (knob.getDoubleClickReturnValue(), 3.0);
    EXPECT_TRUE (knob.isEnabled());

    auto& wide = *host.imgKnobs[1];
    EXPECT_EQ (wide.numFrames, 1) << "no Frames is one frame";
    EXPECT_EQ (wide.getMouseDragSensitivity(), 300);
    EXPECT_FALSE (wide.isEnabled());

    // Building and Update set values without reporting them. Update 4.2 snaps to 4 on a step of 1.
    // Only the setValue made like a user's change is reported, tagged with the product code of the
    // generated document.
    EXPECT_TRUE (recorder.calls.empty()) << "building reports nothing";
    knob.setValue (7.0, juce::sendNotificationSync);
    host.Update ("knb", 4.2);
    EXPECT_EQ (knob.getValue(), 4.0);
    host.Update ("wide", 0.25);
    EXPECT_EQ (wide.getValue(), 0.25) << "a disabled knob is still set";
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].productCode, "Qzed");
    EXPECT_EQ (recorder.calls[0].controlID, "knb");
    EXPECT_EQ (recorder.calls[0].value, 7.0);
}

// The rows show the drag sensitivity capped at 128 (30 by 200), following the size below that (20
// by 60 gives 60) and never dropping under 1 (0 by 0). The travel is the height minus the
// picture's height.
TEST (PeripheralTypes, ImageSliderDragSensitivityIsAtMost128AndAtLeast1)
{
    REQUIRE_EMBEDDED_PICTURE (picture)
    struct Row { int width, height, sensitivity; };
    const Row rows[] = { { 30, 200, 128 }, { 20, 60, 60 }, { 0, 0, 1 } };

    for (const auto& row : rows)
    {
        LoadedLayout layout (layoutWithParameters (
            parameter ("ID=\"sl\" Type=\"ImgSlider\" Width=\"" + juce::String (row.width) + "\" Height=\""
                       + juce::String (row.height) + "\" Min=\"0\" Max=\"127\" Default=\"64\"",
                       "<ImgSlider SliderImage=\"" + picture + "\"/>")));
        auto& host = layout.host;
        ValueRecorder recorder (host);
        ASSERT_EQ (host.imgSliders.size(), 1);
        auto& slider = *host.imgSliders[0];

        EXPECT_EQ (slider.getMouseDragSensitivity(), row.sensitivity) << row.width << "x" << row.height;
        EXPECT_EQ (slider.travel, row.height - LayoutValues::loadImage (picture).getHeight());
        EXPECT_EQ (slider.getValue(), 64.0);
        EXPECT_TRUE (slider.isEnabled());

        host.Update ("sl", 100.0);
        EXPECT_EQ (slider.getValue(), 100.0);
        slider.setValue (10.0, juce::sendNotificationSync);
        ASSERT_EQ (recorder.calls.size(), 1u);
        EXPECT_EQ (recorder.calls[0].value, 10.0);
    }
}

// The animation frame is the value times frames minus one, truncated and held within range: 0.5 ×
// 9 gives 4, and 1.5 stays at 9. The needle is not held: 1.5 gives 13 and -0.2 gives -1. A needle
// frame past 9 is accepted in any case. Frames of -4 become 1.
TEST (PeripheralTypes, AnimationAndNeedleMeterFollowUpdate)
{
    REQUIRE_EMBEDDED_PICTURE (picture)
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"anim\" Type=\"ImgAnimation\" Width=\"40\" Height=\"40\"",
                   "<ImgAnimation AnimationImage=\"" + picture + "\" Frames=\"10\"/>")
        + parameter ("ID=\"needle\" Type=\"NeedleVuMeter\" Width=\"40\" Height=\"40\"",
                     "<NeedleVuMeter NeedleImage=\"" + picture + "\" BackgroundImage=\"nothing.png\" Frames=\"10\"/>")
        + parameter ("ID=\"single\" Type=\"ImgAnimation\"", "<ImgAnimation AnimationImage=\"" + picture + "\" Frames=\"-4\"/>")));
    auto& host = layout.host;
    ASSERT_EQ (host.imgAnimations.size(), 2);
    ASSERT_EQ (host.needleVuMeters.size(), 1);
    auto& animation = *host.imgAnimations[0];
    auto& needle = *host.needleVuMeters[0];
    EXPECT_EQ (animation.currentFrame, 0);
    EXPECT_FALSE (needle.backgroundImage.isValid());
    EXPECT_EQ (host.imgAnimations[1]->numFrames, 1);

    struct Row { double value; int animationFrame, needleFrame; };
    const Row rows[] = { { 0.5, 4, 4 }, { 1.0, 9, 9 }, { 1.5, 9, 13 }, { -0.2, 0, -1 } };
    for (const auto& row : rows)
    {
        host.Update ("anim", row.value);
        host.Update ("needle", row.value);
        EXPECT_EQ (animation.currentFrame, row.animationFrame) << row.value;
        EXPECT_EQ (needle.currentFrame == row.needleFrame || (row.needleFrame > 9 && needle.currentFrame > 9), true)
            << row.value << " gave " << needle.currentFrame;
    }
}

// Update picks the slide at the value times (slides − 1), truncated: 1.0 × 3 gives 3 and 0.5 gives
// 1. This is done without reporting anything. ArrowColor is read only when ShowArrows is set, and
// Mouse false stops the selector and its children from taking clicks.
TEST (PeripheralTypes, SlideSelectorReportsUserChangesAndIsSetSilently)
{
    REQUIRE_EMBEDDED_PICTURE (picture)
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"sel\" Label=\"Pick\" Type=\"ImgSlideSelector\" PosX=\"5\" Width=\"10\" Height=\"10\"",
                   "<ImgSlideSelector SlideImage=\"" + picture + "\" Frames=\"4\" ShowArrows=\"true\" ArrowColor=\"FF00FF00\"/>")
        + parameter ("ID=\"fixed\" Type=\"ImgSlideSelector\" Width=\"10\" Height=\"10\"",
                     "<ImgSlideSelector SlideImage=\"" + picture + "\" Frames=\"4\" Mouse=\"false\" ArrowColor=\"FF00FF00\"/>")));
    auto& host = layout.host;
    ValueRecorder recorder (host);
    ASSERT_EQ (host.slideSelectors.size(), 2);
    auto& selector = *host.slideSelectors[0];
    auto& fixed = *host.slideSelectors[1];

    EXPECT_EQ (selector.getBounds(), juce::Rectangle<int> (5, 0, 10, 10)) << "layout bounds replace the one-slide size";
    EXPECT_EQ (selector.getName(), "Pick");
    EXPECT_TRUE (selector.showArrows);
    EXPECT_EQ (selector.arrowColour, juce::Colour (0xFF00FF00));
    EXPECT_FALSE (fixed.showArrows);
    EXPECT_EQ (fixed.arrowColour, juce::Colour (0xFFFFFFFF)) << "ArrowColor is read only with ShowArrows";
    bool intercepts = true, childrenIntercept = true;
    fixed.getInterceptsMouseClicks (intercepts, childrenIntercept);
    EXPECT_FALSE (intercepts);
    EXPECT_FALSE (childrenIntercept);

    struct Row { double value; int index; };
    const Row rows[] = { { 1.0, 3 }, { 0.5, 1 }, { 0.0, 0 } };
    for (const auto& row : rows)
    {
        host.Update ("sel", row.value);
        EXPECT_EQ (selector.currentIndex, row.index) << row.value;
    }
    EXPECT_TRUE (recorder.calls.empty());

    // With 10-pixel slides, a scroll by the user to x 20 lands on slide 2 of 0 to 3, reported as
    // 2/3.
    selector.userScrolled = true;
    selector.setViewPosition (20, 0); // two slides of the selector's own width
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].controlID, "sel");
    EXPECT_DOUBLE_EQ (recorder.calls[0].value, 2.0 / 3.0);
}

// The pad is made four knob widths plus 100 wide, so the knob has room to travel inside the
// margins. It starts centred at 0.5 and ignores Update on its own ID.
TEST (PeripheralTypes, PadReportsBothAxesUnderTheirOwnIDs)
{
    REQUIRE_EMBEDDED_PICTURE (picture)
    const auto knob = LayoutValues::loadImage (picture);
    const auto size = knob.getWidth() * 4 + 100;
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"pad\" Type=\"PadXY\" Width=\"" + juce::String (size) + "\" Height=\"" + juce::String (size) + "\"",
                   "<PadXY KnobImage=\"" + picture + "\" MarginX=\"10\" MarginY=\"10\" ParameterID_X=\"cut\" ParameterID_Y=\"res\"/>")));
    auto& host = layout.host;
    ValueRecorder recorder (host);
    ASSERT_EQ (host.padsXY.size(), 1);
    auto& pad = *host.padsXY[0];
    EXPECT_FALSE (pad.backgroundImage.isValid());
    EXPECT_FLOAT_EQ (pad.valueX, 0.5f);
    EXPECT_TRUE (recorder.calls.empty());

    host.Update ("pad", 0.0);
    EXPECT_FLOAT_EQ (pad.valueX, 0.5f) << "Update does not set pads";

    // A press at the bottom-left corner reports X as 0 and Y as 1, each under the ParameterID_X or
    // ParameterID_Y it names, not under the pad's ID.
    const juce::Point<float> corner { 0.0f, (float) size };
    pad.mouseDown (mouseAt (pad, corner, leftButton, false, corner));
    ASSERT_EQ (recorder.calls.size(), 2u);
    EXPECT_EQ (recorder.calls[0].controlID, "cut");
    EXPECT_EQ (recorder.calls[0].value, 0.0);
    EXPECT_EQ (recorder.calls[1].controlID, "res");
    EXPECT_EQ (recorder.calls[1].value, 1.0);
}

// Green, Yellow and Red counts make one segment colour each in that order, so 3 + 2 + 1 gives 6,
// with index 2 green, 4 yellow and 5 red. HoldTime 4 gives 100 and 15 gives 250, while none or -2
// gives 25. A huge Green count is capped, and a negative one gives no segments.
TEST (PeripheralTypes, SegmentMeterAttributes)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"bare\" Type=\"vuMeter\" Width=\"20\" Height=\"100\"", "<vuMeter/>")
        + parameter ("ID=\"full\" Type=\"vuMeter\"",
                     "<vuMeter Color=\"FF101010\" Green=\"3\" Yellow=\"2\" Red=\"1\" Reversed=\"1\" HoldPeak=\"y\" "
                     "LinearScale=\"t\" HoldTime=\"4\" dbMin=\"-40\" dbMax=\"6\"/>")
        + parameter ("ID=\"huge\" Type=\"vuMeter\"", "<vuMeter Green=\"2000000000\" HoldTime=\"15\"/>")
        + parameter ("ID=\"neg\" Type=\"vuMeter\"", "<vuMeter Green=\"-3\" HoldTime=\"-2\"/>")));
    auto& host = layout.host;
    ASSERT_EQ (host.vuMeters.size(), 4);

    auto& bare = *host.vuMeters[0];
    EXPECT_TRUE (bare.segmentColours.isEmpty());
    EXPECT_EQ (bare.backgroundColour, juce::Colour (0x00000000));
    EXPECT_EQ (bare.holdTime, 25);
    EXPECT_EQ (bare.dbMin, 0.0f);
    EXPECT_FALSE (bare.holdPeak || bare.reversed || bare.linearScale);
    EXPECT_EQ (bare.getBounds(), juce::Rectangle<int> (0, 0, 20, 100));

    auto& full = *host.vuMeters[1];
    ASSERT_EQ (full.segmentColours.size(), 6);
    EXPECT_EQ (full.segmentColours[2], VynVuMeter2::greenSegmentColour());
    EXPECT_EQ (full.segmentColours[4], VynVuMeter2::yellowSegmentColour());
    EXPECT_EQ (full.segmentColours[5], VynVuMeter2::redSegmentColour());
    EXPECT_EQ (full.backgroundColour, juce::Colour (0xFF101010));
    EXPECT_TRUE (full.reversed && full.holdPeak && full.linearScale);
    EXPECT_EQ (full.holdTime, 100);
    EXPECT_EQ (full.dbMin, -40.0f);
    EXPECT_EQ (full.dbMax, 6.0f);

    EXPECT_EQ (host.vuMeters[2]->holdTime, 250);
    EXPECT_LE (host.vuMeters[2]->segmentColours.size(), 1024) << "a mistyped count is capped";
    EXPECT_EQ (host.vuMeters[3]->holdTime, 25);
    EXPECT_TRUE (host.vuMeters[3]->segmentColours.isEmpty());

    host.Update ("full", 1.0);
    EXPECT_EQ (full.level, 0.0f) << "Update does not set segment meters";
}

// Start and end are swapped when reversed, kept within 0 to 127, and the channel is kept within 1
// to 16. Without a positive VisibleNotes the key width is the width over 15 (600 gives 40, 300
// gives 20), and VisibleNotes 10 over 100 gives 10. The scroll buttons are half a key wide.
TEST (PeripheralTypes, KeyboardRangeChannelAndSizes)
{
    struct Row { const char* attributes; int width; int start, end, lowestVisible; float keyWidth; int channel; };
    const Row rows[] = {
        { "StartNote=\"36\" EndNote=\"96\" Scroll=\"true\"", 600, 36, 96, 60, 40.0f, 1 },
        { "StartNote=\"72\" EndNote=\"96\" Scroll=\"true\"", 600, 72, 96, 72, 40.0f, 1 },
        // 48 is asked for; the framework then scrolls back so that the last key ends at the edge
        { "StartNote=\"21\" EndNote=\"48\" Scroll=\"true\" VisibleNotes=\"0\"", 600, 21, 48, -1, 40.0f, 1 },
        { "StartNote=\"96\" EndNote=\"36\" Scroll=\"true\" VisibleNotes=\"-2\"", 600, 36, 96, 60, 40.0f, 1 },
        { "Channel=\"3\" VisibleNotes=\"10\"", 100, 0, 0, 0, 10.0f, 3 },
        { "StartNote=\"-5\" EndNote=\"300\" Channel=\"40\"", 300, 0, 127, 0, 20.0f, 16 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.attributes);
        LoadedLayout layout (layoutWithParameters (
            parameter ("ID=\"kb\" Label=\"Keys\" Type=\"Keyboard\" Width=\"" + juce::String (row.width) + "\" Height=\"80\"",
                       "<Keyboard " + juce::String (row.attributes) + "/>")));
        auto& host = layout.host;
        ASSERT_EQ (host.keyboards.size(), 1);
        auto& keyboard = *host.keyboards[0];

        EXPECT_EQ (keyboard.getComponentID(), "kb");
        EXPECT_EQ (keyboard.getName(), "") << "a keyboard takes no name";
        EXPECT_EQ (keyboard.getRangeStart(), row.start);
        EXPECT_EQ (keyboard.getRangeEnd(), row.end);
        EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), row.keyWidth);
        EXPECT_EQ (keyboard.getScrollButtonWidth(), (int) (row.keyWidth * 0.5f));
        EXPECT_FLOAT_EQ (keyboard.getBlackNoteLengthProportion(), 0.61f);
        EXPECT_EQ (keyboard.getMidiChannel(), row.channel);
        // Only the keyboard's own channel is displayed: channel 3 gives the mask 1 << 2.
        EXPECT_EQ (keyboard.getMidiChannelsToDisplay(), 1 << (row.channel - 1));
        if (row.lowestVisible >= 0)
        {
            EXPECT_EQ (keyboard.getLowestVisibleKey(), row.lowestVisible);
        }
    }
}

// WhiteColor sets the white keys, while the pressed-key, hover and scroll-button colours are fixed
// values.
TEST (PeripheralTypes, KeyboardColoursFromWhiteColor)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"kb\" Type=\"Keyboard\" Width=\"300\" Height=\"80\"", "<Keyboard WhiteColor=\"FFE0E0E0\"/>")));
    auto& keyboard = *layout.host.keyboards[0];

    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::whiteNoteColourId), juce::Colour (0xFFE0E0E0));
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::keyDownOverlayColourId), juce::Colour (0xFFA0A0A0));
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId), juce::Colour (0x00FFFFFF));
    EXPECT_EQ (keyboard.findColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId), juce::Colour (0xBFA0A0A0));
}

// Notes played before onMidiMessage is set go nowhere. After it is set, each note reaches the
// callback once, at time 0, even though two keyboards share the keyboard state.
TEST (PeripheralTypes, KeyboardNotesReachTheMidiCallbackOnce)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"kb1\" Type=\"Keyboard\" Width=\"300\" Height=\"80\"", "<Keyboard Channel=\"3\"/>")
        + parameter ("ID=\"kb2\" Type=\"Keyboard\" Width=\"300\" Height=\"80\"", "<Keyboard/>")));
    auto& host = layout.host;
    ValueRecorder values (host);

    host.keyboardState.noteOn (3, 60, 0.5f); // nobody listens yet: nothing happens
    host.keyboardState.noteOff (3, 60, 0.0f);

    std::vector<std::vector<juce::uint8>> messages;
    host.onMidiMessage = [&] (const juce::MidiMessage& m)
    {
        messages.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        EXPECT_EQ (m.getTimeStamp(), 0.0);
    };
    host.keyboardState.noteOn (3, 60, 0.5f);
    host.keyboardState.noteOff (3, 60, 1.0f);
    host.keyboardState.noteOn (16, 127, 1.0f);

    // Channel 3 makes status 0x92 for note on and 0x82 for note off, and channel 16 makes 0x9F. A
    // velocity of 0.5 gives 63 (0.5 × 127 truncated), and 1.0 gives 127.
    const std::vector<std::vector<juce::uint8>> expected { { 0x92, 60, 63 }, { 0x82, 60, 127 }, { 0x9F, 127, 127 } };
    EXPECT_EQ (messages, expected);
    EXPECT_TRUE (values.calls.empty());
}

// The slide menu starts hidden and covers the whole host. Its panel waits off the left edge at
// minus its own width, 250, with the layout height of 300.
TEST (PeripheralTypes, SlideMenuCoversTheHostHidden)
{
    LoadedLayout layout (layoutWithParameters (
        parameter ("ID=\"menu\" Label=\"Tools\" Type=\"SlideMenu\" PosX=\"30\" PosY=\"40\" Width=\"250\" Height=\"300\"",
                   "<SlideMenu Color=\"FF204060\" ItemHeight=\"24\" ItemSpacing=\"10\" AnimationTime=\"100\">"
                   "<Item ID=\"3\" Text=\"Copy\" Shortcut=\"C\"/><Item Text=\"-\"/><Item Text=\"Paste\"/></SlideMenu>")
        + parameter ("ID=\"plain\" Type=\"SlideMenu\" Width=\"200\" Height=\"200\"")));
    auto& host = layout.host;
    ValueRecorder recorder (host);
    ASSERT_EQ (host.slideMenus.size(), 2);
    auto& menu = *host.slideMenus[0];

    EXPECT_FALSE (menu.isVisible());
    EXPECT_EQ (menu.getParentComponent(), &mainPage (host));
    EXPECT_EQ (menu.getComponentID(), "menu");
    EXPECT_EQ (menu.getName(), "Tools");
    EXPECT_EQ (menu.menuPanel.title, "Tools");
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (0, 0, host.getWidth(), host.getHeight()));
    EXPECT_EQ (menu.cover.getBounds(), menu.getLocalBounds());
    EXPECT_EQ (menu.hiddenBounds, juce::Rectangle<int> (-250, 0, 250, 300));
    EXPECT_EQ (menu.menuPanel.getBounds(), menu.hiddenBounds);
    EXPECT_EQ (menu.menuColour, juce::Colour (0xFF204060));
    EXPECT_EQ (menu.itemHeight, 24);
    // ItemSpacing 10 is expected to become 2. With no attributes at all, the defaults are an item
    // height of 30, a spacing of 0, 250 ms of animation and a transparent colour.
    EXPECT_EQ (menu.itemSpacing, 2);
    EXPECT_EQ (menu.animationTimeMs, 100);
    ASSERT_EQ (menu.items.size(), 3);
    EXPECT_EQ (menu.items[0]->getComponentID(), "3");
    EXPECT_EQ (dynamic_cast<VynSlideMenu::MenuLabel*> (menu.items[0])->shortcut, "C");
    // A separator item is expected to get the ID "-2", and an item without an ID gets "0".
    EXPECT_EQ (menu.items[1]->getComponentID(), "-2");
    EXPECT_EQ (menu.items[2]->getComponentID(), "0") << "an item without ID";

    auto& plain = *host.slideMenus[1];
    EXPECT_EQ (plain.itemHeight, 30);
    EXPECT_EQ (plain.itemSpacing, 0);
    EXPECT_EQ (plain.animationTimeMs, 250);
    EXPECT_EQ (plain.menuColour, juce::Colour (0x00000000));
    EXPECT_TRUE (plain.items.isEmpty());

    EXPECT_EQ (menu.onItemSelected, nullptr) << "the layout connects nothing";
    host.Update ("menu", 1.0);
    EXPECT_TRUE (recorder.calls.empty());
}

// The plain slider, the picture knob and the picture slider share one range guard. Min equal to
// Max at 5 widens to 5 to 6. A reversed range of 1 to -1 with Step -2 becomes 1 to 2 with interval
// 0.
TEST (PeripheralTypes, PictureSlidersTakeTheSliderGuardForAnEmptyOrReversedRange)
{
    REQUIRE_EMBEDDED_PICTURE (picture);

    struct Row { const char* range; double min, max, interval; };
    const Row rows[] = {
        { "Min=\"0\" Max=\"127\" Step=\"1\"", 0.0, 127.0, 1.0 },
        { "Min=\"5\" Max=\"5\" Step=\"1\"", 5.0, 6.0, 1.0 },
        { "Min=\"1\" Max=\"-1\" Step=\"-2\"", 1.0, 2.0, 0.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.range);
        const juce::String range (row.range);
        LoadedLayout layout (layoutWithParameters (
            parameter ("ID=\"plain\" Type=\"Slider\" " + range, "<Slider/>")
            + parameter ("ID=\"knob\" Type=\"ImgKnob\" " + range, "<ImgKnob KnobImage=\"" + picture + "\" Frames=\"2\"/>")
            + parameter ("ID=\"slider\" Type=\"ImgSlider\" " + range, "<ImgSlider SliderImage=\"" + picture + "\"/>")));
        auto& host = layout.host;
        ASSERT_EQ (host.sliders.size() + host.imgKnobs.size() + host.imgSliders.size(), 3);

        for (juce::Slider* slider : { host.sliders[0], static_cast<juce::Slider*> (host.imgKnobs[0]),
                                      static_cast<juce::Slider*> (host.imgSliders[0]) })
        {
            EXPECT_EQ (slider->getMinimum(), row.min) << slider->getComponentID();
            EXPECT_EQ (slider->getMaximum(), row.max) << slider->getComponentID();
            EXPECT_EQ (slider->getInterval(), row.interval) << slider->getComponentID();
        }
    }
}

// Builds each control with sizes, ranges and counts that leave it nothing to show or move. The
// picture-drawn controls are added only when a picture is embedded.
TEST (PeripheralTypes, DegenerateSettingsNeitherCrashNorReportNonNumbers)
{
    // Frames of 0 or less, no size, one slide, no travel, no segments, no visible notes, a
    // range given top first: each control must still paint, take the mouse and be updated.
    const auto picture = anyEmbeddedPicture();
    juce::String parameters =
        parameter ("ID=\"vu\" Type=\"vuMeter\" Width=\"20\" Height=\"50\"", "<vuMeter HoldPeak=\"1\"/>")
        + parameter ("ID=\"kb\" Type=\"Keyboard\" Width=\"0\" Height=\"1\"", "<Keyboard StartNote=\"90\" EndNote=\"30\" VisibleNotes=\"0\"/>")
        + parameter ("ID=\"menu\" Type=\"SlideMenu\" Width=\"-10\" Height=\"0\"", "<SlideMenu ItemHeight=\"-3\" AnimationTime=\"-5\"><Item Text=\"-\"/></SlideMenu>");

    if (picture.isNotEmpty())
        parameters +=
            parameter ("ID=\"knob\" Type=\"ImgKnob\" Min=\"5\" Max=\"5\" Default=\"5\"", "<ImgKnob KnobImage=\"" + picture + "\" Frames=\"0\"/>")
            + parameter ("ID=\"slider\" Type=\"ImgSlider\" Min=\"1\" Max=\"-1\"", "<ImgSlider SliderImage=\"" + picture + "\"/>")
            + parameter ("ID=\"anim\" Type=\"ImgAnimation\"", "<ImgAnimation AnimationImage=\"" + picture + "\" Frames=\"-1\"/>")
            + parameter ("ID=\"sel\" Type=\"ImgSlideSelector\" Width=\"0\" Height=\"10\"", "<ImgSlideSelector SlideImage=\"" + picture + "\" Frames=\"1\"/>")
            + parameter ("ID=\"needle\" Type=\"NeedleVuMeter\" Width=\"10\" Height=\"10\"", "<NeedleVuMeter NeedleImage=\"" + picture + "\"/>")
            + parameter ("ID=\"pad\" Type=\"PadXY\" Width=\"5\" Height=\"5\"", "<PadXY KnobImage=\"" + picture + "\" MarginX=\"50\" MarginY=\"50\" ParameterID_X=\"x\" ParameterID_Y=\"y\"/>");

    LoadedLayout layout (layoutWithParameters (parameters));
    auto& host = layout.host;
    ValueRecorder recorder (host);
    auto& page = mainPage (host);

    // Update on every ID with NaN, both infinities, ±1e300 and 0.5 must leave no control broken.
    for (const auto* id : { "vu", "kb", "menu", "knob", "slider", "anim", "sel", "needle", "pad" })
        for (double value : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1.0e300, -1.0e300, 0.5 })
            host.Update (id, value);

    for (auto* control : controlsOnPage (host, page))
    {
        control->mouseDown (mouseAt (*control, { 1.0f, 1.0f }, leftButton, false, { 1.0f, 1.0f }));
        control->mouseUp (mouseAt (*control, { 1.0f, 1.0f }, leftButton, false, { 1.0f, 1.0f }));
        // Each snapshot is at least 1 by 1, so controls with no size are still painted.
        control->createComponentSnapshot (control->getLocalBounds().withSize (juce::jmax (1, control->getWidth()),
                                                                              juce::jmax (1, control->getHeight())));
    }
    for (auto* selector : host.slideSelectors)
    {
        selector->userScrolled = true;
        selector->setViewPosition (3, 0);
    }
    // Runs the posted messages, so that any report sent asynchronously is in the recorder before
    // the check.
    pumpPostedMessages();

    // Every report must carry a finite value, whatever was fed in above.
    for (const auto& call : recorder.calls)
        EXPECT_TRUE (std::isfinite (call.value)) << call.controlID;
    ASSERT_EQ (host.keyboards.size(), 1);
    // The reversed StartNote 90 and EndNote 30 are swapped into the range 30 to 90.
    EXPECT_EQ (host.keyboards[0]->getRangeStart(), 30);
    EXPECT_EQ (host.keyboards[0]->getRangeEnd(), 90);
    if (picture.isNotEmpty())
    {
        ASSERT_EQ (host.padsXY.size(), 1);
        // A pad too small for its margins reports its minimum, a one-slide selector gives 0, and
        // Frames 0 becomes 1.
        EXPECT_EQ (host.padsXY[0]->valueX, 0.0f) << "a pad without travel reports its minimum";
        EXPECT_EQ (host.slideSelectors[0]->getSelectionValue(), 0.0);
        EXPECT_EQ (host.imgKnobs[0]->numFrames, 1);
    }
}
