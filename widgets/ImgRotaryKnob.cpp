/*
 * A rotary slider drawn as one frame of a vertical film strip. The constructor sets up a
 * drag-controlled slider over 0 to 1 with no text box, where 128 pixels of drag cover the whole
 * range. paint maps the value's position in the range onto a frame index and draws that frame,
 * faded when disabled.
 */
#include "widgets/ImgRotaryKnob.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/TruncatedInt.h"

namespace
{
constexpr int pixelsForFullRange = 128;
constexpr float disabledOpacity = 0.2f;
} // namespace

ImgRotaryKnob::ImgRotaryKnob (const juce::Image& filmStrip, int frames)
    : image (filmStrip), numFrames (filmStripFrames::atLeastOneFrame (frames))
{
    setSliderStyle (RotaryHorizontalVerticalDrag);
    setTextBoxStyle (NoTextBox, false, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderSnapsToMousePosition (false);
    setMouseDragSensitivity (pixelsForFullRange);

    frameWidth = image.getWidth();
    frameHeight = filmStripFrames::frameHeightOf (image, numFrames);
}

ImgRotaryKnob::~ImgRotaryKnob() = default;

int ImgRotaryKnob::getFrameIndex()
{
    const auto p = filmStripFrames::proportionInRange (getValue(), getMinimum(), getMaximum());
    return truncatedWithin ((double) (numFrames - 1) * p, 0, numFrames - 1);
}

void ImgRotaryKnob::paint (juce::Graphics& g)
{
    if (! isEnabled())
        g.setOpacity (disabledOpacity);

    filmStripFrames::drawFrame (g, image, getFrameIndex(), frameWidth, frameHeight);
}

juce::String ImgRotaryKnob::getTextFromValue (double)
{
    // Only the suffix is shown as text; the value itself is ignored.
    return getTextValueSuffix();
}

double ImgRotaryKnob::valueToProportionOfLength (double value)
{
    const auto p = juce::Slider::valueToProportionOfLength (value);
    // A non-finite proportion from the base class becomes 0.
    return std::isfinite (p) ? p : 0.0;
}
