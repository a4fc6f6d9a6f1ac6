#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The near-black panel background with the maker's mark and the product name in dark grey. */
void paintPanelBackground (juce::Graphics& g, int width, int height);
} // namespace artwork
