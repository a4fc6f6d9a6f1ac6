// Electronic instrument pictures: the analog synth's oscilloscope and the sampler's pads.
#include "tools/artwork/DrawingHelpers.h"
#include "tools/artwork/EngineIconArt.h"

#include <cmath>

namespace artwork
{
namespace
{
void paintPanel (juce::Graphics& g)
{
    // Both synth icons share this background, painted first so everything else draws over it.
    paintIconBackground (g, juce::Colour (0xff2c3036), juce::Colour (0xff0c0d0f));
}

/** Strokes a path three times, wide and faint to thin and bright, so it glows. */
void strokeGlowing (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness)
{
    // The strokes go from widest and faintest to thinnest and opaque, so the bright core lands on
    // top. For thickness 0.9 the widths are 3.6, 1.98 and 0.9.
    const float widths[] = { thickness * 4.0f, thickness * 2.2f, thickness };
    const float alphas[] = { 0.12f, 0.3f, 1.0f };
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (colour.withAlpha (alphas[i]));
        // Rounded end caps keep the wide faint strokes from showing square corners at the path's
        // ends.
        g.strokePath (path, juce::PathStrokeType (widths[i], juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }
}
} // namespace

void paintOscilloscope (juce::Graphics& g)
{
    paintPanel (g);

    const juce::Rectangle<float> screen (14.0f, 18.0f, 72.0f, 42.0f);
    g.setColour (juce::Colour (0xff060707));
    // The bezel is the screen grown by 2 units on every side, filled before the screen itself.
    g.fillRoundedRectangle (screen.expanded (2.0f), 5.0f);
    // The final true makes the gradient radial. It runs from the screen's centre out to its
    // top-left corner, so the middle is lighter.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0e4634), screen.getCentreX(), screen.getCentreY(),
                                             juce::Colour (0xff03140e), screen.getX(), screen.getY(), true));
    g.fillRoundedRectangle (screen, 4.0f);

    {
        // The saved state is restored when the block ends, so the clip to the screen applies to
        // the grid and trace but not to the knobs below.
        juce::Graphics::ScopedSaveState state (g);
        // Clipping keeps the wide glow strokes and the grid lines inside the screen. The screen's
        // coordinates are whole numbers, so rounding to integers changes nothing.
        g.reduceClipRegion (screen.toNearestInt());
        g.setColour (juce::Colour (0xff2a8a68).withAlpha (0.35f));
        // Vertical lines fall every 8 units from x 18: nine lines, 18 to 82. Each is 0.3 wide and
        // centred on its x.
        for (float x = screen.getX() + 4.0f; x < screen.getRight(); x += 8.0f)
            g.fillRect (x - 0.15f, screen.getY(), 0.3f, screen.getHeight());
        // Horizontal lines fall every 8 units from y 23: five lines, 23 to 55.
        for (float y = screen.getY() + 5.0f; y < screen.getBottom(); y += 8.0f)
            g.fillRect (screen.getX(), y - 0.15f, screen.getWidth(), 0.3f);
        g.setColour (juce::Colour (0xff2a8a68).withAlpha (0.6f));
        // A brighter line at the screen's centre height, y 39, marks the zero axis.
        g.fillRect (screen.getX(), screen.getCentreY() - 0.2f, screen.getWidth(), 0.4f);

        // Three periods of a sawtooth.
        constexpr int periods = 3;
        const float left = screen.getX() + 4.0f, right = screen.getRight() - 4.0f;
        const float high = screen.getY() + 9.0f, low = screen.getBottom() - 9.0f;
        // The trace runs from x 18 to 82 and from y 27 to 51, so each of the three periods is 64 /
        // 3 ≈ 21.3 wide.
        const float period = (right - left) / (float) periods;
        juce::Path saw;
        // The trace starts on the centre line. Each period rises to high at its midpoint, drops
        // straight to low, then climbs back to the centre at its end, so consecutive periods join
        // there.
        saw.startNewSubPath (left, screen.getCentreY());
        for (int i = 0; i < periods; ++i)
        {
            const float start = left + (float) i * period;
            saw.lineTo (start + period * 0.5f, high);
            saw.lineTo (start + period * 0.5f, low);
            saw.lineTo (start + period, screen.getCentreY());
        }
        strokeGlowing (g, saw, juce::Colour (0xff7dffc8), 0.9f);
    }

