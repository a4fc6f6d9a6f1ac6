/*
 * Formats a parameter's value as display text and finds a sound's position in the sound list from
 * its number.
 */
#include "tools/emulator/EmulatedModule.h"

juce::String EmulatedParameter::displayText() const
{
    // A name is used only when value is a valid index into valueNames, so an empty list always
    // falls back to number plus unit.
    if (juce::isPositiveAndBelow (value, valueNames.size()))
        return valueNames[value];
    return juce::String (value + displayOffset) + unit;
}

int EmulatedModule::findSoundByNumber (int number) const
{
    // A linear scan that returns the first match on duplicate numbers, and −1 when none matches.
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].number == number)
            return (int) i;
    return -1;
}
