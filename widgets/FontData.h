#pragma once

#include <juce_graphics/juce_graphics.h>

// Whether bytes hold a font a typeface can be made from: a TrueType or OpenType file (or the
// first font of a collection) whose table directory lies inside the data and names the
// tables every face needs, a character map with at least one encoding among them.
bool isFontData (const void* data, size_t size);

// The typeface made from font bytes; null when the bytes are not a font. The framework
// makes a typeface from any bytes, and its FreeType code then dereferences a null face.
juce::Typeface::Ptr typefaceFromFontData (const void* data, size_t size);
