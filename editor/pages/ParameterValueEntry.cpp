#include "editor/pages/ParameterValueEntry.h"
#include "editor/pages/TypedDataByte.h"
#include "widgets/LeadingInteger.h"

ParameterValueEntry::ParameterValueEntry (MobileStyleTextEditor& o)
    : overlay (o)
{
}

ParameterValueEntry::~ParameterValueEntry()
{
    forgetTarget();
    overlay.onConfirm = nullptr;
}

void ParameterValueEntry::open (VynKestalParamSlider& slider, int value, const juce::String& name)
{
    forgetTarget();
    target = &slider;
    slider.addComponentListener (this);

    overlay.onConfirm = [this] (const juce::String& text)
    {
        if (target != nullptr)
            apply (*target, text);
    };
    overlay.setInputRestriction (TypedDataByte::maxDigits, TypedDataByte::digits);
    overlay.ShowHide (true, name, juce::String (value), width, height);
}

void ParameterValueEntry::componentBeingDeleted (juce::Component&)
{
    // Only the slider of the last opening is listened to; it is no longer a slider here, so
    // the safe pointer already reads null. Closed, not left open to be confirmed into nothing:
    // the keys typed next go where the focus moves, which takes none of them.
    target = nullptr;
    overlay.ShowHide (false, {}, {}, 0, 0);
}

void ParameterValueEntry::forgetTarget()
{
    if (target != nullptr)
        target->removeComponentListener (this);
    target = nullptr;
}

void ParameterValueEntry::apply (VynKestalParamSlider& slider, const juce::String& text)
{
    // The label shows the number that goes out, whatever was typed, until the module reports
    // its own text. A value the slider already holds, or an emptied entry, sends nothing and
    // keeps the label.
    if (TypedDataByte::isEmptied (text))
        return;

    const int value = leadingIntegerWithin (text, 0, juce::jmax (0, slider.maxValue));
    if ((double) value == slider.getValue())
        return;

    slider.setValue (value, juce::sendNotificationAsync);
    slider.showValueSet (value);
}
