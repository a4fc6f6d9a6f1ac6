// Acoustic instrument pictures: violin, harp and trumpet.
#include "tools/artwork/DrawingHelpers.h"
#include "tools/artwork/EngineIconArt.h"

#include <cmath>

namespace artwork
{
namespace
{
// Mid gold shared by the cylinder gradients of the harp column and trumpet valves, and by the gold
// gradients' middle stop.
const juce::Colour goldBase (0xffe2b23c);

// Diagonal linear gradient from the area's top-left to its bottom-right. It is dark at both ends,
// with a pale highlight at 30% and the base gold at 55%, which gives polished metal its sheen.
juce::ColourGradient makeGoldGradient (juce::Rectangle<float> area)
{
    juce::ColourGradient gold (juce::Colour (0xff8a6414), area.getX(), area.getY(),
                               juce::Colour (0xff7a5610), area.getRight(), area.getBottom(), false);
    gold.addColour (0.3, juce::Colour (0xfffff0a8));
    gold.addColour (0.55, goldBase);
    return gold;
}

// Radial gradient centred at (50, 42) on the 100 x 100 canvas, reaching the edge colour at (50,
// 100), a radius of 58. The corners lie past that radius and take the edge colour.
void paintRadialBackground (juce::Graphics& g, juce::Colour centre, juce::Colour edge)
{
    g.setGradientFill (juce::ColourGradient (centre, 50.0f, 42.0f, edge, 50.0f, 100.0f, true));
    g.fillRect (0.0f, 0.0f, 100.0f, 100.0f);
}

// Moves both gradient end points through the transform, so the fill lines up with a path drawn
// through that same transform. The gradient is taken by value, so the caller's copy is untouched.
juce::ColourGradient transformed (juce::ColourGradient gradient, const juce::AffineTransform& transform)
{
    gradient.point1.applyTransform (transform);
    gradient.point2.applyTransform (transform);
    return gradient;
}

/** Point t (0 ... 1) of a cubic Bezier curve. */
juce::Point<float> pointOnCubic (juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3, float t)
{
    // Bernstein form of the cubic. t = 0 returns p0 and t = 1 returns p3, and the four weights
    // always sum to 1.
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}
} // namespace

void paintViolin (juce::Graphics& g)
{
    // Every shape below is drawn in local coordinates, with the body centred on the origin, and
    // mapped by place. Only the bow uses canvas coordinates.
    paintRadialBackground (g, juce::Colour (0xff4a1218), juce::Colour (0xff12050a));

    // Drawn upright around the body's centre, then tilted so the scroll points up and right.
    const auto place = juce::AffineTransform::rotation (0.52f).scaled (0.98f).translated (52.0f, 60.0f);

    // The right half runs from the top at y -26 down to the bottom centre at y 27.5, at most 17.5
    // from the axis. The third segment pulls in to 7.5 to form the waist.
    const auto body = makeSymmetricOutline ({ 0.0f, -26.0f }, {
        { { 7.0f, -26.0f }, { 15.0f, -24.5f }, { 15.5f, -17.0f } },
        { { 16.0f, -11.5f }, { 13.0f, -8.5f }, { 10.5f, -7.0f } },
        { { 7.5f, -4.5f }, { 7.5f, 3.0f }, { 10.5f, 5.5f } },
        { { 14.5f, 8.0f }, { 17.5f, 11.0f }, { 17.5f, 17.0f } },
        { { 17.5f, 24.5f }, { 9.0f, 27.5f }, { 0.0f, 27.5f } } });

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // Shadow: the same outline shifted 1.2 right and 1.6 down after placing, drawn before the body
    // so the body covers all but its offset edge.
    g.fillPath (body, place.translated (1.2f, 1.6f));
    // Radial gradient centred at local (0, -4) with a radius of 30, so the lower bout darkens
    // towards the edge.
    g.setGradientFill (transformed ({ juce::Colour (0xffe59a3c), 0.0f, -4.0f, juce::Colour (0xff6e2a0c), 0.0f, 26.0f, true }, place));
    g.fillPath (body, place);
    g.setColour (juce::Colour (0xff3a1404));
    g.strokePath (body, juce::PathStrokeType (0.8f), place);
    g.setColour (juce::Colour (0xff2a0e02).withAlpha (0.6f));
    // Purfling line: the outline shrunk to 90% about the origin and nudged 0.3 down, inside the
    // body edge, before place.
    g.strokePath (body, juce::PathStrokeType (0.35f),
                  juce::AffineTransform::scale (0.9f).translated (0.0f, 0.3f).followedBy (place));

    // f-holes.
    for (const float side : { -1.0f, 1.0f })
    {
        juce::Path f;
        f.startNewSubPath (side * 6.5f, -7.0f);
        f.cubicTo (side * 4.0f, -2.0f, side * 9.0f, 3.0f, side * 6.0f, 8.5f);
        g.setColour (juce::Colour (0xff1a0802));
        g.strokePath (f, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), place);
        // Round dots at the curve's start point (side * 6.5, -7) and end point (side * 6, 8.5)
        // give each f-hole its terminal eyes.
        g.fillEllipse (juce::Rectangle<float> (1.6f, 1.6f).withCentre ({ side * 6.5f, -7.0f }).transformedBy (place));
        g.fillEllipse (juce::Rectangle<float> (1.6f, 1.6f).withCentre ({ side * 6.0f, 8.5f }).transformedBy (place));
    }

