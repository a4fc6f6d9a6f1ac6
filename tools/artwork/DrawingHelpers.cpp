/*
 * Shared drawing helpers for the artwork painters. They build paths for mirrored outlines and for
 * straight or rounded lines, and a banded gradient that makes a shape look cylindrical. They also
 * provide a rounded-stroke call and painters for a square icon background, a piano keyboard and a
 * knob. Each function works in the caller's current coordinate space and keeps no state between
 * calls.
 */
#include "tools/artwork/DrawingHelpers.h"

namespace artwork
{
namespace
{
constexpr float blackKeyWidthRatio = 0.6f;
constexpr float blackKeyLengthRatio = 0.62f;

// keyInOctave counts white keys from 0 for C, so 2 and 6 are E and B.
bool hasSharpAfter (int keyInOctave)
{
    // C, D, F, G and A have a sharp to their right.
    return keyInOctave != 2 && keyInOctave != 6;
}
} // namespace

// rightHalf points are horizontal offsets from top.x with absolute y, and the first segment starts
// at top. Each point is mirrored by adding or subtracting its offset. An empty list gives a path
// holding only top.
juce::Path makeSymmetricOutline (juce::Point<float> top, const std::vector<CubicSegment>& rightHalf)
{
    const auto right = [top] (juce::Point<float> p) { return juce::Point<float> (top.x + p.x, p.y); };
    const auto left = [top] (juce::Point<float> p) { return juce::Point<float> (top.x - p.x, p.y); };

    juce::Path path;
    path.startNewSubPath (top);

    for (const auto& segment : rightHalf)
        path.cubicTo (right (segment.control1), right (segment.control2), right (segment.end));

    // Walk back up the left half: each segment reversed and mirrored.
    if (! rightHalf.empty())
        path.lineTo (left (rightHalf.back().end));

    // i runs from size - 1 down to 0 without unsigned wrap-around. Each segment is drawn
    // backwards, control2 before control1, ending at the previous segment's end, or at top for the
    // first segment. Example: with top (50, 0) and one segment ending at offset (20, 100), the
    // path goes down to (70, 100), across to (30, 100) and back up to (50, 0).
    for (size_t i = rightHalf.size(); i-- > 0;)
    {
        const auto start = i == 0 ? juce::Point<float> (0.0f, top.y) : rightHalf[i - 1].end;
        path.cubicTo (left (rightHalf[i].control2), left (rightHalf[i].control1), left (start));
    }

    path.closeSubPath();
    return path;
}

juce::Path makeLine (juce::Point<float> from, juce::Point<float> to)
{
    juce::Path line;
    line.startNewSubPath (from);
    line.lineTo (to);
    return line;
}

juce::Path makeRoundedLine (juce::Point<float> from, juce::Point<float> to, float thickness)
{
    juce::Path shape;
    // Returns the outline of the stroked line as a fillable shape with rounded ends, so it can be
    // merged into other paths.
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (shape, makeLine (from, to));
    return shape;
}

juce::ColourGradient makeCylinderGradient (juce::Rectangle<float> area, juce::Colour base, bool acrossX)
{
    // Both edges (0 and 1) are dark, with a highlight at 0.35 and the plain base at 0.55, so the
    // light seems to strike one side of a cylinder. acrossX true shades along x, and false shades
    // along y.
    auto gradient = acrossX ? juce::ColourGradient::horizontal (base.darker (0.9f), area.getX(), base.darker (0.7f), area.getRight())
                            : juce::ColourGradient::vertical (base.darker (0.9f), area.getY(), base.darker (0.7f), area.getBottom());
    gradient.addColour (0.12, base.darker (0.3f));
    gradient.addColour (0.35, base.brighter (0.6f));
    gradient.addColour (0.55, base);
    gradient.addColour (0.85, base.darker (0.35f));
    return gradient;
}

void strokeRounded (juce::Graphics& g, const juce::Path& path, float thickness)
{
    // Uses curved joints and rounded end caps.
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintIconBackground (juce::Graphics& g, juce::Colour top, juce::Colour bottom)
{
    // Fills only the 100 x 100 square at the origin of the current coordinate space, whatever the
    // image size.
    g.setGradientFill (juce::ColourGradient::vertical (top, 0.0f, bottom, 100.0f));
    g.fillRect (0.0f, 0.0f, 100.0f, 100.0f);
}

void paintKeyboard (juce::Graphics& g, juce::Rectangle<float> area, int numWhiteKeys, int firstKey, bool reversedColours)
{
    const auto naturalColour = reversedColours ? juce::Colour (0xff1c1c1e) : juce::Colour (0xfff4f1ea);
    const auto sharpColour = reversedColours ? juce::Colour (0xfff0ede4) : juce::Colour (0xff141416);
    const auto gapColour = reversedColours ? juce::Colour (0xff050505) : juce::Colour (0xff6b6b70);
    // Key width divides the area evenly. gap is 6% of a key width but never under 0.25: 70 wide
    // with 7 keys gives keyWidth 10 and gap 0.6.
    const float keyWidth = area.getWidth() / (float) numWhiteKeys;
    const float gap = juce::jmax (0.25f, keyWidth * 0.06f);

    g.setColour (juce::Colour (0xff050505));
    // The black backing shows through the gaps between keys.
    g.fillRect (area);

    for (int i = 0; i < numWhiteKeys; ++i)
    {
        const juce::Rectangle<float> key (area.getX() + (float) i * keyWidth + gap * 0.5f, area.getY(),
                                          keyWidth - gap, area.getHeight() - gap * 0.5f);
        g.setGradientFill (juce::ColourGradient::vertical (naturalColour.darker (0.25f), key.getY(),
                                                           naturalColour, key.getBottom()));
        g.fillRoundedRectangle (key, gap * 0.8f);
        g.setColour (naturalColour.darker (0.35f));
        g.fillRect (key.withTop (key.getBottom() - gap * 1.2f));
    }

    g.setColour (gapColour.withAlpha (0.4f));
    g.drawHorizontalLine (juce::roundToInt (area.getY()), area.getX(), area.getRight());

    const float sharpWidth = keyWidth * blackKeyWidthRatio;
    const float sharpLength = area.getHeight() * blackKeyLengthRatio;

    // Stopping one short of the last white key keeps every sharp inside the area. firstKey sets
    // where the octave starts: 0 begins at C, while 2 begins at E, so no sharp follows the first
    // key.
    for (int i = 0; i < numWhiteKeys - 1; ++i)
    {
        if (! hasSharpAfter ((firstKey + i) % 7))
            continue;

        // Each sharp is centred on the boundary between white keys i and i + 1. It is 0.6 key
        // widths wide and 62% of the height long.
        const juce::Rectangle<float> key (area.getX() + (float) (i + 1) * keyWidth - sharpWidth * 0.5f, area.getY(),
                                          sharpWidth, sharpLength);
        g.setColour (juce::Colour (0xff050505));
        // A black outline slightly wider than the key separates it from the white keys. With
        // reversed colours the gradient is not brightened, and the end strip is darkened instead
        // of lightened.
        g.fillRoundedRectangle (key.expanded (gap * 0.4f, 0.0f), gap);
        g.setGradientFill (juce::ColourGradient::vertical (sharpColour, key.getY(),
                                                           sharpColour.brighter (reversedColours ? 0.0f : 0.5f),
                                                           key.getBottom()));
        g.fillRoundedRectangle (key, gap);
        g.setColour (reversedColours ? sharpColour.darker (0.3f) : sharpColour.brighter (0.9f));
        // The end strip covers the bottom 12% of the sharp and is narrowed by 15% of its width on
        // each side.
        g.fillRect (key.withTop (key.getBottom() - key.getHeight() * 0.12f).reduced (sharpWidth * 0.15f, 0.0f));
    }
}

void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float pointerAngle, juce::Colour body)
{
    const auto bounds = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow is a slightly larger disc dropped by 0.18 of the radius.
    g.fillEllipse (bounds.translated (0.0f, radius * 0.18f).expanded (radius * 0.06f));
    g.setGradientFill (juce::ColourGradient (body.brighter (0.6f), bounds.getX(), bounds.getY(),
                                             body.darker (0.6f), bounds.getRight(), bounds.getBottom(), false));
    g.fillEllipse (bounds);
    // The inner face, 0.2 of the radius smaller, uses the opposite diagonal gradient, darker at
    // the top left, so it reads as a face set inside a rim.
    g.setGradientFill (juce::ColourGradient (body.darker (0.2f), bounds.getX(), bounds.getY(),
                                             body.brighter (0.3f), bounds.getRight(), bounds.getBottom(), false));
    g.fillEllipse (bounds.reduced (radius * 0.2f));

    // The pointer angle is measured clockwise from twelve o'clock. The line runs from 25% to 80%
    // of the radius and is at least 0.6 thick.
    const auto tip = centre.getPointOnCircumference (radius * 0.8f, pointerAngle);
    const auto inner = centre.getPointOnCircumference (radius * 0.25f, pointerAngle);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillPath (makeRoundedLine (inner, tip, juce::jmax (0.6f, radius * 0.18f)));
}
} // namespace artwork
