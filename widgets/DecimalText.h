#pragma once

#include <juce_core/juce_core.h>

// juce::String::getDoubleValue() for text from outside: the same value, except that the
// framework's parser keeps the exponent in an int and overflows it (undefined behaviour) on
// an exponent of ten or more digits. Such an exponent is shortened to nine nines first,
// which still gives infinity or zero, as the longer one means.
inline double decimalValueOf (const juce::String& text)
{
    constexpr int longestExponent = 9;

    auto p = text.getCharPointer().findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        ++p;

    bool pointSeen = false;
    while (p.isDigit() || (*p == '.' && ! pointSeen))
    {
        pointSeen = pointSeen || *p == '.';
        ++p;
    }

    if (*p != 'e' && *p != 'E')
        return text.getDoubleValue();

    ++p;
    if (*p == '-' || *p == '+')
        ++p;

    const auto digitsStart = p;
    while (*p == '0')
        ++p;

    int significantDigits = 0;
    auto digitsEnd = p;
    while (digitsEnd.isDigit())
    {
        ++digitsEnd;
        ++significantDigits;
    }

    if (significantDigits <= longestExponent)
        return text.getDoubleValue();

    const auto shortened = juce::String (text.getCharPointer(), digitsStart)
                           + juce::String::repeatedString ("9", longestExponent);
    return shortened.getDoubleValue();
}
