// Electric keyboard pictures: tines, reeds, electric grand, clavinet, FM piano and rack piano.
#include "tools/artwork/DrawingHelpers.h"
#include "tools/artwork/EngineIconArt.h"

namespace artwork
{
namespace
{
// Shared metal tints for screws, tines, reeds and pickups below.
const juce::Colour steel (0xffd9dde2);
const juce::Colour brass (0xffd6a443);

// A screw head seen from above: a disc lit from the top-left and darkening toward the
// bottom-right. Its slot is a horizontal bar 1.4 radii long and 0.24 radii tall, centred on the
// head.
void paintScrew (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour metal)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (metal.brighter (0.5f), head.getX(), head.getY(),
                                             metal.darker (0.6f), head.getRight(), head.getBottom(), false));
    g.fillEllipse (head);
    g.setColour (metal.darker (0.9f));
    g.fillRect (centre.x - radius * 0.7f, centre.y - radius * 0.12f, radius * 1.4f, radius * 0.24f);
}
} // namespace

void paintTines (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff1c1c1f), juce::Colour (0xff050506));

    // Red felt strip behind the pickups.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff9c1c1c), 70.0f, juce::Colour (0xff5a0c0c), 82.0f));
    g.fillRect (0.0f, 70.0f, 100.0f, 12.0f);

    constexpr int assemblies = 8;
    constexpr float pitch = 8.6f;
    constexpr float tipY = 73.0f;

    for (int i = 0; i < assemblies; ++i)
    {
        // Centres symmetric about x 50: i = 0 gives 19.9 and i = 7 gives 80.1.
        const float x = 50.0f + ((float) i - 3.5f) * pitch;
        // The tine's fixed end steps down 5 per assembly, from y 14 to 49, while every tip stays
        // at tipY.
        const float base = 14.0f + (float) i * 5.0f; // bass tines are the longest

        // Tone bar, the tine's heavy brass partner, beside the tine.
        const juce::Rectangle<float> toneBar (x - 3.6f, base - 8.0f, 2.8f, (tipY - base) * 0.6f + 8.0f);
        g.setGradientFill (makeCylinderGradient (toneBar, brass));
        g.fillRoundedRectangle (toneBar, 0.8f);

        // Tine block and screw.
        const juce::Rectangle<float> block (x - 1.4f, base - 2.2f, 4.4f, 4.4f);
        g.setColour (juce::Colour (0xff2e3034));
        g.fillRoundedRectangle (block, 0.6f);
        paintScrew (g, block.getCentre(), 1.3f, steel);

        // The tine itself, with its tuning spring.
        const juce::Rectangle<float> tine (x + 0.2f, base + 2.2f, 1.2f, tipY - base - 2.2f);
        g.setGradientFill (makeCylinderGradient (tine, steel));
        g.fillRect (tine);
        // Spring placed halfway down the tine. The three dark lines sit at 0.8, 1.6 and 2.4 inside
        // its 3.2 height to suggest coils.
        const juce::Rectangle<float> spring (x - 0.6f, base + (tipY - base) * 0.5f, 2.8f, 3.2f);
        g.setGradientFill (makeCylinderGradient (spring, juce::Colour (0xff9aa0a8)));
        g.fillRoundedRectangle (spring, 0.5f);
        g.setColour (juce::Colour (0xff3a3d42));
        for (int turn = 1; turn < 4; ++turn)
            g.fillRect (spring.getX(), spring.getY() + (float) turn * 0.8f - 0.15f, spring.getWidth(), 0.3f);

        // Pickup under the tine's tip.
        const auto pickup = juce::Rectangle<float> (6.2f, 6.2f).withCentre ({ x + 0.8f, tipY + 4.0f });
        g.setColour (juce::Colour (0xff0c0c0d));
        g.fillEllipse (pickup.expanded (0.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4d52), pickup.getX(), pickup.getY(),
                                                 juce::Colour (0xff141416), pickup.getRight(), pickup.getBottom(), false));
        g.fillEllipse (pickup);
        paintScrew (g, pickup.getCentre(), 1.3f, steel);
    }

    // Aluminium pickup rail.
    const juce::Rectangle<float> rail (0.0f, 84.0f, 100.0f, 6.0f);
    // false shades across the rail's height, as for a cylinder lying along x.
    g.setGradientFill (makeCylinderGradient (rail, juce::Colour (0xffb8bec6), false));
    g.fillRect (rail);
}

