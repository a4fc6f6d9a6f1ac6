#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace artwork
{
/** One picture that the tool writes: its file name, pixel size, pixel format and painter. */
struct Artwork
{
    juce::String fileName;
    int width = 0;
    int height = 0;
    bool opaque = false; // written as RGB without an alpha channel
    std::function<void (juce::Graphics&, int width, int height)> paint;
};

/** A file written as a byte-for-byte copy of another one, for resources that must be identical. */
struct ArtworkCopy
{
    juce::String sourceFileName;
    juce::String fileName;
};

std::vector<Artwork> makeArtworkList();
std::vector<ArtworkCopy> makeArtworkCopies();
} // namespace artwork
