/*
 * Looks up the font's face in a list of installed typeface names, which is gathered once on the
 * first call, then repairs an italic style that the face lacks.
 */
#include "widgets/InstalledTypeface.h"

juce::Font withInstalledTypeface (const juce::Font& font)
{
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();

    auto result = font;
    const auto& name = font.getTypefaceName();

    // Names in angle brackets are the framework's placeholders for its default faces.
    if (! name.startsWithChar ('<') && ! installed.contains (name))
        result.setTypefaceName (juce::Font::getDefaultSansSerifFontName());

    // An italic style missing from the family becomes "Bold Oblique" for a bold font, or "Oblique"
    // otherwise, but only if the family has that style.
    if (result.isItalic())
    {
        if (const auto typeface = result.getTypefacePtr())
        {
            const auto styles = juce::Font::findAllTypefaceStyles (typeface->getName());
            const juce::String oblique (result.isBold() ? "Bold Oblique" : "Oblique");

            if (! styles.contains (result.getTypefaceStyle()) && styles.contains (oblique))
                result.setTypefaceStyle (oblique);
        }
    }

    return result;
}
