#pragma once

#include <juce_core/juce_core.h>

// Embedded text files are read one character per byte (Latin-1), up to the first zero
// byte or their size, whichever comes first.
inline juce::String latin1TextUpToNul (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    juce::Array<juce::juce_wchar> characters;

    for (int i = 0; i < size && bytes[i] != 0; ++i)
        characters.add ((juce::juce_wchar) bytes[i]);

    return juce::String (juce::CharPointer_UTF32 (characters.begin()), (size_t) characters.size());
}
