// Organ pictures: tonewheel drawbars, two combo organs and church organ pipes.
#include "tools/artwork/DrawingHelpers.h"
#include "tools/artwork/EngineIconArt.h"

namespace artwork
{
namespace
{
// Named colours shared by the two drawbar pictures below: paintDrawbarOrgan passes all three to
// paintDrawbar, and paintReverseKeyOrgan uses drawbarBlack and drawbarWhite for its slider
// handles.
const juce::Colour drawbarBrown (0xff6b3a1a);
const juce::Colour drawbarWhite (0xffefeadc);
const juce::Colour drawbarBlack (0xff1b1b1d);

// Fills the area with a vertical gradient, brighter at the top and darker at the bottom, then
// strokes faint grain curves across it. With the drawbar rail (y 10, height 14), the grain lines
// sit at y 13.5, 17 and 20.5.
void paintWood (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base)
{
    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.35f), area.getY(), base.darker (0.4f), area.getBottom()));
    g.fillRect (area);
    // A few soft grain lines.
    g.setColour (base.darker (0.6f).withAlpha (0.35f));
    // i runs from 1 to 3, so the three lines fall at a quarter, a half and three quarters of the
    // height and never on the top or bottom edge.
    for (int i = 1; i < 4; ++i)
    {
        const float y = area.getY() + area.getHeight() * (float) i / 4.0f;
        juce::Path grain;
        grain.startNewSubPath (area.getX(), y);
        // Each grain line starts and ends at the same y, rising 1 unit at 30 % of the width and
        // dipping 1.2 units at 60 %.
        grain.cubicTo (area.getX() + area.getWidth() * 0.3f, y - 1.0f, area.getX() + area.getWidth() * 0.6f, y + 1.2f, area.getRight(), y);
        g.strokePath (grain, juce::PathStrokeType (0.4f));
    }
}

/** One drawbar pulled out to setting (0 ... 8) below a rail whose lower edge is railBottom. */
void paintDrawbar (juce::Graphics& g, float centreX, float railBottom, int setting, juce::Colour colour, float scale)
{
    const float shaftWidth = 3.4f * scale;
    const float handleWidth = 7.0f * scale;
    const float handleHeight = 9.0f * scale;
    // Each setting step pulls the bar 4.4 × scale further down. With railBottom 24, setting 8 and
    // scale 1, the shaft ends at 24 + 1 + 35.2 = 60.2. Setting 0 ends it at 25, so the handle sits
    // just under the rail.
    const float shaftEnd = railBottom + 1.0f + (float) setting * 4.4f * scale;

    // The shaft starts 1 unit above railBottom and is painted after the rail, so it overlaps the
    // rail's dark lower edge instead of leaving a gap.
    const juce::Rectangle<float> shaft (centreX - shaftWidth * 0.5f, railBottom - 1.0f, shaftWidth, shaftEnd - railBottom + 1.0f);
    g.setGradientFill (makeCylinderGradient (shaft, colour.darker (0.1f)));
    g.fillRect (shaft);

    // Settings marks printed on the shaft.
    g.setColour (colour.getPerceivedBrightness() > 0.5f ? juce::Colour (0xff505050) : juce::Colour (0xffd8d0c0));
    // Draws one mark per step pulled out, and none at setting 0. Mark m sits at shaftEnd − m × 4.4
    // × scale + 1.6 × scale. With setting 8 at scale 1, mark 8 lands at y 26.6, just under the
    // rail, and mark 1 at y 57.4.
    for (int mark = 1; mark <= setting; ++mark)
        g.fillRect (centreX - shaftWidth * 0.25f, shaftEnd - (float) mark * 4.4f * scale + 1.6f * scale,
                    shaftWidth * 0.5f, 0.45f * scale);

    // The handle's top edge is shaftEnd, so the handle hangs from the end of the shaft.
    const juce::Rectangle<float> handle (centreX - handleWidth * 0.5f, shaftEnd, handleWidth, handleHeight);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The shadow is the handle shifted 0.4 right and 1 down. It is filled first so the handle
    // covers all of it except that offset.
    g.fillRoundedRectangle (handle.translated (0.4f, 1.0f), 2.4f * scale);
    g.setGradientFill (makeCylinderGradient (handle, colour));
    g.fillRoundedRectangle (handle, 2.4f * scale);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // A faint outline inset by 0.3 gives the handle a highlight rim.
    g.drawRoundedRectangle (handle.reduced (0.3f), 2.2f * scale, 0.4f);
}

