#pragma once

#include <juce_core/juce_core.h>

// Bytes from outside (a reply body, a file) as text. They are UTF-8, taken only in its strict
// form (shortest encodings, no surrogates, nothing above U+10FFFF): JUCE accepts overlong
// forms too but measures a string again by its characters when it copies it, and writes
// past the end of the copy. Bytes that are not strict UTF-8 (a server answering in Latin-1)
// are read one character per byte, so their text still shows; NUL bytes are dropped. Time
// and memory are linear in the size.
juce::String untrustedTextOf (const void* data, size_t size);

// Whether the bytes are UTF-8 in its strict form.
bool isStrictUtf8 (const void* data, size_t size);