void paintReeds (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff5a2a22), juce::Colour (0xff1a0a08));

    constexpr int reeds = 8;
    constexpr float pitch = 8.0f;
    constexpr float reedThickness = 3.0f;
    // tipOf(i) gives the reed's free-end x, from 82 for the longest reed down to 59.6. yOf(i)
    // gives its centre line, from 22 to 78 in steps of 8.
    const auto tipOf = [] (int i) { return 82.0f - (float) i * 3.2f; };
    const auto yOf = [] (int i) { return 50.0f + ((float) i - 3.5f) * pitch; };

    // Pickup comb: a slanted plate following the reed tips, with a slot for each reed.
    const float combTop = 14.0f, combBottom = 86.0f;
    // Linear in y through the first and last reed tips, with slope -0.4. Because tipOf and yOf are
    // both linear in i, combEdge(yOf(i)) equals tipOf(i) for every reed. At the comb's ends it
    // gives 85.2 (y 14) and 56.4 (y 86).
    const auto combEdge = [&] (float y) { return tipOf (0) + (y - yOf (0)) * (tipOf (reeds - 1) - tipOf (0)) / (yOf (reeds - 1) - yOf (0)); };
    juce::Path comb;
    comb.startNewSubPath (combEdge (combTop) - 10.0f, combTop);
    comb.lineTo (combEdge (combTop) + 8.0f, combTop);
    comb.lineTo (combEdge (combBottom) + 8.0f, combBottom);
    comb.lineTo (combEdge (combBottom) - 10.0f, combBottom);
    comb.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // Shadow: the comb shifted 0.8 right and 1.2 down, filled before the comb itself.
    g.fillPath (comb, juce::AffineTransform::translation (0.8f, 1.2f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe6eaee), 60.0f, 14.0f, juce::Colour (0xff8a9098), 80.0f, 86.0f, false));
    g.fillPath (comb);

    for (int i = 0; i < reeds; ++i)
    {
        // Each slot runs from 10.5 left of its reed's tip to 3 past it, 13.5 wide for every reed.
        // Slots are drawn before the reeds, so the reeds lie in them.
        const float slotLeft = combEdge (yOf (i)) - 10.5f;
        g.setColour (juce::Colour (0xff141518));
        g.fillRoundedRectangle (slotLeft, yOf (i) - 2.8f, tipOf (i) + 3.0f - slotLeft, 5.6f, 1.2f);
    }

    // Reed bar with one screw per reed.
    const juce::Rectangle<float> bar (8.0f, 12.0f, 14.0f, 76.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (bar.translated (0.8f, 1.2f), 1.5f);
    g.setGradientFill (makeCylinderGradient (bar, juce::Colour (0xff8e949c)));
    g.fillRoundedRectangle (bar, 1.5f);

    for (int i = 0; i < reeds; ++i)
    {
        const float y = yOf (i);
        const float tip = tipOf (i);

        // Flat steel reed.
        const juce::Rectangle<float> reed (16.0f, y - reedThickness * 0.5f, tip - 16.0f, reedThickness);
        // Horizontal reed, so the shading runs across its height.
        g.setGradientFill (makeCylinderGradient (reed, steel, false));
        g.fillRect (reed);

        // Lead weight soldered near the tip; the low reeds carry more.
        const float weight = 8.0f - (float) i * 0.5f;
        const juce::Rectangle<float> solder (tip - weight - 1.0f, y - 2.3f, weight, 4.6f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffb4b8bd), solder.getY(), juce::Colour (0xff5c6066), solder.getBottom()));
        g.fillRoundedRectangle (solder, 2.2f);

        // Screw on the bar at x 14, 2 left of the reed's start.
        paintScrew (g, { 14.0f, y }, 2.0f, brass);
    }
}

