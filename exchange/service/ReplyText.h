#pragma once

#include <juce_core/juce_core.h>

// A reply body as text. Replies are UTF-8, taken only in its strict form (shortest
// encodings, no surrogates, nothing above U+10FFFF): JUCE accepts overlong forms too but
// measures a string again by its characters when it copies it, and writes past the end of
// the copy. A body that is not strict UTF-8 (a server answering in Latin-1) is read one
// character per byte, so its text still shows.
juce::String replyTextOf (const void* data, size_t size);

// Whether the bytes are UTF-8 in its strict form.
bool isStrictUtf8 (const void* data, size_t size);
