#include "widgets/NeedleVuMeter.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/TruncatedInt.h"

NeedleVuMeter::NeedleVuMeter (const juce::Image& background, const juce::Image& needleStrip, int frames)
    : backgroundImage (background),
      needleImage (needleStrip),
      numFrames (filmStripFrames::atLeastOneFrame (frames))
{
    frameWidth = needleImage.getWidth();
    frameHeight = filmStripFrames::frameHeightOf (needleImage, numFrames);
}

NeedleVuMeter::~NeedleVuMeter() = default;

void NeedleVuMeter::setValue (float value)
{
    // Frame -1 and the first frame that starts below the strip already show no needle, so
    // keeping the index between them changes no picture and keeps the arithmetic in range.
    const auto pastStrip = frameHeight > 0 ? juce::jmax (numFrames, needleImage.getHeight() / frameHeight + 1)
                                           : numFrames;
    currentFrame = truncatedWithin ((float) (numFrames - 1) * value, -1, pastStrip);
    repaint();
}

void NeedleVuMeter::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);

    filmStripFrames::drawFrame (g, needleImage, currentFrame, frameWidth, frameHeight);
}