void paintOrganPipe (juce::Graphics& g, float centreX, float top, float width, float mouthY, float footBottom)
{
    const juce::Colour tin (0xffb4bac2);
    // The body runs from top to 6 units below the mouth. The tapered foot continues from there
    // down to footBottom. With top 40, mouthY 66 and footBottom 82, the body spans y 40–72 and the
    // foot y 72–82.
    const juce::Rectangle<float> body (centreX - width * 0.5f, top, width, mouthY + 6.0f - top);

    // Conical foot under the mouth.
    juce::Path foot;
    foot.startNewSubPath (body.getX(), body.getBottom());
    foot.lineTo (body.getRight(), body.getBottom());
    foot.lineTo (centreX + 0.8f, footBottom);
    // The foot narrows from the full body width to a tip 1.6 units wide, centred under the pipe.
    foot.lineTo (centreX - 0.8f, footBottom);
    foot.closeSubPath();
    // The foot's gradient uses the body's rectangle, so its shading lines up with the body's. It
    // is filled before the body, which then covers their shared edge.
    g.setGradientFill (makeCylinderGradient (body, tin.darker (0.15f)));
    g.fillPath (foot);

    g.setGradientFill (makeCylinderGradient (body, tin));
    g.fillRect (body);
    g.setColour (juce::Colour (0xff2b2e33));
    // This dark ellipse straddles the top edge (top ± 0.8) and is 0.3 narrower on each side,
    // showing the pipe's open end.
    g.fillEllipse (body.getX() + 0.3f, top - 0.8f, width - 0.6f, 1.6f);

    // The mouth: a dark slot under a pressed-in upper lip.
    const float mouthWidth = width * 0.62f;
    juce::Path lip;
    lip.startNewSubPath (centreX - mouthWidth * 0.5f, mouthY);
    // The control point lies width × 0.9 above mouthY, so the curve itself peaks at half that
    // height. For width 6, the lip is 3.72 wide and rises 2.7 units.
    lip.quadraticTo (centreX, mouthY - width * 0.9f, centreX + mouthWidth * 0.5f, mouthY);
    lip.closeSubPath();
    g.setColour (tin.darker (0.6f).withAlpha (0.6f));
    g.fillPath (lip);
    g.setColour (juce::Colour (0xff1a1b1e));
    // The slot is painted after the lip and sits just below it, from mouthY down 2.2 units.
    g.fillRect (centreX - mouthWidth * 0.5f, mouthY, mouthWidth, 2.2f);
}
} // namespace

void paintDrawbarOrgan (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff4e5c64), juce::Colour (0xff1a2226));

    const juce::Rectangle<float> rail (0.0f, 10.0f, 100.0f, 14.0f);
    paintWood (g, rail, juce::Colour (0xff7a4a24));
    g.setColour (juce::Colour (0xff0a0604));
    // A dark strip 1.5 high along the rail's bottom (y 22.5–24). The drawbars are hung from
    // rail.getBottom(), which is 24.
    g.fillRect (rail.withTop (rail.getBottom() - 1.5f));

    // colours and settings are parallel arrays indexed by the same i in the loop below. Both must
    // keep at least as many entries as the loop count of 9.
    const juce::Colour colours[] = { drawbarBrown, drawbarBrown, drawbarWhite, drawbarWhite, drawbarBlack,
                                     drawbarWhite, drawbarBlack, drawbarBlack, drawbarWhite };
    const int settings[] = { 8, 6, 8, 4, 0, 3, 5, 1, 2 };
    // The centres fall at 50 + (i − 4) × 7.7, from 19.2 to 80.8. Handles are 7 wide, which leaves
    // 0.7 between neighbours.
    constexpr float pitch = 7.7f;

    // At i = 4 the offset is zero, so the middle drawbar sits on the centre line x = 50.
    for (int i = 0; i < 9; ++i)
        paintDrawbar (g, 50.0f + ((float) i - 4.0f) * pitch, rail.getBottom(), settings[i], colours[i], 1.0f);

    // The keyboard starts at y 80. The longest drawbar, setting 8, reaches 60.2 + 9 = 69.2, so
    // every handle stays above it.
    paintKeyboard (g, { 6.0f, 80.0f, 88.0f, 20.0f }, 14, 0);
}

