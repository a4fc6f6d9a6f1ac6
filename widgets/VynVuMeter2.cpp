/*
 * Paints a vertical LED bar whose segments and colours come from setSpecs. paint maps the owner's
 * level onto them, lighting whole segments and fading the next one in proportion. When holdPeak is
 * on, it also keeps a held peak segment whose state advances once per paint. Segment 0 is at the
 * bottom, or at the top when reversed is set.
 */
#include "widgets/VynVuMeter2.h"
#include <cmath>

namespace
{
constexpr int defaultGreenSegments = 7;
constexpr int defaultYellowSegments = 2;
constexpr int defaultRedSegments = 1;
constexpr float separatorThickness = 2.0f;
constexpr float peakVisibleAbove = 0.0001f;
} // namespace

VynVuMeter2::VynVuMeter2()
{
    // 7 green, 2 yellow and 1 red: 10 segments.
    setSpecs (defaultGreenSegments, defaultYellowSegments, defaultRedSegments);
}

VynVuMeter2::~VynVuMeter2() = default;

juce::Colour VynVuMeter2::greenSegmentColour()  { return juce::Colours::green.withBrightness (0.7f); }
juce::Colour VynVuMeter2::yellowSegmentColour() { return juce::Colours::yellow.withBrightness (0.8f); }
juce::Colour VynVuMeter2::redSegmentColour()    { return juce::Colours::red.withBrightness (1.1f); }

void VynVuMeter2::setSpecs (int green, int yellow, int red)
{
    // The segments are replaced, so a second call does not add to the first.
    segmentColours.clear();

    for (int i = 0; i < green; ++i)  segmentColours.add (greenSegmentColour());
    for (int i = 0; i < yellow; ++i) segmentColours.add (yellowSegmentColour());
    for (int i = 0; i < red; ++i)    segmentColours.add (redSegmentColour());
}

void VynVuMeter2::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto numSegments = segmentColours.size();

    g.fillAll (backgroundColour);

    // Without segments there is nothing to divide the height by: background and outline only.
    if (numSegments > 0)
    {
        const auto segmentHeight = height / (float) numSegments;
        // The owner writes level directly; what is not a number shows as silence and
        // anything past full scale as full scale.
        const auto shownLevel = std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level);
        // Example: 10 segments at level 0.35 give 3.5, so segments 0 to 2 are full and segment 3
        // is drawn at alpha 0.5.
        const auto litSegments = shownLevel * (float) numSegments;
        const auto fullSegments = (int) litSegments;

        auto segmentY = [&] (int i)
        {
            // Example: height 100 and 10 segments put segment 0 at y 90, or at y 0 when reversed.
            return reversed ? (float) i * segmentHeight : height - (float) (i + 1) * segmentHeight;
        };

        auto fillSegment = [&] (float y, juce::Colour colour)
        {
            g.setColour (colour);
            g.fillRect (juce::Rectangle<float> (0.0f, y, width, segmentHeight));
            g.setColour (backgroundColour);
            // A separator in the background colour along each segment's top edge.
            g.drawLine (1.0f, y, width - 1.0f, y, separatorThickness);
        };

        for (int i = 0; i < fullSegments; ++i)
            fillSegment (segmentY (i), segmentColours[i]);

        // The segment where a new peak is recorded: the partly lit one, or the top one when the
        // level fills the whole bar.
        auto candidate = numSegments - 1;

        if (fullSegments < numSegments)
        {
            candidate = fullSegments;
            fillSegment (segmentY (candidate), segmentColours[candidate].withAlpha (litSegments - (float) fullSegments));
        }

        if (holdPeak)
        {
            // A higher level takes over the peak and restarts the hold.
            if (shownLevel > peakLevel)
            {
                holdCounter = 0;
                peakLevel = shownLevel;
                peakY = segmentY (candidate);
                peakColour = segmentColours[candidate];
            }

            // A peak at or below this threshold is not drawn, so silence shows no peak segment.
            if (peakLevel > peakVisibleAbove)
                fillSegment (peakY, peakColour.withAlpha (1.0f));

            // holdCounter counts paints: with holdTime 25, the 26th paint after a new peak drops
            // it to 0, and the next paint takes the current level as the peak.
            if (holdCounter++ >= holdTime)
            {
                holdCounter = 0;
                peakLevel = 0.0f;
            }
        }
    }

    // Each channel two sevenths of the way towards white: the framework's default amount.
    g.setColour (backgroundColour.brighter());
    g.drawRect (getLocalBounds(), 1);
}