void paintElectricGrand (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff5a6a80), juce::Colour (0xff1c2430));

    // Seen from above: straight spine on the left, curved bent side on the right.
    juce::Path body;
    body.startNewSubPath (16.0f, 80.0f);
    body.lineTo (16.0f, 24.0f);
    body.quadraticTo (16.0f, 10.0f, 30.0f, 10.0f);
    body.lineTo (44.0f, 10.0f);
    body.cubicTo (58.0f, 10.0f, 62.0f, 36.0f, 76.0f, 46.0f);
    body.quadraticTo (84.0f, 51.0f, 84.0f, 62.0f);
    body.lineTo (84.0f, 80.0f);
    body.closeSubPath();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (body, juce::AffineTransform::translation (1.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3d44), 20.0f, 12.0f, juce::Colour (0xff0c0c0e), 80.0f, 80.0f, false));
    g.fillPath (body);
    g.setColour (juce::Colour (0xff8a8e96));
    g.strokePath (body, juce::PathStrokeType (0.6f));

    // Rounded copy of the body, shrunk to 86% wide and 88% tall about (50, 46) and moved 1.5 down,
    // to form the inner plate.
    const auto inner = body.createPathWithRoundedCorners (2.0f);
    const auto shrink = juce::AffineTransform::scale (0.86f, 0.88f, 50.0f, 46.0f).translated (0.0f, 1.5f);
    juce::Path plate (inner);
    plate.applyTransform (shrink);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd4a04a), 30.0f, 20.0f, juce::Colour (0xff7a4e1c), 70.0f, 76.0f, false));
    g.fillPath (plate);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Strings and pickup bar are clipped to the plate. The save state restores the clip before
        // the keyboard is painted.
        g.reduceClipRegion (plate);
        // Strings every 1.5 from x 20 up to 80.0, 41 in all. The 12 below x 38 are thicker and
        // copper coloured.
        for (float x = 20.0f; x < 82.0f; x += 1.5f)
        {
            const bool wound = x < 38.0f;
            g.setColour (wound ? juce::Colour (0xffc8763a) : juce::Colour (0xfff0ead8));
            g.fillRect (x, 0.0f, wound ? 0.75f : 0.45f, 76.0f);
        }

        // Pickup bar across the strings.
        g.setGradientFill (makeCylinderGradient ({ 0.0f, 63.0f, 100.0f, 4.0f }, juce::Colour (0xff3a3c40), false));
        g.fillRect (0.0f, 63.0f, 100.0f, 4.0f);
        // Screws at x 24, 38, 52, 66 and 80 along the bar's centre line.
        for (float x = 24.0f; x < 82.0f; x += 14.0f)
            paintScrew (g, { x, 65.0f }, 1.1f, steel);
    }

    // Fourteen white keys starting on C fill the case's front edge. Cheek blocks at each end cover
    // the keyboard's sides.
    paintKeyboard (g, { 16.0f, 80.0f, 68.0f, 13.0f }, 14, 0);
    g.setColour (juce::Colour (0xff111214));
    g.fillRect (12.0f, 78.0f, 4.0f, 16.0f);
    g.fillRect (84.0f, 78.0f, 4.0f, 16.0f);
}