    // Neck, pegbox and scroll.
    juce::Path neck;
    // Spans local y -52 to -24, overlapping the body top at -26 so no gap shows where they meet.
    neck.addRoundedRectangle (-2.0f, -52.0f, 4.0f, 28.0f, 1.5f);
    g.setColour (juce::Colour (0xff8a4a1c));
    g.fillPath (neck, place);
    juce::Path scroll;
    scroll.addEllipse (-3.6f, -59.0f, 7.2f, 7.2f);
    g.setGradientFill (transformed ({ juce::Colour (0xffc47a34), -2.0f, -58.0f, juce::Colour (0xff5a2208), 3.0f, -52.0f, true }, place));
    g.fillPath (scroll, place);
    juce::Path spiral;
    // Arc from 0 to 4.5 radians, less than one full turn (about 6.28), centred on the scroll
    // ellipse at local y -55.4.
    spiral.addCentredArc (0.0f, -55.4f, 2.0f, 2.0f, 0.0f, 0.0f, 4.5f, true);
    g.setColour (juce::Colour (0xff3a1404));
    g.strokePath (spiral, juce::PathStrokeType (0.6f), place);
    for (const float y : { -49.5f, -46.0f })
    {
        juce::Path peg;
        // Each peg is an 11-wide bar centred on the axis, sticking out past both sides of the
        // 4-wide neck.
        peg.addRoundedRectangle (-5.5f, y - 0.9f, 11.0f, 1.8f, 0.9f);
        g.setColour (juce::Colour (0xff141010));
        g.fillPath (peg, place);
    }

    juce::Path fingerboard;
    fingerboard.startNewSubPath (-2.3f, -42.0f);
    fingerboard.lineTo (2.3f, -42.0f);
    fingerboard.lineTo (3.4f, 2.0f);
    // The fingerboard widens from 4.6 at the nut to 6.8 at its lower end, which curves slightly
    // downward.
    fingerboard.quadraticTo (0.0f, 3.0f, -3.4f, 2.0f);
    fingerboard.closeSubPath();
    g.setColour (juce::Colour (0xff121012));
    g.fillPath (fingerboard, place);

    juce::Path tailpiece;
    tailpiece.startNewSubPath (-3.0f, 11.0f);
    tailpiece.lineTo (3.0f, 11.0f);
    tailpiece.quadraticTo (2.4f, 22.0f, 0.0f, 25.5f);
    tailpiece.quadraticTo (-2.4f, 22.0f, -3.0f, 11.0f);
    g.fillPath (tailpiece, place);

    juce::Path bridge;
    bridge.addRoundedRectangle (-5.0f, 5.0f, 10.0f, 1.6f, 0.6f);
    g.setColour (juce::Colour (0xffe8cf9a));
    g.fillPath (bridge, place);

    g.setColour (juce::Colour (0xffe6e6e6));
    for (int i = 0; i < 4; ++i)
    {
        // spread is -1.5, -0.5, 0.5, 1.5. For i = 0 the string runs from x -2.1 at the tailpiece
        // out to -3.9 over the bridge and in to -1.8 at the nut, so the strings fan widest on the
        // bridge.
        const float spread = ((float) i - 1.5f);
        juce::Path string;
        string.startNewSubPath (spread * 1.4f, 12.0f);
        string.lineTo (spread * 2.6f, 5.6f);
        string.lineTo (spread * 1.2f, -42.0f);
        g.strokePath (string, juce::PathStrokeType (0.3f), place);
    }

