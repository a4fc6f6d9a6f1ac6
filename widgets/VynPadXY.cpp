#include "widgets/VynPadXY.h"
#include "widgets/CallbackCopy.h"
#include <cmath>

VynPadXY::VynPadXY (const juce::Image& background, const juce::Image& knob, int marginXToUse, int marginYToUse)
    : backgroundImage (background),
      knobImage (knob),
      knobWidth (knob.isValid() ? knob.getWidth() : 0),
      knobHeight (knob.isValid() ? knob.getHeight() : 0),
      marginX (marginXToUse),
      marginY (marginYToUse)
{
    knobX = marginX;
    knobY = marginY;
    repaint();
}

VynPadXY::~VynPadXY() = default;

VynPadXY::Axis VynPadXY::horizontalAxis() const noexcept
{
    return { marginX, (juce::int64) getWidth() - 3 * (juce::int64) marginX - knobWidth / 2 };
}

VynPadXY::Axis VynPadXY::verticalAxis() const noexcept
{
    return { marginY, (juce::int64) getHeight() - 3 * (juce::int64) marginY - knobHeight / 2 };
}

int VynPadXY::clampedToTravel (int position, Axis axis) noexcept
{
    // When the pad is too small for its margins and knob the low limit wins.
    return (int) juce::jmax (axis.margin, juce::jmin ((juce::int64) position, axis.margin + axis.span));
}

float VynPadXY::valueAt (int position, Axis axis) const noexcept
{
    // An axis without travel has nothing to divide by: it reports its minimum.
    if (axis.span <= 0)
        return minValue;

    return minValue + (float) (position - axis.margin) * (maxValue - minValue) / (float) axis.span;
}

float VynPadXY::withinRange (float value) const noexcept
{
    return std::isnan (value) ? minValue : juce::jlimit (minValue, maxValue, value);
}

int VynPadXY::positionFor (float value, Axis axis) const noexcept
{
    const auto range = maxValue - minValue;

    if (axis.span <= 0 || ! (range > 0.0f))
        return axis.margin;

    const auto position = (double) axis.span * (double) ((value - minValue) / range) + (double) axis.margin;
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                               (double) std::numeric_limits<int>::max(), position);
}

void VynPadXY::setKnobPosition (const juce::MouseEvent& e)
{
    const auto mouse = e.getEventRelativeTo (this).getPosition();
    const auto xAxis = horizontalAxis();
    const auto yAxis = verticalAxis();

    knobX = clampedToTravel (mouse.x - knobWidth / 2, xAxis);
    knobY = clampedToTravel (mouse.y - knobHeight / 2, yAxis);
    repaint();

    valueX = valueAt (knobX, xAxis);
    valueY = valueAt (knobY, yAxis);

    callCopyOf (onValueChange, valueX, valueY);
}

void VynPadXY::setValues (float x, float y)
{
    // Kept inside the range, so the knob stays on its travel and no value overflows the
    // pixel arithmetic.
    valueX = withinRange (x);
    valueY = withinRange (y);
    knobX = positionFor (valueX, horizontalAxis());
    knobY = positionFor (valueY, verticalAxis());
    repaint();
}

void VynPadXY::mouseDown (const juce::MouseEvent& e)
{
    // The value report may delete the pad (a page rebuilt from it).
    const juce::Component::SafePointer<VynPadXY> self (this);
    setKnobPosition (e);

    if (self != nullptr)
        callCopyOf (onMouseDownUp, e);
}

void VynPadXY::mouseDrag (const juce::MouseEvent& e)
{
    setKnobPosition (e);
}

void VynPadXY::mouseUp (const juce::MouseEvent& e)
{
    // The value report may delete the pad (a page rebuilt from it).
    const juce::Component::SafePointer<VynPadXY> self (this);
    setKnobPosition (e);

    if (self != nullptr)
        callCopyOf (onMouseDownUp, e);
}

void VynPadXY::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);

    if (knobImage.isValid())
        g.drawImageAt (knobImage, knobX, knobY);
}