void paintClavinet (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff2f2822), juce::Colour (0xff0b0908));

    // Black tolex case seen from above, lid off.
    const juce::Rectangle<float> caseArea (8.0f, 20.0f, 84.0f, 64.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (caseArea.translated (1.0f, 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c2c30), caseArea.getY(), juce::Colour (0xff121214), caseArea.getBottom()));
    g.fillRoundedRectangle (caseArea, 3.0f);

    // Strings run along the case, slightly slanted, over a light wooden bed.
    const juce::Rectangle<float> bed (13.0f, 24.0f, 74.0f, 34.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffc9a06a), bed.getY(), juce::Colour (0xff8c6238), bed.getBottom()));
    g.fillRect (bed);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The bed's edges are whole numbers, so rounding to an int rectangle does not change the
        // clip.
        g.reduceClipRegion (bed.toNearestInt());

        // The two pickups cross the strings.
        for (const float y : { 33.0f, 47.0f })
        {
            const juce::Rectangle<float> pickup (bed.getX(), y, bed.getWidth(), 4.0f);
            g.setGradientFill (makeCylinderGradient (pickup, juce::Colour (0xff3c3e42), false));
            g.fillRect (pickup);
        }

        for (int i = 0; i < 13; ++i)
        {
            // Strings start 2 above the bed, every 3 units, and each drops 6 across the bed's
            // width. The clip trims the parts outside the bed, so the top-left corner is still
            // covered.
            const float y = bed.getY() - 2.0f + (float) i * 3.0f;
            // The five lowest-index strings are thicker and bronze, like wound strings.
            g.setColour (i < 5 ? juce::Colour (0xffb87838) : juce::Colour (0xfff2ede0));
            g.strokePath (makeLine ({ bed.getX(), y }, { bed.getRight(), y + 6.0f }), juce::PathStrokeType (i < 5 ? 0.7f : 0.45f));
        }

        // Woven yarn damper at the strings' left end.
        for (int i = 0; i < 12; ++i)
        {
            g.setColour (i % 2 == 0 ? juce::Colour (0xffd8342a) : juce::Colour (0xfff4f0e6));
            // Twelve alternating red and white stripes at x 17 to 22, every 3 units from the bed's
            // top.
            g.fillRect (17.0f, bed.getY() + (float) i * 3.0f, 5.0f, 1.6f);
        }
    }

    // Rocker switches of the tone and pickup selectors.
    for (int i = 0; i < 8; ++i)
    {
        const juce::Rectangle<float> rocker (14.0f + (float) i * 4.2f, 60.0f, 3.2f, 4.8f);
        const auto colour = i < 4 ? juce::Colour (0xfff2efe6) : juce::Colour (0xff3a3a3e);
        // Rockers 1, 2 and 6 show as pressed by flipping the gradient so the dark end is on top.
        const bool down = i == 1 || i == 2 || i == 6;
        g.setGradientFill (juce::ColourGradient::vertical (down ? colour.darker (0.5f) : colour, rocker.getY(),
                                                           down ? colour : colour.darker (0.5f), rocker.getBottom()));
        g.fillRoundedRectangle (rocker, 0.6f);
    }
    paintKnob (g, { 64.0f, 62.2f }, 2.4f, -0.7f, juce::Colour (0xff3a3a3e));
    paintKnob (g, { 72.0f, 62.2f }, 2.4f, 0.6f, juce::Colour (0xff3a3a3e));

    // Thirteen white keys starting on F (firstKey 5).
    paintKeyboard (g, { 12.0f, 66.0f, 76.0f, 16.0f }, 13, 5);
}

