/*
 * Draws a toggle button by cutting a vertical film strip into equal frames and showing one frame
 * per state. A press sets isPressed and, where the strip has a pressed picture, moves to it. The
 * release flips the toggle state of a latching button, or fires onClick for a momentary one. While
 * a latching button is not held, paint sets its frame from the toggle state. A popup click changes
 * no state and only calls onPopupClick on release.
 */
#include "widgets/ImgToggleButton.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/CallbackCopy.h"

#include "widgets/PopupClick.h"

namespace
{
constexpr int momentaryFrameCount = 2;
constexpr int pressedFrame = 1;
// A latching strip shows a pressed picture only when it has one between off and on.
constexpr int minFramesWithPressedPicture = 3;
}

ImgToggleButton::ImgToggleButton (const juce::Image& filmStrip, int frameCount, bool latching, bool reversed)
    : juce::ToggleButton (juce::String()),
      isLatch (latching),
      isReversed (reversed),
      image (filmStrip),
      numFrames (latching ? filmStripFrames::atLeastOneFrame (frameCount) : momentaryFrameCount)
{
    if (image.isValid())
    {
        frameWidth = image.getWidth();
        frameHeight = filmStripFrames::frameHeightOf (image, numFrames);
        setSize (frameWidth, frameHeight);
    }
}

ImgToggleButton::~ImgToggleButton() = default;

void ImgToggleButton::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClick (e))
        return;

    isPressed = true;
    // A latching strip of 1 or 2 frames has only off and on pictures, so the press keeps the
    // current frame. From 3 frames up, frame 1 is the pressed picture.
    if (isLatch && numFrames < minFramesWithPressedPicture)
        return;

    currentFrame = pressedFrame;
    repaint();
}

void ImgToggleButton::mouseUp (const juce::MouseEvent& e)
{
    if (isPopupClick (e))
    {
        callCopyOf (onPopupClick);
        return;
    }

    isPressed = false;
    // Listeners and onClick may delete the button.
    juce::Component::SafePointer<ImgToggleButton> self (this);

    if (isLatch)
    {
        setToggleState (! getToggleState(), juce::sendNotification);
        // A listener may have deleted the button, so no member may be touched after this.
        if (self == nullptr)
            return;
        // Frame 0 is off and the last frame is on; with 3 frames, on shows frame 2.
        currentFrame = getToggleState() ? numFrames - 1 : 0;
    }
    else
    {
        currentFrame = 0;
        callCopyOf (onClick);
        if (self == nullptr)
            return;
    }

    repaint();
}

int ImgToggleButton::getFrameToDraw() const noexcept
{
    // With 3 frames reversed, currentFrame 0 draws frame 2.
    return isReversed ? numFrames - 1 - currentFrame : currentFrame;
}

void ImgToggleButton::paint (juce::Graphics& g)
{
    // This picks up a toggle state that was set without a click, which mouseUp never sees.
    if (isLatch && ! isPressed)
        currentFrame = getToggleState() ? numFrames - 1 : 0;

    if (! image.isValid())
        return;

    // The frame's source rows start at frame index × frameHeight, and the frame is stretched to
    // the button's current size.
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, getFrameToDraw() * frameHeight, frameWidth, frameHeight);
}
