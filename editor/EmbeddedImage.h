#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The embedded image of a file name: its resource name is the file name with every "."
// replaced by "_". Decoded through the image cache, so a call while the image is cached
// returns the same image; a null image when no resource has that name.
juce::Image getImageFromResourceFileName (const juce::String& fileName);
