#pragma once

#include <juce_graphics/juce_graphics.h>

// The kit's two shades of a colour: red, green and blue scaled to five sevenths (darker), or
// moved two sevenths of the way towards white (lighter); alpha is kept, results are truncated.
namespace colourSevenths
{
inline juce::uint8 darkenedChannel (juce::uint8 c) noexcept
{
    return (juce::uint8) ((int) c * 5 / 7);
}

inline juce::uint8 lightenedChannel (juce::uint8 c) noexcept
{
    return (juce::uint8) (int) (255.0f - (float) (255 - c) * (5.0f / 7.0f));
}

inline juce::Colour darkened (juce::Colour c) noexcept
{
    return juce::Colour (darkenedChannel (c.getRed()), darkenedChannel (c.getGreen()),
                         darkenedChannel (c.getBlue()), c.getAlpha());
}

inline juce::Colour lightened (juce::Colour c) noexcept
{
    return juce::Colour (lightenedChannel (c.getRed()), lightenedChannel (c.getGreen()),
                         lightenedChannel (c.getBlue()), c.getAlpha());
}
} // namespace colourSevenths
