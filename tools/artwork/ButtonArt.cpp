/*
 * Draws the editor's button pictures on fixed square canvases: 256 for the clouds, 128 for the
 * icons and 80 for the chip. Each canvas is scaled to the requested image size, so every painter
 * works in canvas units. Line icons are white strokes with rounded ends from strokeRounded. The
 * thumbs-up and prohibition pictures sit on a shaded disc from paintDisc. The chip is built from
 * rotated pins, layered body fills and a centred glyph. The cloud outline comes from three
 * circles: the points where they cross are found, and arcs are joined between them.
 */
#include "tools/artwork/ButtonArt.h"

#include "tools/artwork/DrawingHelpers.h"

#include <cmath>

namespace artwork
{
namespace
{
// Each picture is drawn on a square canvas of its nominal size and scaled to the image.
constexpr float cloudCanvas = 256.0f;
constexpr float iconCanvas = 128.0f;
constexpr float chipCanvas = 80.0f;

constexpr float cloudLineThickness = 16.0f;
constexpr float iconLineThickness = 9.0f;
constexpr float ribThickness = 6.0f;
constexpr float discRadius = 60.0f;

const juce::Colour lineColour (juce::Colours::white);

void scaleToImage (juce::Graphics& g, float canvasSize, int width, int height)
{
    // The scale factors are per axis, so a non-square image stretches the picture. A 128 canvas
    // drawn into a 64 x 64 image is scaled by 0.5.
    g.addTransform (juce::AffineTransform::scale ((float) width / canvasSize, (float) height / canvasSize));
}

struct Circle
{
    juce::Point<float> centre;
    float radius;
};

/** The higher of the two points where two overlapping circles cross. */
juce::Point<float> upperCrossing (Circle a, Circle b)
{
    const auto delta = b.centre - a.centre;
    const float distance = delta.getDistanceFromOrigin();
    // along is the distance from a's centre to the chord joining the two crossings, and across is
    // half that chord's length. jmax keeps the root at zero when the circles do not cross, so both
    // points then fall on the foot.
    const float along = (a.radius * a.radius - b.radius * b.radius + distance * distance) / (2.0f * distance);
    const float across = std::sqrt (juce::jmax (0.0f, a.radius * a.radius - along * along));
    const auto foot = a.centre + delta * (along / distance);
    const juce::Point<float> normal (-delta.y / distance, delta.x / distance);
    const auto first = foot + normal * across;
    const auto second = foot - normal * across;
    // Screen y grows downwards, so the smaller y is the higher point.
    return first.y < second.y ? first : second;
}

/** The angle of a point seen from a circle's centre, clockwise from twelve o'clock as Path arcs take it. */
float angleOf (Circle c, juce::Point<float> p)
{
    // The arguments are swapped from the usual atan2 order, so 0 is straight up and angles grow
    // clockwise. A point directly to the right of the centre gives π/2.
    return std::atan2 (p.x - c.centre.x, c.centre.y - p.y);
}

/** A cloud of three lobes on a flat base, as one closed outline. */
juce::Path makeCloudOutline()
{
    const Circle left { { 78.0f, 150.0f }, 42.0f };
    const Circle top { { 128.0f, 110.0f }, 54.0f };
    const Circle right { { 182.0f, 156.0f }, 36.0f };
    const auto leftTop = upperCrossing (left, top);
    const auto topRight = upperCrossing (top, right);
    constexpr float pi = juce::MathConstants<float>::pi;

    juce::Path cloud;
    // The outline starts at the bottom of the left lobe. The left and right lobes both reach down
    // to y 192 (150 + 42 and 156 + 36), so the closing line forms a flat base.
    cloud.startNewSubPath (left.centre.x, left.centre.y + left.radius);
    // Adding 2π keeps the end angle above the start angle π, so the arc runs clockwise up the left
    // side. leftTop comes out near (74, 108), just left of the left lobe's top, so this arc ends
    // near 6.19 radians.
    cloud.addCentredArc (left.centre.x, left.centre.y, left.radius, left.radius, 0.0f,
                         pi, 2.0f * pi + angleOf (left, leftTop), false);
    // Each arc begins at the crossing where the previous one ended, so the lobes join without
    // overlapping. The last arc ends at six o'clock on the right lobe.
    cloud.addCentredArc (top.centre.x, top.centre.y, top.radius, top.radius, 0.0f,
                         angleOf (top, leftTop), angleOf (top, topRight), false);
    cloud.addCentredArc (right.centre.x, right.centre.y, right.radius, right.radius, 0.0f,
                         angleOf (right, topRight), pi, false);
    cloud.closeSubPath();
    return cloud;
}

/** A straight arrow from tail to tip with a chevron head. */
juce::Path makeArrow (juce::Point<float> tail, juce::Point<float> tip, float headSize)
{
    // direction is a unit vector, so headSize is in canvas units whatever the arrow's length.
    const auto direction = (tip - tail) / tip.getDistanceFrom (tail);
    const juce::Point<float> across (-direction.y, direction.x);

    juce::Path arrow;
    arrow.startNewSubPath (tail);
    arrow.lineTo (tip);
    // Each barb goes headSize back and headSize sideways, which makes a 45 degree chevron. Shaft
    // and head are separate open subpaths meant for stroking, not filling.
    arrow.startNewSubPath (tip - direction * headSize + across * headSize);
    arrow.lineTo (tip);
    arrow.lineTo (tip - direction * headSize - across * headSize);
    return arrow;
}

void paintCloud (juce::Graphics& g, int width, int height, bool upwards)
{
    scaleToImage (g, cloudCanvas, width, height);
    g.setColour (lineColour);
    strokeRounded (g, makeCloudOutline(), cloudLineThickness);

    const juce::Point<float> high (128.0f, 100.0f), low (128.0f, 164.0f);
    // Both arrows run through the cloud's middle between y 100 and 164; only the end that gets the
    // head changes.
    strokeRounded (g, upwards ? makeArrow (low, high, 26.0f) : makeArrow (high, low, 26.0f), cloudLineThickness);
}

void paintDisc (juce::Graphics& g, juce::Colour top, juce::Colour bottom)
{
    // A disc 120 wide, centred on the 128 canvas, leaves 4 units of margin on each side.
    const auto disc = juce::Rectangle<float> (discRadius * 2.0f, discRadius * 2.0f).withCentre ({ 64.0f, 64.0f });
    g.setGradientFill (juce::ColourGradient::vertical (top, disc.getY(), bottom, disc.getBottom()));
    g.fillEllipse (disc);
    // The rim is stroked 1 unit inside the edge with a stronger version of the fill gradient,
    // lighter at the top and darker at the bottom.
    g.setGradientFill (juce::ColourGradient::vertical (top.brighter (0.35f), disc.getY(), bottom.darker (0.3f), disc.getBottom()));
    g.drawEllipse (disc.reduced (1.0f), 2.0f);
}
} // namespace

void paintCloudUpload (juce::Graphics& g, int width, int height)
{
    paintCloud (g, width, height, true);
}

void paintCloudDownload (juce::Graphics& g, int width, int height)
{
    paintCloud (g, width, height, false);
}

void paintDspChip (juce::Graphics& g, int width, int height, const juce::String& number)
{
    constexpr int pinsPerSide = 5;
    constexpr float pinWidth = 4.0f;
    constexpr float pinReach = 6.0f; // distance from the image edge to the pin's end
    const juce::Rectangle<float> body (15.0f, 15.0f, 50.0f, 50.0f);

    scaleToImage (g, chipCanvas, width, height);

    // Pins on all four sides, drawn as one set and rotated in quarter turns.
    for (int side = 0; side < 4; ++side)
    {
        // Side 0 draws the left-hand pins. Each further side turns that set a quarter turn about
        // (40, 40), the canvas centre.
        const auto turn = juce::AffineTransform::rotation ((float) side * juce::MathConstants<float>::halfPi, 40.0f, 40.0f);

        for (int i = 0; i < pinsPerSide; ++i)
        {
            // Pins are spaced evenly over the body's height: i = 0 is centred at 20 and i = 4 at
            // 60.
            const float centre = body.getY() + body.getHeight() * ((float) i + 0.5f) / (float) pinsPerSide;
            // Each pin runs from x 6 to x 17, ending 2 units inside the body, so the body drawn
            // later hides its inner end.
            const juce::Rectangle<float> pin (pinReach, centre - pinWidth * 0.5f, body.getX() - pinReach + 2.0f, pinWidth);
            juce::Path shape;
            shape.addRoundedRectangle (pin, 1.0f);
            shape.applyTransform (turn);

            const auto bounds = shape.getBounds();
            const bool horizontal = side % 2 == 0;
            // makeCylinderGradient shades along the axis it is given. Pins lying horizontally get
            // a vertical gradient, so each looks round across its width.
            g.setGradientFill (makeCylinderGradient (bounds, juce::Colour (0xffb9bec6), ! horizontal));
            g.fillPath (shape);
        }
    }

    // The body is layered after the pins: a dark outline 1 unit larger, then the main gradient,
    // then an inset panel 3 units smaller, then a faint white rim.
    g.setColour (juce::Colour (0xff0b0c0e));
    g.fillRoundedRectangle (body.expanded (1.0f), 5.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff3b4047), body.getY(), juce::Colour (0xff1a1c20), body.getBottom()));
    g.fillRoundedRectangle (body, 4.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c3036), body.getY(), juce::Colour (0xff202327), body.getBottom()));
    g.fillRoundedRectangle (body.reduced (3.0f), 2.5f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (body.reduced (0.5f), 4.0f, 1.0f);

    // Pin-one mark.
    g.setColour (juce::Colour (0xff121316));
    // The pin-one mark sits near the body's top-left corner, which starts at (15, 15).
    g.fillEllipse (19.5f, 19.5f, 5.0f, 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.drawEllipse (19.5f, 19.5f, 5.0f, 5.0f, 0.6f);

    juce::Font font ("DejaVu Sans", 40.0f, juce::Font::bold);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, number, 0.0f, 0.0f);
    juce::Path digit;
    glyphs.createPath (digit);
    const auto digitBounds = digit.getBounds();
    // The glyph path is centred on the body by its own bounds rather than by font metrics, so any
    // digit lands in the middle.
    digit.applyTransform (juce::AffineTransform::translation (body.getCentreX() - digitBounds.getCentreX(),
                                                              body.getCentreY() - digitBounds.getCentreY()));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The same path drawn 1.2 units lower in half-black acts as a shadow beneath the
    // gradient-filled digit.
    g.fillPath (digit, juce::AffineTransform::translation (0.0f, 1.2f));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white, body.getY() + 10.0f,
                                                       juce::Colour (0xffc9ced6), body.getBottom() - 10.0f));
    g.fillPath (digit);
}

