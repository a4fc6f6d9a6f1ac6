#pragma once

#include <juce_core/juce_core.h>

// Puts new bytes in place of a file's so that the file holds either all of its old bytes or
// all of the new ones, whatever fails on the way (a full disk, a spent quota): the bytes go
// through one stream to a temporary file beside it, are flushed to the disk and counted, and
// only then does that file take the other's name. On failure the file is as it was, no
// temporary file is left, and the result says what failed. The folder must exist.
//
// A symbolic link stays a link: the file it leads to (through every link on the way) is the
// one replaced, with the temporary file beside it. The replaced file keeps its permissions.
juce::Result replaceFileAtomically (const juce::File& target, const void* data, size_t size);
