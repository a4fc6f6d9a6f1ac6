#pragma once

#include <juce_core/juce_core.h>

// What a field for a typed value of 0..127 (a parameter value, a CC number) takes: decimal
// digits, no more of them than 127 has. A number above 127 (999 at most) is kept to 127 where
// the field's text is read.
namespace TypedDataByte
{
    constexpr int maxDigits = 3;
    constexpr const char* digits = "0123456789";

    // A field confirmed with nothing in it names no value: the user cleared it, and nothing
    // is to change, as on Escape (it does not mean 0).
    inline bool isEmptied (const juce::String& text)  { return text.trim().isEmpty(); }
}