void paintThumbsUp (juce::Graphics& g, int width, int height)
{
    const juce::Colour discColour (0xff34373c);
    const juce::Colour handTop (0xffc4e04a), handBottom (0xff93b51c);

    scaleToImage (g, iconCanvas, width, height);
    paintDisc (g, juce::Colour (0xff43474d), juce::Colour (0xff26282c));

    juce::Path hand;
    hand.addRoundedRectangle (27.0f, 64.0f, 15.0f, 38.0f, 3.0f);     // cuff
    hand.addRoundedRectangle (46.0f, 62.0f, 30.0f, 40.0f, 6.0f);     // palm
    // Finger bars are 10 high at a 10.5 pitch, which leaves half a unit between them. Each bar
    // ends at its own x, with the shortest at the bottom.
    const float fingerTops[] = { 61.0f, 71.5f, 82.0f, 92.5f };
    const float fingerEnds[] = { 97.0f, 95.0f, 92.0f, 87.0f };
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRectangle (58.0f, fingerTops[i], fingerEnds[i] - 58.0f, 10.0f, 5.0f);
    // makeRoundedLine returns the stroke's outline, so the thumb can be merged into the filled
    // hand.
    hand.addPath (makeRoundedLine ({ 52.0f, 66.0f }, { 62.0f, 30.0f }, 15.0f)); // thumb
    // Non-zero winding makes the overlapping cuff, palm, fingers and thumb fill as one shape
    // instead of cancelling where they overlap.
    hand.setUsingNonZeroWinding (true);

    g.setGradientFill (juce::ColourGradient::vertical (handTop, 22.0f, handBottom, 104.0f));
    g.fillPath (hand);

    // Creases between the fingers and along the cuff.
    g.setColour (discColour.withAlpha (0.85f));
    for (int i = 1; i < 4; ++i)
        g.fillRoundedRectangle (70.0f, fingerTops[i] - 0.9f, fingerEnds[i] - 70.0f + 1.0f, 1.6f, 0.8f);
    g.fillRoundedRectangle (42.0f, 64.0f, 4.0f, 38.0f, 1.0f);
}

