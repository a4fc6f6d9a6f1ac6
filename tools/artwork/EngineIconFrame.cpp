/*
 * Scales a 100 x 100 picture into the largest disc centred in a width x height image, clips it
 * round, then draws a two-tone metal rim and a thin dark inner ring over the disc's edge. The save
 * state confines the clip and transform to the picture, so the rim is drawn unclipped in image
 * coordinates.
 */
#include "tools/artwork/EngineIconArt.h"

namespace artwork
{
namespace
{
constexpr float canvasSize = 100.0f;
constexpr float rimThicknessRatio = 0.035f;
} // namespace

void paintEngineIcon (juce::Graphics& g, int width, int height, void (*picture) (juce::Graphics&))
{
    const float diameter = (float) juce::jmin (width, height);
    const auto disc = juce::Rectangle<float> (diameter, diameter)
                          .withCentre ({ (float) width * 0.5f, (float) height * 0.5f });
    const float rim = diameter * rimThicknessRatio;

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addEllipse (disc);
        g.reduceClipRegion (clip);
        // Scale first, then translate. For a 64 x 48 image, diameter is 48 and the disc starts at
        // (8, 0), so canvas point (100, 100) lands at (56, 48).
        g.addTransform (juce::AffineTransform::scale (diameter / canvasSize).translated (disc.getX(), disc.getY()));
        picture (g);
    }

    // A thin metal rim gives every icon the same clean edge.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffe3e6ea), disc.getY(),
                                                       juce::Colour (0xff4c5058), disc.getBottom()));
    g.drawEllipse (disc.reduced (rim * 0.5f), rim);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (disc.reduced (rim + 0.4f), 0.8f);
}
} // namespace artwork