    // The bow crossing the strings just above the bridge.
    const juce::Point<float> frog (16.0f, 26.0f), tip (90.0f, 72.0f);
    g.setColour (juce::Colour (0xfff3efe2));
    // The bow is drawn in canvas coordinates without place. The hair is a pale stroke offset below
    // the stick and drawn first, so the stick covers part of it.
    g.strokePath (makeLine (frog.translated (0.8f, 2.2f), tip.translated (0.2f, 1.4f)), juce::PathStrokeType (0.9f));
    g.setColour (juce::Colour (0xff3a1a0a));
    g.fillPath (makeRoundedLine (frog, tip, 1.5f));
    juce::Path frogBlock;
    frogBlock.addRoundedRectangle (-3.2f, -1.6f, 6.4f, 3.6f, 0.8f);
    g.setColour (juce::Colour (0xff101010));
    // Rotates the block to the bow's angle, atan2(46, 74) (about 0.56 rad), about its own origin,
    // then moves it near the frog end.
    g.fillPath (frogBlock, juce::AffineTransform::rotation (std::atan2 (tip.y - frog.y, tip.x - frog.x))
                               .translated (frog.translated (2.4f, 2.6f)));
}

void paintHarp (juce::Graphics& g)
{
    paintRadialBackground (g, juce::Colour (0xff1e2a5a), juce::Colour (0xff070a1c));

    // Soft layered arcs behind the instrument.
    for (int i = 0; i < 3; ++i)
    {
        // Ellipses centred at y 112, below the canvas, so only their upper arcs show. Radii 60, 74
        // and 88 stack three faint layers.
        const float r = 60.0f + (float) i * 14.0f;
        g.setColour (juce::Colour (0xff6b8cff).withAlpha (0.07f));
        g.fillEllipse (juce::Rectangle<float> (r * 2.0f, r * 1.2f).withCentre ({ 50.0f, 112.0f }));
    }

    // Control points of the neck curve. Their x values rise steadily (30, 42, 58, 76), so x grows
    // with t along the curve, which the string search below relies on.
    const juce::Point<float> neck0 (30.0f, 22.0f), neck1 (42.0f, 8.0f), neck2 (58.0f, 32.0f), neck3 (76.0f, 20.0f);
    const juce::Point<float> boxTop (75.0f, 22.0f), boxBottom (42.0f, 86.0f);

    // Strings, from the neck down to the sound box.
    for (int i = 0; i < 15; ++i)
    {
        // String x runs from 35 to 71.4 in steps of 2.6.
        const float x = 35.0f + (float) i * 2.6f;
        float lo = 0.0f, hi = 1.0f;
        // Bisection for the curve parameter whose x equals the string's x. Thirty halvings leave
        // lo within 2^-30 of it, and lo stays on the side where x is still below the target.
        for (int step = 0; step < 30; ++step)
        {
            const float mid = (lo + hi) * 0.5f;
            (pointOnCubic (neck0, neck1, neck2, neck3, mid).x < x ? lo : hi) = mid;
        }
        // The string starts 2 units below the neck curve so it tucks under the stroked neck.
        const float top = pointOnCubic (neck0, neck1, neck2, neck3, lo).y + 2.0f;
        // Height of the box's line (through boxTop and boxBottom) at this x, minus 1. For x = 58.6
        // this is 22 + 16.4 * 64 / 33 - 1, about 52.8.
        const float bottom = boxTop.y + (boxTop.x - x) * (boxBottom.y - boxTop.y) / (boxTop.x - boxBottom.x) - 1.0f;
        // Skips strings whose span along the neck and box would be empty or inverted.
        if (bottom <= top)
            continue;

        // Colour marks repeat every seven strings: strings 0, 7 and 14 are red, and strings 3 and
        // 10 are blue.
        const int note = i % 7;
        g.setColour (note == 0 ? juce::Colour (0xffe03030) : note == 3 ? juce::Colour (0xff3a4a9a) : juce::Colour (0xfff4ead2));
        g.fillRect (x - 0.3f, top, 0.6f, bottom - top);
    }

    // Sound box: a tapered board from the neck's end down to the base.
    juce::Path box;
    // along is the unit vector from boxTop to boxBottom, and across is it turned a quarter turn.
    // The board is 4 wide at the top and 9.5 at the bottom, offset toward one side.
    const auto along = (boxBottom - boxTop) / boxBottom.getDistanceFrom (boxTop);
    const juce::Point<float> across (-along.y, along.x);
    box.startNewSubPath (boxTop + across * 2.0f);
    box.lineTo (boxTop - across * 2.0f);
    box.lineTo (boxBottom - across * 6.5f);
    box.lineTo (boxBottom + across * 3.0f);
    box.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb06a24), 60.0f, 40.0f, juce::Colour (0xff5a2e0c), 48.0f, 80.0f, false));
    g.fillPath (box);
    g.setColour (juce::Colour (0xff2a1404));
    // Dark seam along the centre line where the strings end.
    g.strokePath (makeLine (boxTop, boxBottom), juce::PathStrokeType (0.5f));

    // Column and neck in gold.
    const juce::Rectangle<float> column (27.6f, 18.0f, 4.8f, 66.0f);
    // Upright column, so the default across-x cylinder shading is used.
    g.setGradientFill (makeCylinderGradient (column, goldBase));
    g.fillRect (column);
    juce::Path neckCurve;
    neckCurve.startNewSubPath (neck0);
    neckCurve.cubicTo (neck1, neck2, neck3);
    g.setGradientFill (makeGoldGradient ({ 28.0f, 8.0f, 50.0f, 24.0f }));
    g.strokePath (neckCurve, juce::PathStrokeType (4.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xfffff2c0).withAlpha (0.7f));
    // Thin pale highlight along the neck, shifted 1.3 up, over the upper edge of the wide gold
    // stroke.
    g.strokePath (neckCurve, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (0.0f, -1.3f));

    // Crown on the column, scroll at the neck's end, pedestal at the foot.
    g.setGradientFill (makeGoldGradient ({ 25.0f, 10.0f, 10.0f, 12.0f }));
    g.fillRoundedRectangle (25.5f, 14.0f, 9.0f, 7.0f, 2.5f);
    g.fillEllipse (26.5f, 9.0f, 7.0f, 6.0f);
    g.fillEllipse (73.0f, 16.5f, 6.0f, 6.0f);
    const juce::Rectangle<float> pedestal (22.0f, 84.0f, 28.0f, 6.0f);
    g.setGradientFill (makeGoldGradient (pedestal));
    g.fillRoundedRectangle (pedestal, 1.5f);
}

