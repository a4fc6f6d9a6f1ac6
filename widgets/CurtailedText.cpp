#include "widgets/CurtailedText.h"

#include <cmath>
#include <vector>

namespace
{
const juce::String ellipsis ("...");

// The first glyph of every line, and the glyph count at the end. addJustifiedText puts each
// line on a baseline of its own.
std::vector<int> lineStarts (const juce::GlyphArrangement& glyphs)
{
    const auto* glyph = glyphs.begin();
    std::vector<int> starts;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        if (i == 0 || glyph[i].getBaselineY() != glyph[i - 1].getBaselineY())
            starts.push_back (i);
    starts.push_back (glyphs.getNumGlyphs());
    return starts;
}

juce::String textOf (const juce::GlyphArrangement& glyphs, int start, int end)
{
    juce::String text;
    for (const auto* glyph = glyphs.begin() + start; glyph != glyphs.begin() + end; ++glyph)
        text << juce::String::charToString (glyph->getCharacter());
    return text.trimEnd();
}
} // namespace

juce::GlyphArrangement layOutCurtailedText (const juce::Font& font, const juce::String& text,
                                            juce::Rectangle<float> area, float firstBaseline)
{
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText (font, text, area.getX(), firstBaseline, area.getWidth(), juce::Justification::horizontallyCentred);
    if (glyphs.getNumGlyphs() == 0)
        return glyphs;

    const auto starts = lineStarts (glyphs);
    const auto numLines = (int) starts.size() - 1;
    const auto lineHeight = font.getHeight();
    const auto top = firstBaseline - font.getAscent();
    const auto bottom = firstBaseline + (float) (numLines - 1) * lineHeight + font.getDescent();

    // Up as far as the lines need, but never above the area.
    const auto dy = juce::jmax (area.getY() - top, juce::jmin (0.0f, area.getBottom() - bottom));
    glyphs.moveRangeOfGlyphs (0, -1, 0.0f, dy);

    // A small allowance, so that rounding cannot cut a line that touches the bottom.
    const auto linesThatFit = juce::jlimit (0, numLines, (int) std::floor ((area.getBottom() - (top + dy)) / lineHeight + 0.001f));
    if (linesThatFit == numLines)
        return glyphs;
    if (linesThatFit == 0)
        return {};

    // The last line shown is laid out again, as much of it as leaves room for the ellipsis.
    const auto lastLine = (size_t) linesThatFit - 1;
    const auto lastLineText = textOf (glyphs, starts[lastLine], starts[lastLine + 1]);
    const auto baseline = glyphs.getGlyph (starts[lastLine]).getBaselineY();
    glyphs.removeRangeOfGlyphs (starts[lastLine], -1);
    glyphs.addFittedText (font, lastLineText + ellipsis, area.getX(), baseline - font.getAscent(), area.getWidth(), lineHeight,
                          juce::Justification::horizontallyCentred, 1, 1.0f);
    return glyphs;
}
