// Inputs that have no meaning for a control (no frames, no travel, no width, NaN) must
// neither crash nor pass a NaN or infinity on. Run under the sanitizers.
#include "tests/support/GuiTestSupport.h"
#include "widgets/ImgAnimation.h"
#include "widgets/ImgRotaryKnob.h"
#include "widgets/ImgVerticalSlider.h"
#include "widgets/MidiKeyboardWithOverlays.h"
#include "widgets/NeedleVuMeter.h"
#include "widgets/VynImageSlideSelector.h"
#include "widgets/VynPadXY.h"
#include "widgets/VynSlideMenu.h"
#include "widgets/VynVuMeter2.h"

using namespace testsupport;

namespace
{
// Float non-numbers passed to the float setters below; double cases write their NaN out in place.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// A named scenario. The name is pushed with SCOPED_TRACE so a failed expectation shows which case
// ran.
struct GuardCase
{
    const char* name;
    std::function<void()> run;
};

// Collects every value a knob reports during a drag so each can be checked for being finite.
struct LastSliderValue : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider* s) override { values.add (s->getValue()); }
    juce::Array<double> values;
};

// Press at the origin, drag 64 pixels right, then release, with the listener attached only for
// these three events. At the knob's 128-pixel sensitivity, 64 pixels is half the range.
void dragKnob (ImgRotaryKnob& knob, LastSliderValue& listener)
{
    knob.addListener (&listener);
    knob.mouseDown (mouseAt (knob, { 0.0f, 0.0f }));
    knob.mouseDrag (mouseAt (knob, { 64.0f, 0.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
    knob.mouseUp (mouseAt (knob, { 64.0f, 0.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true));
    knob.removeListener (&listener);
}

// Paints a 20 by 100 meter with the given green, yellow and red segment counts and peak hold on,
// after setting its level field directly.
juce::Image meterSnapshot (float level, int green, int yellow, int red)
{
    VynVuMeter2 meter;
    meter.setBounds (0, 0, 20, 100);
    meter.setSpecs (green, yellow, red);
    meter.holdPeak = true;
    meter.level = level;
    return snapshot (meter);
}

// Compares pixel by pixel over a's size; callers pass snapshots of meters of equal size.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Each case builds its controls inside its lambda, so no state carries from one case to the next.
const GuardCase guardCases[] = {
    { "knob with no frames shows its one frame", []
      {
          // Zero frames becomes one frame spanning the whole 30-pixel strip, so (5,25) shows the
          // colour of the strip's third generated frame.
          ImgRotaryKnob knob (makeFilmStrip (10, 10, 3), 0);
          knob.setBounds (0, 0, 40, 40);
          knob.setValue (1.0);
          EXPECT_EQ (knob.numFrames, 1);
          EXPECT_EQ (knob.frameHeight, 30);
          EXPECT_EQ (snapshot (knob).getPixelAt (5, 25), frameColour (2));
      } },
    { "knob with an empty range draws the first frame and ignores drags", []
      {
          ImgRotaryKnob knob (makeFilmStrip (10, 10, 4), 4);
          knob.setBounds (0, 0, 40, 40);
          // Minimum equals maximum, so the range has zero width. Drawing must pick frame 0, and
          // any value a drag reports must be finite.
          knob.setRange (5.0, 5.0, 0.0);
          knob.setValue (5.0, juce::dontSendNotification);
          EXPECT_EQ (snapshot (knob).getPixelAt (5, 5), frameColour (0));
          LastSliderValue listener;
          dragKnob (knob, listener);
          for (auto v : listener.values)
              EXPECT_TRUE (std::isfinite (v));
      } },
    { "knob holding NaN draws the first frame and a drag reports a number", []
      {
          ImgRotaryKnob knob (makeFilmStrip (10, 10, 4), 4);
          knob.setBounds (0, 0, 40, 40);
          // NaN draws frame 0, and the drag then reports 0.5, the same half range that 64 pixels
          // gives from 0.
          knob.setValue (nan, juce::dontSendNotification);
          EXPECT_EQ (snapshot (knob).getPixelAt (5, 5), frameColour (0));
          LastSliderValue listener;
          dragKnob (knob, listener);
          ASSERT_FALSE (listener.values.isEmpty());
          EXPECT_DOUBLE_EQ (listener.values.getLast(), 0.5);
      } },
    { "image slider thumb taller than the slider keeps a drag sensitivity of 1", []
      {
          ImgVerticalSlider slider;
          slider.setBounds (0, 0, 30, 20);
          slider.setThumbImage (makeSolid (30, 40, juce::Colours::red));
          // A 40-high thumb in a 20-high slider leaves a travel of -20. The drag sensitivity is
          // held at 1 instead.
          EXPECT_EQ (slider.travel, -20);
          EXPECT_EQ (slider.getMouseDragSensitivity(), 1);
          slider.setRange (3.0, 3.0, 0.0);
          snapshot (slider);
      } },
    { "image slider given its thumb before its size", []
      {
          // With no size yet the travel is negative too. With the thumb, and after it is removed,
          // the sensitivity stays at least 1.
          ImgVerticalSlider slider;
          slider.setThumbImage (makeSolid (30, 40, juce::Colours::red));
          EXPECT_GE (slider.getMouseDragSensitivity(), 1);
          slider.setThumbImage (juce::Image());
          EXPECT_GE (slider.getMouseDragSensitivity(), 1);
      } },
    { "image slider double click to NaN changes nothing", []
      {
          ImgVerticalSlider slider;
          slider.setValue (0.4, juce::dontSendNotification);
          // A NaN default is not applied: the value stays 0.4.
          slider.setDoubleClickReturnValue (true, std::numeric_limits<double>::quiet_NaN());
          slider.mouseDoubleClick (mouseAt (slider, {}));
          EXPECT_DOUBLE_EQ (slider.getValue(), 0.4);
      } },
    { "animation with negative frames and non-numbers", []
      {
          // A negative frame count becomes one frame, so any value, even infinity, gives frame 0.
          ImgAnimation single (makeFilmStrip (4, 4, 2), -3);
          EXPECT_EQ (single.numFrames, 1);
          single.setValue (inf);
          EXPECT_EQ (single.currentFrame, 0);

          ImgAnimation ten (makeFilmStrip (4, 4, 10), 10);
          // Infinity and a value near the float maximum clamp to the last frame, 9; NaN and minus
          // infinity give 0.
          const std::pair<float, int> rows[] = { { nan, 0 }, { inf, 9 }, { -inf, 0 }, { 3.0e38f, 9 } };
          for (auto [value, frame] : rows)
          {
              ten.setValue (value);
              EXPECT_EQ (ten.currentFrame, frame) << value;
          }
      } },
    { "needle meter with no frames, a strip shorter than its frames, and wild values", []
      {
          // Zero frames becomes one. Each wild value is set and painted, and NaN must then leave
          // frame 0.
          NeedleVuMeter none ({}, makeFilmStrip (10, 10, 2), 0);
          EXPECT_EQ (none.numFrames, 1);
          none.setBounds (0, 0, 20, 20);
          for (auto v : { nan, inf, -inf, 1.0e30f, -1.0e30f })
          {
              none.setValue (v);
              snapshot (none);
          }
          none.setValue (nan);
          EXPECT_EQ (none.currentFrame, 0);

          // A 1-pixel strip shared by 50 frames gives a frame height of 0, and painting then puts
          // no strip pixel at (5,0).
          NeedleVuMeter tiny ({}, makeFilmStrip (10, 1, 3), 50);
          EXPECT_EQ (tiny.frameHeight, 0);
          tiny.setBounds (0, 0, 20, 20);
          tiny.setValue (0.5f);
          EXPECT_TRUE (snapshot (tiny).getPixelAt (5, 0).isTransparent());
      } },
    { "segment meter without segments paints only background and outline", []
      {
          // With no segments only the background and outline appear: the centre and a point near
          // the bottom keep the background colour, and column 0 keeps the outline colour.
          const auto image = meterSnapshot (0.5f, 0, 0, 0);
          EXPECT_EQ (image.getPixelAt (10, 50), juce::Colour (0xFF000000));
          EXPECT_EQ (image.getPixelAt (0, 50), juce::Colour (0xFF484848));
          EXPECT_EQ (image.getPixelAt (10, 95), juce::Colour (0xFF000000));
      } },
    { "segment meter level NaN shows as 0, beyond full scale as full", []
      {
          // Each pair of snapshots must match pixel for pixel: NaN and -3 draw as level 0, and
          // infinity and 5 draw as level 1.
          EXPECT_TRUE (sameImage (meterSnapshot (nan, 7, 2, 1), meterSnapshot (0.0f, 7, 2, 1)));
          EXPECT_TRUE (sameImage (meterSnapshot (-3.0f, 7, 2, 1), meterSnapshot (0.0f, 7, 2, 1)));
          EXPECT_TRUE (sameImage (meterSnapshot (inf, 7, 2, 1), meterSnapshot (1.0f, 7, 2, 1)));
          EXPECT_TRUE (sameImage (meterSnapshot (5.0f, 7, 2, 1), meterSnapshot (1.0f, 7, 2, 1)));
      } },
    { "slide selector with one slide reports 0", []
      {
          // With one slide the value stays 0 for any asked value and even after scrolling 40
          // pixels.
          VynImageSlideSelector one (makeFilmStrip (50, 50, 1, true), 1);
          EXPECT_DOUBLE_EQ (one.getSelectionValue(), 0.0);
          EXPECT_EQ (one.indexForValue (1.0), 0);
          one.setViewPosition (40, 0);
          EXPECT_DOUBLE_EQ (one.getSelectionValue(), 0.0);
      } },
    { "slide selector with no slides or no picture", []
      {
          // A zero slide count becomes 1, and the component takes a width of 100.
          VynImageSlideSelector none (makeFilmStrip (50, 50, 2, true), 0);
          EXPECT_EQ (none.numSlides, 1);
          EXPECT_EQ (none.getWidth(), 100);

          // A null picture still paints with arrows shown, and an index within its 3 slides is
          // kept.
          VynImageSlideSelector empty (juce::Image(), 3);
          empty.setSize (30, 30);
          empty.showArrows = true;
          snapshot (empty);
          empty.setSelectedIndex (2);
          EXPECT_EQ (empty.currentIndex, 2);
      } },
    { "slide selector of zero width stays on the first slide", []
      {
          VynImageSlideSelector selector (makeFilmStrip (50, 50, 4, true), 4);
          // At zero width, scrolling to 120 stays on slide 0, and the timer callback must still
          // run.
          selector.setSize (0, 50);
          selector.setViewPosition (120, 0);
          EXPECT_EQ (selector.currentIndex, 0);
          selector.timerCallback();
      } },
    { "slide selector value outside 0 ... 1 or NaN selects a slide of the strip", []
      {
          VynImageSlideSelector selector (makeFilmStrip (10, 10, 4, true), 4);
          // For four slides, values below 0 and NaN give 0, and values above 1 give 3.
          // setSelectedIndex clamps the same way, 99 to 3 and -5 to 0.
          const std::pair<double, int> rows[] = {
              { std::numeric_limits<double>::quiet_NaN(), 0 }, { 7.0, 3 }, { -1.0, 0 }, { 1.0e300, 3 } };
          for (auto [value, index] : rows)
              EXPECT_EQ (selector.indexForValue (value), index) << value;
          selector.setSelectedIndex (99);
          EXPECT_EQ (selector.currentIndex, 3);
          selector.setSelectedIndex (-5);
          EXPECT_EQ (selector.currentIndex, 0);
      } },
    { "XY pad with zero or negative travel reports its minimum", []
      {
          // For each size, a press at (30,30) reports (0,0), the minimum. knobX stays 10 even
          // after setValues asks for 0.7.
          for (int size : { 50, 20, 0 })
          {
              VynPadXY pad ({}, makeSolid (40, 40, juce::Colours::white), 10, 10);
              pad.setBounds (0, 0, size, size);
              juce::Array<juce::Point<float>> reports;
              pad.onValueChange = [&reports] (float x, float y) { reports.add ({ x, y }); };
              pad.mouseDown (mouseAt (pad, { 30.0f, 30.0f }));
              ASSERT_EQ (reports.size(), 1);
              EXPECT_EQ (reports[0], juce::Point<float> (0.0f, 0.0f)) << size;
              EXPECT_EQ (pad.knobX, 10);
              pad.setValues (0.7f, 0.7f);
              EXPECT_EQ (pad.knobX, 10);
          }
      } },
    { "XY pad given NaN or huge values by the program", []
      {
          VynPadXY pad ({}, makeSolid (40, 40, juce::Colours::white), 10, 10);
          pad.setBounds (0, 0, 200, 200);
          // In a 200-pixel pad, NaN leaves the knob at x 10 and infinity puts it at y 160; the
          // stored values must stay finite.
          pad.setValues (nan, inf);
          EXPECT_EQ (pad.knobX, 10);
          EXPECT_EQ (pad.knobY, 160);
          EXPECT_TRUE (std::isfinite (pad.valueX));
          EXPECT_TRUE (std::isfinite (pad.valueY));

          // No knob image and constructor arguments of plus and minus a billion; setting, pressing
          // and painting must not fail.
          VynPadXY noKnob ({}, {}, 1000000000, -1000000000);
          noKnob.setBounds (0, 0, 100, 100);
          noKnob.setValues (0.5f, 0.5f);
          noKnob.mouseDown (mouseAt (noKnob, { 5.0f, 5.0f }));
          snapshot (noKnob);
      } },
    { "keyboard key shorter than 2 pixels shows no velocity read-out", []
      {
          juce::MidiKeyboardState state;
          MidiKeyboardWithOverlays keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard);
          keyboard.setAvailableRange (60, 72);
          // A keyboard 1 pixel high. It is put on the desktop only where a display exists.
          keyboard.setBounds (0, 0, 200, 1);
          if (hasDisplay())
              putOnDesktop (keyboard);
          keyboard.showVelocity = true;
          keyboard.mouseMove (mouseAt (keyboard, { 5.0f, 0.0f }));
          // Hovering with the velocity display on must not show the bubble on keys under 2 pixels
          // high.
          EXPECT_FALSE (keyboard.velocityBubble.isVisible());
      } },
    { "slide menu deleted before its delayed steps run", []
      {
          bool reported = false;
          auto menu = std::make_unique<VynSlideMenu> ("m", 100, 100);
          menu->animationTimeMs = 20;
          menu->addItem (4, "Item", {});
          menu->onItemSelected = [&reported] (int) { reported = true; };
          // Releasing on the first item starts the menu's delayed steps of 20 ms, and the menu is
          // hidden and destroyed before they run.
          menu->mouseUp (mouseAt (*menu->items[0], {}));
          menu->Hide();
          menu.reset();
          EXPECT_TRUE (pumpPastDelay (20)); // the steps come due and find the menu gone
          // The selection callback must not fire from steps that outlive the menu.
          EXPECT_FALSE (reported);
      } },
    { "slide menu with negative sizes and times", []
      {
          // Negative sizes, item heights and animation time. Hide must still end with the menu
          // invisible, which pumpUntil waits for.
          VynSlideMenu menu ("m", -10, -10);
          menu.setVisible (true);
          menu.setMenuSize (-5, 0);
          menu.setItemHeight (-30, 200);
          menu.animationTimeMs = -100;
          menu.Hide();
          EXPECT_TRUE (pumpUntil ([&menu] { return ! menu.isVisible(); }));
      } },
};
} // namespace

TEST (PeripheralGuardCases, NoCrashNoNonNumbers)
{
    for (const auto& guardCase : guardCases)
    {
        // All cases run in array order in one test, and the trace names the case in any failure
        // message.
        SCOPED_TRACE (guardCase.name);
        guardCase.run();
    }
}
