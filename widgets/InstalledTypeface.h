#pragma once

#include <juce_graphics/juce_graphics.h>

// The font as the system can draw it: a typeface that is not installed becomes the default
// sans-serif one, and an italic style becomes the family's "Oblique" face where it has no
// "Italic" one. Height, bold, italic and underline are kept; without this a missing face
// is drawn plain, with neither bold, italic nor underline.
juce::Font withInstalledTypeface (const juce::Font& font);