void paintFmPiano (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff2a241f), juce::Colour (0xff090706));

    const juce::Rectangle<float> panel (0.0f, 20.0f, 100.0f, 36.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff43382f), panel.getY(), juce::Colour (0xff251e19), panel.getBottom()));
    g.fillRect (panel);

    // Backlit display with an operator diagram: three stacked operators feeding one.
    const juce::Rectangle<float> display (14.0f, 26.0f, 24.0f, 12.0f);
    g.setColour (juce::Colour (0xff0f0d0b));
    g.fillRoundedRectangle (display.expanded (1.2f), 1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffb8dc6a), display.getY(), juce::Colour (0xff86b040), display.getBottom()));
    g.fillRect (display);
    g.setColour (juce::Colour (0xff2a4212));
    // Operators 0 and 1, and 2 and 3, each form a vertical pair. The third line joins the two
    // lower ones.
    const juce::Point<float> operators[] = { { 20.0f, 29.0f }, { 20.0f, 34.6f }, { 30.0f, 29.0f }, { 30.0f, 34.6f } };
    g.strokePath (makeLine (operators[0], operators[1]), juce::PathStrokeType (0.5f));
    g.strokePath (makeLine (operators[2], operators[3]), juce::PathStrokeType (0.5f));
    g.strokePath (makeLine (operators[1], operators[3]), juce::PathStrokeType (0.5f));
    for (const auto& op : operators)
        g.fillRect (juce::Rectangle<float> (3.2f, 2.6f).withCentre (op));

    // Two faders and a cartridge slot.
    for (int i = 0; i < 2; ++i)
    {
        const float x = 44.0f + (float) i * 7.0f;
        g.setColour (juce::Colour (0xff0d0b0a));
        g.fillRoundedRectangle (x - 0.8f, 25.0f, 1.6f, 14.0f, 0.8f);
        // Fader caps at different heights so the two faders read as set differently.
        const juce::Rectangle<float> cap (x - 2.4f, i == 0 ? 28.0f : 33.0f, 4.8f, 3.2f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6a6e74), cap.getY(), juce::Colour (0xff2a2c30), cap.getBottom()));
        g.fillRoundedRectangle (cap, 0.6f);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillRect (cap.getX() + 0.5f, cap.getCentreY() - 0.15f, cap.getWidth() - 1.0f, 0.3f);
    }
    g.setColour (juce::Colour (0xff0d0b0a));
    g.fillRoundedRectangle (58.0f, 27.0f, 28.0f, 4.0f, 0.8f);

    // Membrane buttons in their colour groups.
    constexpr int columns = 12;
    const juce::Colour cream (0xffd9d0b4), teal (0xff2ea197), maroon (0xff8e2f3e);
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            // Columns 0 and 1 are cream, columns 2 to 7 teal and columns 8 to 11 maroon. The grid
            // spans x 12.5 to 86.8.
            const auto colour = column < 2 ? cream : column < 8 ? teal : maroon;
            const juce::Rectangle<float> button (12.5f + (float) column * 6.3f, 42.0f + (float) row * 6.5f, 5.0f, 4.6f);
            g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.2f), button.getY(), colour.darker (0.25f), button.getBottom()));
            g.fillRoundedRectangle (button, 0.5f);
        }
    }
    const juce::Rectangle<float> topButtons (58.0f, 33.5f, 28.0f, 4.0f);
    for (int i = 0; i < 5; ++i)
    {
        // Five buttons at a 5.8 pitch. The last ends at 58 + 4 * 5.8 + 4.8 = 86, the strip's right
        // edge.
        const juce::Rectangle<float> button (topButtons.getX() + (float) i * 5.8f, topButtons.getY(), 4.8f, topButtons.getHeight());
        g.setColour (i < 2 ? maroon : cream);
        g.fillRoundedRectangle (button, 0.5f);
    }

    // The keyboard fills y 56 to 84, the strip below covers 84 to 92 as the key bed's front.
    paintKeyboard (g, { 2.0f, 56.0f, 96.0f, 28.0f }, 14, 0);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2a241f), 84.0f, juce::Colour (0xff0c0a08), 92.0f));
    g.fillRect (0.0f, 84.0f, 100.0f, 8.0f);
}

