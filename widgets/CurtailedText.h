#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Multi-line text kept inside an area: its lines centred in the area's width, wrapped at word
// boundaries and at line breaks, the first baseline at `firstBaseline`. Lines that would pass
// the area's bottom move the text up, no higher than the area's top; those that still do not
// fit are cut, and the last line shown ends with an ellipsis.
juce::GlyphArrangement layOutCurtailedText (const juce::Font& font, const juce::String& text,
                                            juce::Rectangle<float> area, float firstBaseline);
