#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// A mouse event as the framework would deliver it to `target`, at `position` in its own
// coordinates, for a press that started at `downPosition`.
inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<float> position,
                                      bool wasDragged = false,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, downPosition, now, 1, wasDragged);
}

inline bool coloursClose (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance
        && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Whether any pixel of the image is (nearly) the given colour.
inline bool imageContains (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (coloursClose (image.getPixelAt (x, y), colour, tolerance))
                return true;

    return false;
}

inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace testsupport
