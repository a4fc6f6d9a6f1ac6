#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

// Film strips with one flat colour per frame, snapshots and synthetic mouse events for
// driving the peripheral controls without a display.
namespace peripheral_test
{
inline juce::Colour frameColour (int frame)
{
    return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 0x40);
}

// frames pictures of frameWidth x frameHeight, stacked vertically (or side by side).
inline juce::Image makeStrip (int frameWidth, int frameHeight, int frames, bool sideBySide = false)
{
    juce::Image strip (juce::Image::ARGB, sideBySide ? frameWidth * frames : frameWidth,
                       sideBySide ? frameHeight : frameHeight * frames, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColour (k));
        if (sideBySide)
            g.fillRect (k * frameWidth, 0, frameWidth, frameHeight);
        else
            g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }

    return strip;
}

inline juce::Image makeSolid (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 bool dragged = false, juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition, now, 1, dragged);
}

inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// The framework finds what lies under a point only inside a window, so a control whose
// mouse handling looks up positions is put on the (virtual) desktop.
inline void putOnDesktop (juce::Component& c)
{
    c.setVisible (true);
    c.addToDesktop (0);
}

inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline ::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                         << " but expected " << expected.toDisplayString (true);
}
} // namespace peripheral_test
