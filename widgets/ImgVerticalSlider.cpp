/*
 * Draws a vertical slider as one thumb image that moves inside the component, while the Slider
 * base class keeps the value and handles the drag. setThumbImage fixes travel, the pixels the
 * thumb can move, and the drag sensitivity from the slider's height at the time of the call. So it
 * must be called after the slider is sized. getThumbY maps the value onto travel, with the minimum
 * at the bottom and the maximum at the top.
 */
#include "widgets/ImgVerticalSlider.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/TruncatedInt.h"

ImgVerticalSlider::ImgVerticalSlider()
{
    setSliderStyle (LinearVertical);
    setTextBoxStyle (NoTextBox, false, 0, 0);
    // An interval of 0 lets the value move continuously.
    setRange (0.0, 1.0, 0.0);
    setSliderSnapsToMousePosition (false);
}

ImgVerticalSlider::~ImgVerticalSlider() = default;

void ImgVerticalSlider::mouseEnter (const juce::MouseEvent&)
{
    // toFront with true also asks for the keyboard focus.
    toFront (true);
}

void ImgVerticalSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled() || ! isDoubleClickReturnEnabled())
        return;

    const auto returnValue = getDoubleClickReturnValue();

    // A return value that is not finite is ignored.
    if (std::isfinite (returnValue))
        setValue (returnValue, juce::sendNotificationAsync);
}

void ImgVerticalSlider::setThumbImage (const juce::Image& thumb)
{
    if (thumb.isValid())
    {
        if (thumbImage != thumb)
            thumbImage = thumb;

        // A slider 100 high with a thumb 20 high gives a travel of 80; a thumb taller than the
        // slider makes it negative.
        travel = getHeight() - thumb.getHeight();
        // The drag divides by this: a thumb as tall as the slider still leaves one pixel.
        setMouseDragSensitivity (juce::jmax (1, travel));
    }

    repaint();
}

int ImgVerticalSlider::getThumbY()
{
    const auto p = filmStripFrames::proportionInRange (getValue(), getMinimum(), getMaximum());
    // With p as the value's proportion of the range: travel 80 and p 0.25 give 80 − 20 = 60, so
    // the minimum sits at travel and the maximum at 0.
    return truncatedWithin ((double) travel - p * (double) travel,
                                             std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max());
}

void ImgVerticalSlider::paint (juce::Graphics& g)
{
    if (thumbImage.isValid())
        g.drawImageAt (thumbImage, 0, getThumbY());
}

juce::String ImgVerticalSlider::getTextFromValue (double)
{
    // Only the suffix is shown, never the number.
    return getTextValueSuffix();
}

double ImgVerticalSlider::valueToProportionOfLength (double value)
{
    const auto p = juce::Slider::valueToProportionOfLength (value);
    return std::isfinite (p) ? p : 0.0;
}