void paintTrumpet (juce::Graphics& g)
{
    paintRadialBackground (g, juce::Colour (0xff1a3060), juce::Colour (0xff060c1c));

    // Tube width. The dark underlay is 0.8 wider, leaving a 0.4 outline on each side of the gold.
    constexpr float tube = 3.2f;
    constexpr float mainY = 44.0f;
    const juce::Rectangle<float> goldArea (0.0f, 20.0f, 100.0f, 50.0f);

    // The tubing: lead pipe and bell pipe on one line, the main slide looping below.
    juce::Path tubing;
    // Three subpaths: the straight lead and bell pipe, a loop from x 37 back round at x 17, and a
    // loop from x 59 round at x 72. The two loops end at the valve block.
    tubing.startNewSubPath (15.0f, mainY);
    tubing.lineTo (66.0f, mainY);
    tubing.startNewSubPath (37.0f, mainY + 16.0f);
    tubing.lineTo (24.0f, mainY + 16.0f);
    tubing.quadraticTo (17.0f, mainY + 16.0f, 17.0f, mainY + 9.0f);
    tubing.quadraticTo (17.0f, mainY + 4.0f, 22.0f, mainY + 4.0f);
    tubing.lineTo (37.0f, mainY + 4.0f);
    tubing.startNewSubPath (59.0f, mainY + 16.0f);
    tubing.lineTo (66.0f, mainY + 16.0f);
    tubing.quadraticTo (72.0f, mainY + 16.0f, 72.0f, mainY + 10.0f);
    tubing.quadraticTo (72.0f, mainY + 5.0f, 66.0f, mainY + 5.0f);
    tubing.lineTo (59.0f, mainY + 5.0f);

    g.setColour (juce::Colour (0xff5a3e08));
    g.strokePath (tubing, juce::PathStrokeType (tube + 0.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The gold gradient spans a fixed band of the canvas, not each tube, so the sheen varies with
    // position along all the tubing.
    g.setGradientFill (makeGoldGradient (goldArea));
    g.strokePath (tubing, juce::PathStrokeType (tube, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xfffff4c4).withAlpha (0.75f));
    g.strokePath (tubing, juce::PathStrokeType (0.7f), juce::AffineTransform::translation (0.0f, -0.9f));

    // Bell flaring to the right.
    juce::Path bell;
    // The bell opens from a half-width of 1.7 at x 62 to 17 at x 92. Its start overlaps the
    // straight pipe's end at 66 to hide the join.
    bell.startNewSubPath (62.0f, mainY - 1.7f);
    bell.cubicTo (76.0f, mainY - 2.2f, 86.0f, mainY - 6.0f, 92.0f, mainY - 17.0f);
    bell.lineTo (92.0f, mainY + 17.0f);
    bell.cubicTo (86.0f, mainY + 6.0f, 76.0f, mainY + 2.2f, 62.0f, mainY + 1.7f);
    bell.closeSubPath();
    auto bellGold = juce::ColourGradient::vertical (juce::Colour (0xffb08420), mainY - 17.0f, juce::Colour (0xff7a5610), mainY + 17.0f);
    bellGold.addColour (0.3, juce::Colour (0xfffff0a8));
    bellGold.addColour (0.5, goldBase);
    g.setGradientFill (bellGold);
    g.fillPath (bell);
    g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff6a4a0c), 89.0f, juce::Colour (0xffffe890), 94.0f));
    // Rim ellipse around the bell's mouth, shaded left to right, with the dark opening drawn
    // inside it.
    g.fillEllipse (89.5f, mainY - 17.5f, 5.0f, 35.0f);
    g.setColour (juce::Colour (0xff3a2804));
    g.fillEllipse (91.0f, mainY - 14.5f, 2.6f, 29.0f);

    // Mouthpiece.
    juce::Path mouthpiece;
    mouthpiece.startNewSubPath (6.0f, mainY - 3.0f);
    mouthpiece.quadraticTo (9.0f, mainY - 2.6f, 10.0f, mainY - 1.0f);
    mouthpiece.lineTo (16.0f, mainY - 1.2f);
    mouthpiece.lineTo (16.0f, mainY + 1.2f);
    mouthpiece.lineTo (10.0f, mainY + 1.0f);
    mouthpiece.quadraticTo (9.0f, mainY + 2.6f, 6.0f, mainY + 3.0f);
    mouthpiece.closeSubPath();
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xfff2f4f6), mainY - 3.0f, juce::Colour (0xff7a8088), mainY + 3.0f));
    g.fillPath (mouthpiece);

    // Three valves with their finger buttons.
    for (int i = 0; i < 3; ++i)
    {
        // Valves at x 41, 48 and 55, between the slide loops' ends at 37 and 59.
        const float x = 41.0f + (float) i * 7.0f;
        const juce::Rectangle<float> casing (x - 2.7f, 36.0f, 5.4f, 28.0f);
        g.setGradientFill (makeCylinderGradient (casing, goldBase));
        g.fillRoundedRectangle (casing, 1.0f);
        // A darker cylinder gradient for the top and bottom bands of each casing.
        g.setGradientFill (makeCylinderGradient (casing, goldBase.darker (0.3f)));
        g.fillRect (casing.withHeight (2.0f).translated (0.0f, 1.0f));
        g.fillRect (casing.withTop (casing.getBottom() - 3.0f));
        g.setColour (juce::Colour (0xffc8ccd2));
        // Stem from y 30 to the casing top at 36, capped by the button from 27 to 30.4.
        g.fillRect (x - 0.6f, 30.0f, 1.2f, 6.0f);
        const juce::Rectangle<float> button (x - 3.0f, 27.0f, 6.0f, 3.4f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xfffbf7ee), button.getY(), juce::Colour (0xffb8ad94), button.getBottom()));
        g.fillRoundedRectangle (button, 1.6f);
    }
}
} // namespace artwork
