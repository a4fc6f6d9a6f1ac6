#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

// (int) value, truncated towards zero, with the conversion kept inside [lowest, highest] so
// that no value, NaN or infinity included, overflows the int; NaN counts as 0.
template <typename Real>
inline int truncatedWithin (Real value, int lowest, int highest) noexcept
{
    if (std::isnan (value))
        return juce::jlimit (lowest, highest, 0);

    if (value <= (Real) lowest)  return lowest;
    if (value >= (Real) highest) return highest;
    return (int) value;
}

// (int) value, truncated towards zero; saturated outside int's range, 0 for NaN.
template <typename Real>
inline int truncatedToInt (Real value) noexcept
{
    return truncatedWithin (value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
