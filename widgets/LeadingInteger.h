#pragma once

#include <juce_core/juce_core.h>

#include <limits>

// The leading decimal integer of a typed text, read as C's atoi reads it (white space, an
// optional sign, then digits; no digits give 0), saturated instead of overflowing, then
// kept to lowest..highest. What the user types into a number field goes through here
// before it can become a data byte, and so do the layout's integer attributes.
inline int leadingIntegerWithin (const juce::String& text, int lowest, int highest) noexcept
{
    const auto isSpace = [] (juce::juce_wchar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };

    auto p = text.getCharPointer();
    while (isSpace (*p))
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = p.getAndAdvance() == '-';

    constexpr juce::int64 saturated = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;
    for (; isDigit (*p); ++p)
        magnitude = juce::jmin (saturated, magnitude * 10 + (*p - '0'));

    return (int) juce::jlimit ((juce::int64) lowest, (juce::int64) highest, negative ? -magnitude : magnitude);
}
