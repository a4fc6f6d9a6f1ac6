#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Opaque black on a bright colour, opaque white on a dark one, by perceived brightness
// sqrt (0.241 r² + 0.691 g² + 0.068 b²) with the channels taken from 0 to 1. JUCE's
// Colour::contrasting() has the same rule in single precision, which rounds one colour
// (0xFF0B86ED, brightness just under 0.5) up to 0.5 and gives it black text.
inline juce::Colour contrastingColour (juce::Colour background)
{
    const auto r = background.getRed() / 255.0;
    const auto g = background.getGreen() / 255.0;
    const auto b = background.getBlue() / 255.0;
    const auto brightness = std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b);
    return juce::Colour (brightness >= 0.5 ? 0xFF000000 : 0xFFFFFFFF);
}