void paintProhibitionSign (juce::Graphics& g, int width, int height)
{
    constexpr float ringRadius = 38.0f;
    constexpr float ringThickness = 13.0f;
    const juce::Colour signRed (0xffd7262c);

    scaleToImage (g, iconCanvas, width, height);
    paintDisc (g, juce::Colour (0xffeeeeee), juce::Colour (0xffc2c4c7));

    juce::Path sign;
    sign.addEllipse (juce::Rectangle<float> (ringRadius * 2.0f, ringRadius * 2.0f).withCentre ({ 64.0f, 64.0f }));
    g.setColour (signRed);
    g.strokePath (sign, juce::PathStrokeType (ringThickness));

    // 0.7071 is cos 45°, so the bar ends on the ring's centre line at its top-left and
    // bottom-right points. 38 × 0.7071 ≈ 26.9, so the bar runs from about (37.1, 37.1) to (90.9,
    // 90.9).
    const float reach = ringRadius * 0.7071f;
    juce::Path bar;
    bar.startNewSubPath (64.0f - reach, 64.0f - reach);
    bar.lineTo (64.0f + reach, 64.0f + reach);
    g.strokePath (bar, juce::PathStrokeType (ringThickness));
}

void paintCloseCross (juce::Graphics& g, int width, int height)
{
    scaleToImage (g, iconCanvas, width, height);
    g.setColour (lineColour);

    juce::Path ring;
    // A diameter of 108 stroked 9 wide puts the ring's outer edge 58.5 from the centre, inside the
    // 64 half-canvas.
    ring.addEllipse (juce::Rectangle<float> (108.0f, 108.0f).withCentre ({ 64.0f, 64.0f }));
    g.strokePath (ring, juce::PathStrokeType (iconLineThickness));

    juce::Path cross;
    // Both strokes span 45 to 83, centred on 64.
    cross.startNewSubPath (45.0f, 45.0f);
    cross.lineTo (83.0f, 83.0f);
    cross.startNewSubPath (83.0f, 45.0f);
    cross.lineTo (45.0f, 83.0f);
    strokeRounded (g, cross, iconLineThickness);
}

