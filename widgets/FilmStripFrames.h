#pragma once

#include <juce_graphics/juce_graphics.h>
#include <cmath>

// Frame arithmetic shared by the controls that draw one frame of a vertical film strip.
namespace filmStripFrames
{
// A strip always has at least one frame, whatever the layout says, so the frame height
// (strip height / frames) is always defined.
inline int atLeastOneFrame (int frames) noexcept
{
    return juce::jmax (1, frames);
}

// Height of one frame of a strip cut into frames (at least one); 0 without a picture.
inline int frameHeightOf (const juce::Image& strip, int frames) noexcept
{
    return strip.isValid() ? strip.getHeight() / atLeastOneFrame (frames) : 0;
}

// Position of value within [minimum, maximum] as 0 ... 1. An empty or reversed range and a
// value that is not a number give 0, so such a control shows its first frame.
inline double proportionInRange (double value, double minimum, double maximum) noexcept
{
    const auto length = maximum - minimum;

    if (! (length > 0.0) || ! std::isfinite (length))
        return 0.0;

    const auto p = (value - minimum) / length;
    return std::isfinite (p) ? p : 0.0;
}

// Draws frame index of strip at its natural size at (0, 0). Only the part of the frame that
// lies inside the strip shows; an empty frame draws nothing.
inline void drawFrame (juce::Graphics& g, const juce::Image& strip, int index, int frameWidth, int frameHeight)
{
    if (! strip.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return;

    g.drawImage (strip, 0, 0, frameWidth, frameHeight, 0, index * frameHeight, frameWidth, frameHeight);
}
} // namespace filmStripFrames