void paintRackPiano (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff17191c), juce::Colour (0xff060708));

    // Rack rails with their square holes.
    for (const float x : { 3.0f, 88.0f })
    {
        const juce::Rectangle<float> rail (x, 0.0f, 9.0f, 100.0f);
        g.setGradientFill (makeCylinderGradient (rail, juce::Colour (0xff8f959d)));
        g.fillRect (rail);
        g.setColour (juce::Colour (0xff0a0b0c));
        // Square holes every 6 units from y 2, centred in each 9-wide rail.
        for (float y = 2.0f; y < 100.0f; y += 6.0f)
            g.fillRect (x + 3.0f, y, 3.0f, 3.0f);
    }

    // Unit above: black with a row of LEDs.
    const juce::Rectangle<float> upper (7.0f, 6.0f, 86.0f, 20.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2a2c30), upper.getY(), juce::Colour (0xff141518), upper.getBottom()));
    g.fillRect (upper);
    for (int i = 0; i < 6; ++i)
    {
        // Four green LEDs, then two red.
        g.setColour (i < 4 ? juce::Colour (0xff44e06a) : juce::Colour (0xffff4a3a));
        g.fillEllipse (40.0f + (float) i * 4.5f, 18.0f, 2.2f, 2.2f);
    }

    // The piano module: brushed front, a keyboard emblem, display and knobs.
    const juce::Rectangle<float> unit (7.0f, 30.0f, 86.0f, 40.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (unit.translated (0.0f, 1.2f));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffd4d8dd), unit.getY(), juce::Colour (0xff8a9098), unit.getBottom()));
    g.fillRect (unit);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    // Faint 0.35-high lines every 1.4 units give the face its brushed look.
    for (float y = unit.getY() + 1.0f; y < unit.getBottom(); y += 1.4f)
        g.fillRect (unit.getX(), y, unit.getWidth(), 0.35f);
    // Screws at both ends of the unit, over the rails, near the top and bottom edges.
    for (const float y : { 35.0f, 65.0f })
    {
        paintScrew (g, { 9.5f, y }, 1.6f, steel);
        paintScrew (g, { 90.5f, y }, 1.6f, steel);
    }

    paintKeyboard (g, { 17.0f, 38.0f, 30.0f, 16.0f }, 7, 0);
    g.setColour (juce::Colour (0xff2a2c30));
    // Frame drawn 0.6 outside the emblem keyboard's area.
    g.drawRect (juce::Rectangle<float> (17.0f, 38.0f, 30.0f, 16.0f).expanded (0.6f), 0.6f);

    const juce::Rectangle<float> display (52.0f, 37.0f, 24.0f, 9.0f);
    g.setColour (juce::Colour (0xff121418));
    g.fillRoundedRectangle (display.expanded (1.0f), 1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff4a86ff), display.getY(), juce::Colour (0xff1e4eb4), display.getBottom()));
    g.fillRect (display);
    g.setColour (juce::Colour (0xffdce8ff).withAlpha (0.85f));
    const float bars[] = { 5.0f, 3.0f, 4.0f, 6.0f, 2.5f, 4.5f };
    for (int i = 0; i < 6; ++i)
    {
        const float x = 54.0f + (float) i * 3.4f;
        g.fillRect (x, 39.0f, 2.4f, 0.8f);
        // The top row is full-length dashes. The second row scales each dash by bars[i] / 6, so
        // 3.0 gives a 1.2 bar and 6.0 a full one.
        g.fillRect (x, 42.2f, 2.4f * bars[i] / 6.0f, 0.8f);
    }

    // Knobs at x 56, 64.5 and 73, with pointers at -1.6, -0.2 and 1.2 rad.
    for (int i = 0; i < 3; ++i)
        paintKnob (g, { 56.0f + (float) i * 8.5f, 59.0f }, 3.4f, -1.6f + (float) i * 1.4f, juce::Colour (0xff2e3034));

    // Power switch and its light.
    g.setColour (juce::Colour (0xff1a1b1e));
    g.fillRoundedRectangle (80.0f, 38.0f, 6.0f, 7.0f, 1.0f);
    g.setColour (juce::Colour (0xffff3a2a));
    g.fillEllipse (81.8f, 49.0f, 2.4f, 2.4f);

    // Unit below: vented blank panel.
    const juce::Rectangle<float> lower (7.0f, 74.0f, 86.0f, 20.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c2f34), lower.getY(), juce::Colour (0xff15171a), lower.getBottom()));
    g.fillRect (lower);
    g.setColour (juce::Colour (0xff060708));
    // Four rounded vent slots 3.6 apart, starting at y 78.
    for (int i = 0; i < 4; ++i)
        g.fillRoundedRectangle (24.0f, 78.0f + (float) i * 3.6f, 52.0f, 1.6f, 0.8f);
}
} // namespace artwork