void paintRockerTabOrgan (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff2a2c30), juce::Colour (0xff0c0d0f));

    // Red top panel with its row of rocker tabs.
    const juce::Rectangle<float> panel (0.0f, 18.0f, 100.0f, 34.0f);
    // The panel spans y 18–52.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffe0352a), panel.getY(), juce::Colour (0xff8e1610), panel.getBottom()));
    g.fillRect (panel);
    // The bottom 3 units of the panel (y 49–52) are filled again with their own gradient, drawing
    // a trim strip along its lower edge.
    g.setGradientFill (makeCylinderGradient (panel.withTop (panel.getBottom() - 3.0f), juce::Colour (0xffc8ccd2), false));
    g.fillRect (panel.withTop (panel.getBottom() - 3.0f));

    // tabColours and tabDown are parallel arrays of 10, read with the same index in the loop
    // below.
    const juce::Colour tabColours[] = { juce::Colour (0xfff2efe6), juce::Colour (0xfff2efe6), juce::Colour (0xff1e1e20),
                                        juce::Colour (0xff1e1e20), juce::Colour (0xfff28a1e), juce::Colour (0xfff28a1e),
                                        juce::Colour (0xfff2efe6), juce::Colour (0xff2a62c9), juce::Colour (0xff1e1e20),
                                        juce::Colour (0xfff2efe6) };
    const bool tabDown[] = { true, false, true, false, false, true, true, false, true, false };
    constexpr float tabWidth = 6.4f;
    constexpr float tabPitch = 7.6f;

    for (int i = 0; i < 10; ++i)
    {
        // The tab centres are 50 + (i − 4.5) × 7.6, symmetric about x = 50: i = 0 centres at 15.8
        // and i = 9 at 84.2. Subtracting half the width turns each centre into a left edge. With
        // width 6.4 and pitch 7.6, neighbouring tabs are 1.2 apart.
        const float x = 50.0f + ((float) i - 4.5f) * tabPitch - tabWidth * 0.5f;
        // Every tab spans y 26–43, inside the panel above its trim strip.
        const juce::Rectangle<float> tab (x, 26.0f, tabWidth, 17.0f);
        const auto colour = tabColours[i];
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (tab.translated (0.3f, 0.9f), 1.2f);

        // A rocker shows its raised half lighter than the half pressed in.
        const auto raised = colour.brighter (0.25f), pressed = colour.darker (0.35f);
        const float middle = tab.getCentreY();
        // When tabDown is true, the gradient runs from the raised colour at the top to the pressed
        // colour at the bottom, so the lower half looks pushed in. When false, the order flips.
        g.setGradientFill (juce::ColourGradient::vertical (tabDown[i] ? raised : pressed, tab.getY(),
                                                           tabDown[i] ? pressed : raised, tab.getBottom()));
        g.fillRoundedRectangle (tab, 1.2f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (tab.getX(), middle - 0.25f, tab.getWidth(), 0.5f);
    }

    // The keyboard's top edge, y 52, meets the panel's bottom edge.
    paintKeyboard (g, { 4.0f, 52.0f, 92.0f, 30.0f }, 12, 5);
    // The gradient's end points match the strip's own top and bottom (y 82–90), so the strip below
    // the keyboard shades fully from one colour to the other.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff303236), 82.0f, juce::Colour (0xff101113), 90.0f));
    g.fillRect (0.0f, 82.0f, 100.0f, 8.0f);
}

