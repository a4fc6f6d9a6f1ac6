#pragma once

#include "tools/artwork/Artwork.h"

#include <juce_core/juce_core.h>

namespace artwork
{
/** Renders an artwork into an image and replaces the file of that name in a folder with it. */
class PngFileWriter
{
public:
    explicit PngFileWriter (juce::File outputFolder);

    bool write (const Artwork& artwork) const;
    bool copy (const ArtworkCopy& artworkCopy) const;

private:
    juce::File folder;
};
} // namespace artwork
