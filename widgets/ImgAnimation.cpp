/*
 * Shows one frame of a vertical film strip chosen by a value from 0 to 1. The constructor fixes
 * the frame size from the strip and its frame count, setValue picks the frame, and paint draws it.
 */
#include "widgets/ImgAnimation.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/TruncatedInt.h"

ImgAnimation::ImgAnimation (const juce::Image& filmStrip, int frames)
    : image (filmStrip), numFrames (filmStripFrames::atLeastOneFrame (frames))
{
    frameWidth = image.getWidth();
    frameHeight = filmStripFrames::frameHeightOf (image, numFrames);
}

ImgAnimation::~ImgAnimation() = default;

void ImgAnimation::setValue (float value)
{
    currentFrame = truncatedWithin ((float) (numFrames - 1) * value, 0, numFrames - 1);

    // A one-frame strip never changes, so it needs no repaint.
    if (numFrames >= 2)
        repaint();
}

void ImgAnimation::paint (juce::Graphics& g)
{
    if (! image.isValid())
    {
        g.fillAll (juce::Colours::black);
        return;
    }

    filmStripFrames::drawFrame (g, image, currentFrame, frameWidth, frameHeight);
}