void paintReverseKeyOrgan (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff1d1f24), juce::Colour (0xff07080a));

    // Orange lid with small drawbars sliding in their slots.
    const juce::Rectangle<float> lid (0.0f, 16.0f, 100.0f, 26.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xfff27a2c), lid.getY(), juce::Colour (0xffb4461a), lid.getBottom()));
    g.fillRect (lid);

    const float positions[] = { 0.2f, 0.9f, 0.6f, 1.0f, 0.3f, 0.0f, 0.7f };
    for (int i = 0; i < 7; ++i)
    {
        // The slots stand 5.2 apart from x 20 to 51.2, leaving room on the right of the lid for
        // the knob and light.
        const float x = 20.0f + (float) i * 5.2f;
        g.setColour (juce::Colour (0xff3a1808));
        g.fillRoundedRectangle (x - 0.7f, 20.0f, 1.4f, 17.0f, 0.7f);
        const juce::Rectangle<float> handle (x - 2.0f, 20.0f + positions[i] * 12.0f, 4.0f, 5.0f);
        // Even-indexed handles use a brightened drawbarBlack and odd ones drawbarWhite, so the
        // colours alternate along the row.
        g.setGradientFill (makeCylinderGradient (handle, i % 2 == 0 ? drawbarBlack.brighter (0.3f) : drawbarWhite));
        g.fillRoundedRectangle (handle, 1.0f);
    }

    // Chrome volume knob and a pilot light on the right of the lid.
    paintKnob (g, { 70.0f, 29.0f }, 5.0f, 0.8f, juce::Colour (0xffb8bcc2));
    // The light is a dot 4 wide at x 82–86. A small, semi-transparent white ellipse near its top
    // is painted over it as a highlight.
    g.setColour (juce::Colour (0xffff5a2a));
    g.fillEllipse (82.0f, 27.0f, 4.0f, 4.0f);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.fillEllipse (83.0f, 27.7f, 1.4f, 1.2f);

    // A 2-high strip at y 41–43 overlaps the lid's bottom unit. The keyboard then starts right at
    // y 43.
    g.setGradientFill (makeCylinderGradient ({ 0.0f, 41.0f, 100.0f, 2.0f }, juce::Colour (0xffc8ccd2), false));
    g.fillRect (0.0f, 41.0f, 100.0f, 2.0f);
    paintKeyboard (g, { 3.0f, 43.0f, 94.0f, 24.0f }, 12, 0, true);
    g.setColour (juce::Colour (0xff101112));
    // A dark band at y 67–71 fills the space directly under the keyboard, which ends at 43 + 24 =
    // 67.
    g.fillRect (0.0f, 67.0f, 100.0f, 4.0f);

    // The chrome Z of its stand.
    juce::Path stand;
    // The four points trace a top bar from x 24 to 76 at y 74, a diagonal back to (26, 93), and a
    // bottom bar to x 78.
    stand.startNewSubPath (24.0f, 74.0f);
    stand.lineTo (76.0f, 74.0f);
    stand.lineTo (26.0f, 93.0f);
    stand.lineTo (78.0f, 93.0f);
    g.setColour (juce::Colour (0xff44484e));
    // The same path is stroked twice. First a dark stroke 4 wide, then a light stroke 2 wide
    // shifted 0.5 up, so the dark one shows as an edge that is thicker below.
    g.strokePath (stand, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xffe8ebef));
    g.strokePath (stand, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::translation (0.0f, -0.5f));
}

void paintOrganPipes (juce::Graphics& g)
{
    paintIconBackground (g, juce::Colour (0xff2c1a0e), juce::Colour (0xff0e0805));

    // Gothic arch of the case behind the pipes.
    juce::Path arch;
    arch.startNewSubPath (12.0f, 100.0f);
    arch.lineTo (12.0f, 40.0f);
    // The sides rise straight from y 100 to 40 at x 12 and 88. Two quadratic curves then meet at
    // (50, 4), forming a pointed top.
    arch.quadraticTo (12.0f, 12.0f, 50.0f, 4.0f);
    arch.quadraticTo (88.0f, 12.0f, 88.0f, 40.0f);
    arch.lineTo (88.0f, 100.0f);
    arch.closeSubPath();
    g.setColour (juce::Colour (0xff150c06));
    g.fillPath (arch);
    g.setColour (juce::Colour (0xffc79a3e));
    g.strokePath (arch, juce::PathStrokeType (1.2f));

    // The tops are symmetric about index 5, the tallest pipe (top 11), and step down to 40 at both
    // ends. Every entry is matched by the 11 loop passes below.
    const float tops[] = { 40.0f, 34.0f, 28.0f, 22.0f, 16.0f, 11.0f, 16.0f, 22.0f, 28.0f, 34.0f, 40.0f };
    // With pitch 6.9 and width 6, neighbouring pipes stand 0.9 apart. The outer pipes span x
    // 12.5–18.5 and 81.5–87.5, just inside the arch sides at 12 and 88.
    constexpr float pitch = 6.9f;
    constexpr float pipeWidth = 6.0f;
    for (int i = 0; i < 11; ++i)
        paintOrganPipe (g, 50.0f + ((float) i - 5.0f) * pitch, tops[i], pipeWidth, 66.0f, 82.0f);

    // Carved impost with a gilt edge.
    const juce::Rectangle<float> impost (0.0f, 82.0f, 100.0f, 18.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6e4222), impost.getY(), juce::Colour (0xff2a170a), impost.getBottom()));
    // The impost is painted after the pipes, so it covers whatever lies below y 82.
    g.fillRect (impost);
    g.setGradientFill (makeCylinderGradient (impost.withHeight (2.2f), juce::Colour (0xffd4a84a), false));
    // A 2.2-high strip along the impost's top edge gives it the gilt edge.
    g.fillRect (impost.withHeight (2.2f));
}
} // namespace artwork
