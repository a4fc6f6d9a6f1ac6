#include "editor/pages/VynKestalParamSlider.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PressMovement.h"
#include "widgets/TruncatedInt.h"

namespace
{
    constexpr int corner = 5;
    constexpr int thumbInset = 2;
    constexpr int narrowTrackDivisor = 4;   // the track of a parameter with fewer than three values
    constexpr int thumbShareOfTrack = 8;    // the thumb is at least this share of the track
    constexpr float textFontHeight = 20.0f;
    // Far above the rounding of a share of the track, far below the value a pixel moves.
    constexpr double integerTolerance = 1.0e-9;

    int barWidthFor (int width, int maxValue)
    {
        return maxValue >= 2 ? width : width / narrowTrackDivisor;
    }

    int thumbWidthFor (int barWidth, int maxValue)
    {
        // A maximum of 0 or less has no value to step through: the thumb keeps its least width.
        const int perValue = maxValue > 0 ? barWidth / (maxValue + 1) : 0;
        return juce::jmax (barWidth / thumbShareOfTrack, perValue);
    }
}

VynKestalParamSlider::VynKestalParamSlider (int width, int max, int index, juce::String parameterId, juce::String name)
    : paramIndex (index),
      maxValue (max),
      displayName (std::move (name)),
      barWidth (barWidthFor (width, max)),
      thumbWidth (thumbWidthFor (barWidth, max)),
      textArea (0, 0, width, textHeight)
{
    setSize (width, sliderHeight);
    setComponentID (parameterId);
    setDescription ("Slider: " + displayName);

    setSliderStyle (juce::Slider::LinearHorizontal);
    // A maximum of 0 or less gives no range to drag over; the slider keeps a range the
    // framework accepts and never moves (see mouseDrag).
    setRange (0.0, hasRange() ? (double) maxValue : 1.0, 0.0);
    setSliderSnapsToMousePosition (false);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour());
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour());
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, sliderHeight);
    setMouseDragSensitivity (juce::jmax (1, barWidth - thumbWidth));
    setScrollWheelEnabled (false);
}

VynKestalParamSlider::~VynKestalParamSlider()
{
    onValueBoxDoubleClick = nullptr;
}

void VynKestalParamSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (dragDirection == undecided)
    {
        const auto offset = e.getOffsetFromDragStart();
        if (std::abs (offset.y) > dragThreshold)
        {
            dragDirection = vertical;
            return;
        }
        if (std::abs (offset.x) <= dragThreshold)
            return;

        dragDirection = horizontal;
        setViewportIgnoreDragFlag (true);
    }

    if (dragDirection != horizontal || ! hasRange() || ! isEnabled())
        return;

    juce::Slider::mouseDrag (e);
    // The module's text stays while the value keeps its integer.
    if (const int value = truncatedToInt (getValue()); value != shownValue)
        showValueSet (value);
}

void VynKestalParamSlider::mouseUp (const juce::MouseEvent& e)
{
    // The framework slider's own mouse-up is left out: a release changes no value.
    dragDirection = undecided;
    setViewportIgnoreDragFlag (false);

    if (e.getNumberOfClicks() == 2)
    {
        if (maxValue == valueEntryMaximum && textArea.contains (e.getPosition()))
            callCopyOf (onValueBoxDoubleClick, shownValue, displayName);
        return;
    }

    if (pressWasDragged (e) || maxValue != 1)
        return;

    showValueSet (shownValue <= 0 ? 1 : 0);
    setValue (shownValue, juce::sendNotificationAsync);
}

double VynKestalParamSlider::snapValue (double attemptedValue, DragMode)
{
    const double nearest = std::round (attemptedValue);
    return std::abs (attemptedValue - nearest) < integerTolerance ? nearest : attemptedValue;
}

void VynKestalParamSlider::showReportedValue (int value, const juce::String& text)
{
    const bool changed = value != shownValue || text != valueText;
    valueText = text;
    shownValue = value;
    setValue (value, juce::dontSendNotification);
    if (changed)
        repaint();
}

void VynKestalParamSlider::showValueSet (int value)
{
    shownValue = value;
    valueText = juce::String (value);
    repaint();
}

juce::Rectangle<int> VynKestalParamSlider::trackBounds() const noexcept
{
    return { 0, textHeight, barWidth, getHeight() - textHeight };
}

int VynKestalParamSlider::thumbX() const noexcept
{
    if (! hasRange())
        return thumbInset;

    const int travel = juce::jmax (0, barWidth - thumbWidth - 2 * thumbInset);
    return thumbInset + travel * juce::jlimit (0, maxValue, shownValue) / maxValue;
}

void VynKestalParamSlider::paint (juce::Graphics& g)
{
    const int h = getHeight();

    if (displayName.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.setFont (textFontHeight);
        g.drawText (displayName + ": " + valueText, textArea, juce::Justification::centredLeft, true);
    }

    const auto track = trackBounds().toFloat();
    g.setColour (barColour.darker (1.0f).darker (1.0f));
    g.fillRoundedRectangle (track, (float) corner);

    g.setColour (barColour);
    g.fillRoundedRectangle ((float) thumbX(), (float) (textHeight + thumbInset), (float) thumbWidth,
                            (float) (h - textHeight - 2 * thumbInset), (float) corner);
    g.drawRoundedRectangle (track, (float) corner, 1.0f);
}