    const float angles[] = { -2.0f, -0.6f, 0.9f, 2.1f };
    for (int i = 0; i < 4; ++i)
    {
        // The knob centres are x 26, 42, 58 and 74 at y 74. Each one gets its angles entry.
        const juce::Point<float> centre (26.0f + (float) i * 16.0f, 74.0f);
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        for (int tick = 0; tick < 7; ++tick)
        {
            // Seven scale ticks, 0.8 apart from −2.4 to 2.4, run from radius 6.6 to 7.6, just
            // outside the knob's radius of 5.2.
            const float angle = -2.4f + (float) tick * 0.8f;
            g.fillPath (makeRoundedLine (centre.getPointOnCircumference (6.6f, angle), centre.getPointOnCircumference (7.6f, angle), 0.5f));
        }
        paintKnob (g, centre, 5.2f, angles[i], juce::Colour (0xff3a3e46));
    }

    g.setColour (juce::Colour (0xffff5040));
    g.fillEllipse (47.8f, 85.0f, 2.4f, 2.4f);
}

void paintSamplerPads (juce::Graphics& g)
{
    paintPanel (g);

    // Display with a recorded sample: a sharp attack and a long decay.
    const juce::Rectangle<float> display (16.0f, 14.0f, 68.0f, 24.0f);
    g.setColour (juce::Colour (0xff050607));
    // Like the oscilloscope screen, the display gets a dark bezel 1.5 units larger before its own
    // fill.
    g.fillRoundedRectangle (display.expanded (1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff102238), display.getY(), juce::Colour (0xff07101c), display.getBottom()));
    g.fillRoundedRectangle (display, 2.0f);

    juce::Path sample;
    const float centreY = display.getCentreY();
    const float left = display.getX() + 4.0f, right = display.getRight() - 4.0f;
    // One bar every 0.6 units from x 20 to 80. Each bar is 0.35 wide, leaving a gap of 0.25
    // between them.
    for (float x = left; x <= right; x += 0.6f)
    {
        // t runs from 0 at the left end to 1 at the right.
        const float t = (x - left) / (right - left);
        // The envelope rises linearly over the first 4 % of t, reaching 1 at t = 0.04, then decays
        // as exp(−3.4 (t − 0.04)). At t = 1 it has fallen to about 0.038.
        const float envelope = t < 0.04f ? t / 0.04f : std::exp (-(t - 0.04f) * 3.4f);
        // The wobble stays between 0.55 and 1, so it varies bar heights without cancelling the
        // envelope.
        const float wobble = 0.55f + 0.45f * std::abs (std::sin (t * 41.0f) * std::cos (t * 13.0f));
        // The largest half-height is 9.5, so bars stay within y 16.5–35.5 inside the display
        // (14–38). The 0.3 floor keeps the faded tail visible: at t = 1 the product is at most
        // about 0.36.
        const float amplitude = juce::jmax (0.3f, envelope * wobble * 9.5f);
        // Every bar is added to a single path, which is filled once in the next step.
        sample.addRectangle (x, centreY - amplitude, 0.35f, amplitude * 2.0f);
    }
    g.setColour (juce::Colour (0xff4ad6ff));
    g.fillPath (sample);
    g.setColour (juce::Colour (0xff4ad6ff).withAlpha (0.5f));
    // A faint centre line runs 2 units in from each side of the display.
    g.fillRect (display.getX() + 2.0f, centreY - 0.15f, display.getWidth() - 4.0f, 0.3f);

    // Four by three rubber pads, two of them lit.
    constexpr float padSize = 13.5f;
    // The columns start at x 18.5, 35, 51.5 and 68, leaving 3 between pads. The rows start at y
    // 43, 57.5 and 72 and are 12 high, so the grid ends at y 84.
    constexpr float pitch = 16.5f;
    const juce::Colour rubber (0xff464a51), lit (0xffff8a2a);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            const juce::Rectangle<float> pad (18.5f + (float) column * pitch, 43.0f + (float) row * 14.5f, padSize, 12.0f);
            // The lit pads are row 0 column 1, row 1 column 3 and row 2 column 0.
            const bool isLit = (row == 0 && column == 1) || (row == 1 && column == 3) || (row == 2 && column == 0);
            if (isLit)
            {
                // A translucent halo 1.8 larger than the pad is drawn before its shadow and face,
                // so it shows only around the edges.
                g.setColour (lit.withAlpha (0.25f));
                g.fillRoundedRectangle (pad.expanded (1.8f), 3.5f);
            }
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillRoundedRectangle (pad.translated (0.0f, 0.8f), 2.2f);
            const auto colour = isLit ? lit : rubber;
            g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.35f), pad.getY(), colour.darker (0.2f), pad.getBottom()));
            g.fillRoundedRectangle (pad, 2.2f);
            // The lit pads get a stronger rim highlight than the rubber ones.
            g.setColour (juce::Colours::white.withAlpha (isLit ? 0.35f : 0.1f));
            g.drawRoundedRectangle (pad.reduced (0.4f), 2.0f, 0.5f);
        }
    }
}
} // namespace artwork
