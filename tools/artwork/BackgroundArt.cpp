/*
 * Paints the panel background in two stages. First comes an RGB backdrop built pixel by pixel: a
 * dark vertical gradient with a faint central glow, ordered-dithered to hide banding. On top sit a
 * ringed V mark and the product name, filled in one dark grey as a single row. Both shapes are
 * built as paths around the origin, then moved so that the group of mark, gap and name is centred
 * on the image.
 */
#include "tools/artwork/BackgroundArt.h"

#include <cmath>

namespace artwork
{
namespace
{
const juce::String productName ("KESTAL");
constexpr float nameHeight = 230.0f;
constexpr float nameKerning = 0.06f;
constexpr float markRadius = 118.0f;
constexpr float markRingThickness = 20.0f;
constexpr float markToNameGap = 70.0f;

// Grey levels of the backdrop: a slow fall from top to bottom and a faint lift in the middle.
constexpr float levelTop = 19.0f;
constexpr float levelBottom = 8.0f;
constexpr float centreLift = 6.0f;
constexpr float blueTint = 1.5f;
constexpr int ditherSize = 8;

const juce::Colour emblemColour (0xff1f1f22);

/** Threshold of an 8 x 8 ordered-dither matrix, in (0, 1). */
float ditherThreshold (int x, int y)
{
    // The three low bits of x and y are interleaved into a rank from 0 to 63, so each cell of the
    // 8 x 8 tile gets its own threshold. (0,0) gives rank 0 and a threshold of about 0.008. (1,0)
    // gives 32 and about 0.51. (1,1) gives 16 and about 0.26. (0,1) gives 48 and about 0.76.
    int rank = 0;
    for (int bit = 0; bit < 3; ++bit)
    {
        const int xBit = (x >> bit) & 1;
        const int yBit = (y >> bit) & 1;
        rank |= ((xBit ^ yBit) << (5 - 2 * bit)) | (yBit << (4 - 2 * bit));
    }
    return ((float) rank + 0.5f) / (float) (ditherSize * ditherSize);
}

/** The backdrop is so dark that a plain gradient shows steps; ordered dithering hides them. */
juce::Image makeBackdrop (int width, int height)
{
    juce::Image backdrop (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    const float centreX = (float) width * 0.5f, centreY = (float) height * 0.5f;
    const float reach = (float) juce::jmax (width, height) * 0.5f;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // The level falls linearly from 19 on the top row to 8 on the bottom row.
            const float fall = levelTop + (levelBottom - levelTop) * (float) y / (float) (height - 1);
            // Vertical offsets count 1.4 times, so the glow is an ellipse wider than it is tall.
            // distance is 0 at the centre and 1 at half the larger side (720 for a 1440 x 820
            // image), where the lift reaches 0.
            const float distance = std::hypot ((float) x - centreX, ((float) y - centreY) * 1.4f) / reach;
            const float lift = centreLift * juce::square (juce::jmax (0.0f, 1.0f - distance));
            const float level = fall + lift;
            const float threshold = ditherThreshold (x % ditherSize, y % ditherSize);
            // Adding the threshold before flooring turns the fraction into a share of pixels. A
            // level of 12.3 gives 13 wherever the threshold exceeds 0.7, about 30% of the tile,
            // and 12 elsewhere. Blue gets blueTint extra for a slight cool cast.
            const auto channel = [threshold] (float value) { return (juce::uint8) juce::jlimit (0, 255, (int) std::floor (value + threshold)); };
            backdrop.setPixelAt (x, y, juce::Colour (channel (level), channel (level), channel (level + blueTint)));
        }
    }
    return backdrop;
}

/** The maker's mark: a bold V inside a ring, centred on the origin. */
juce::Path makeMakersMark()
{
    juce::Path mark;
    mark.addEllipse (-markRadius, -markRadius, markRadius * 2.0f, markRadius * 2.0f);
    const float inner = markRadius - markRingThickness;
    mark.addEllipse (-inner, -inner, inner * 2.0f, inner * 2.0f);
    // Even-odd filling leaves the inside of the inner ellipse empty, so the two ellipses form a
    // ring 20 wide. The V added next lies inside that hole; points in it cross three outlines, so
    // it is filled again.
    mark.setUsingNonZeroWinding (false);

    juce::Path v;
    v.startNewSubPath (-68.0f, -58.0f);
    v.lineTo (-36.0f, -58.0f);
    v.lineTo (0.0f, 18.0f);
    v.lineTo (36.0f, -58.0f);
    v.lineTo (68.0f, -58.0f);
    v.lineTo (0.0f, 62.0f);
    v.closeSubPath();
    mark.addPath (v);
    return mark;
}

juce::Path makeProductName()
{
    juce::Font font ("DejaVu Sans", nameHeight, juce::Font::bold);
    font.setExtraKerningFactor (nameKerning);

    juce::GlyphArrangement glyphs;
    // The text starts at x 0 on baseline 0. Its actual bounds are measured later to place it.
    glyphs.addLineOfText (font, productName, 0.0f, 0.0f);

    juce::Path name;
    glyphs.createPath (name);
    return name;
}
} // namespace

void paintPanelBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    g.drawImageAt (makeBackdrop (width, height), 0, 0);

    auto mark = makeMakersMark();
    auto name = makeProductName();

    const auto nameBounds = name.getBounds();
    // The group is the mark's 236 diameter, plus the 70 gap, plus the name's width. The mark's
    // centre goes one radius in from the group's left end. The name is shifted by its own bounds,
    // so its left edge sits after the gap and its middle lies on the image's vertical centre.
    const float groupWidth = markRadius * 2.0f + markToNameGap + nameBounds.getWidth();
    const float left = area.getCentreX() - groupWidth * 0.5f;
    const float centreY = area.getCentreY();

    mark.applyTransform (juce::AffineTransform::translation (left + markRadius, centreY));
    name.applyTransform (juce::AffineTransform::translation (left + markRadius * 2.0f + markToNameGap - nameBounds.getX(),
                                                             centreY - nameBounds.getCentreY()));

    g.setColour (emblemColour);
    g.fillPath (mark);
    g.fillPath (name);
}
} // namespace artwork