void paintUploadArrow (juce::Graphics& g, int width, int height)
{
    scaleToImage (g, iconCanvas, width, height);
    g.setColour (lineColour);

    // A box whose lid edge is open where the arrow leaves it.
    juce::Path box;
    // The box top is left open between x 46 and 82, where the arrow leaves. Corners are quadratic
    // curves that reach 9 units.
    box.startNewSubPath (46.0f, 60.0f);
    box.lineTo (31.0f, 60.0f);
    box.quadraticTo (22.0f, 60.0f, 22.0f, 69.0f);
    box.lineTo (22.0f, 103.0f);
    box.quadraticTo (22.0f, 112.0f, 31.0f, 112.0f);
    box.lineTo (97.0f, 112.0f);
    box.quadraticTo (106.0f, 112.0f, 106.0f, 103.0f);
    box.lineTo (106.0f, 69.0f);
    box.quadraticTo (106.0f, 60.0f, 97.0f, 60.0f);
    box.lineTo (82.0f, 60.0f);
    strokeRounded (g, box, iconLineThickness);

    // The arrow runs from inside the box at y 92, up through the gap, to its tip at 16.
    strokeRounded (g, makeArrow ({ 64.0f, 92.0f }, { 64.0f, 16.0f }, 20.0f), iconLineThickness);
}

void paintDownloadArrow (juce::Graphics& g, int width, int height)
{
    scaleToImage (g, iconCanvas, width, height);
    g.setColour (lineColour);

    juce::Path tray;
    // The tray is open at the top, and its sides rise to y 78. The arrow tip stops at 90, inside
    // the tray and above its floor at 112.
    tray.startNewSubPath (18.0f, 78.0f);
    tray.lineTo (18.0f, 103.0f);
    tray.quadraticTo (18.0f, 112.0f, 27.0f, 112.0f);
    tray.lineTo (101.0f, 112.0f);
    tray.quadraticTo (110.0f, 112.0f, 110.0f, 103.0f);
    tray.lineTo (110.0f, 78.0f);
    strokeRounded (g, tray, iconLineThickness);

    strokeRounded (g, makeArrow ({ 64.0f, 14.0f }, { 64.0f, 90.0f }, 20.0f), iconLineThickness);
}

void paintWasteBin (juce::Graphics& g, int width, int height)
{
    scaleToImage (g, iconCanvas, width, height);
    g.setColour (lineColour);

    juce::Path bin;
    // Three open subpaths are stroked together: the lid, the handle, and a body that starts at y
    // 48. The body starts below the lid at 36, so the two stay apart.
    bin.startNewSubPath (28.0f, 36.0f); // lid
    bin.lineTo (100.0f, 36.0f);
    bin.startNewSubPath (51.0f, 36.0f); // handle
    bin.lineTo (51.0f, 28.0f);
    bin.quadraticTo (51.0f, 22.0f, 57.0f, 22.0f);
    bin.lineTo (71.0f, 22.0f);
    bin.quadraticTo (77.0f, 22.0f, 77.0f, 28.0f);
    bin.lineTo (77.0f, 36.0f);
    bin.startNewSubPath (36.0f, 48.0f); // body, narrowing towards the floor
    bin.lineTo (40.5f, 104.0f);
    bin.quadraticTo (41.2f, 112.0f, 49.0f, 112.0f);
    bin.lineTo (79.0f, 112.0f);
    bin.quadraticTo (86.8f, 112.0f, 87.5f, 104.0f);
    bin.lineTo (92.0f, 48.0f);
    strokeRounded (g, bin, iconLineThickness);

    juce::Path ribs;
    for (const float x : { 52.0f, 64.0f, 76.0f })
    {
        ribs.startNewSubPath (x, 60.0f);
        ribs.lineTo (x, 99.0f);
    }
    // The ribs use a thinner stroke than the outline, 6 against 9.
    strokeRounded (g, ribs, ribThickness);
}
} // namespace artwork
