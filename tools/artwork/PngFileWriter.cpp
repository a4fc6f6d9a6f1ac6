#include "tools/artwork/PngFileWriter.h"

namespace artwork
{
PngFileWriter::PngFileWriter (juce::File outputFolder) : folder (std::move (outputFolder)) {}

bool PngFileWriter::write (const Artwork& artwork) const
{
    // The software renderer and a fixed PNG encoder make every run give the same bytes.
    juce::Image image (artwork.opaque ? juce::Image::RGB : juce::Image::ARGB,
                       artwork.width, artwork.height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        artwork.paint (g, artwork.width, artwork.height);
    }

    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return false;

    // replaceWithData writes a fresh file; a FileOutputStream would append to an old one.
    return folder.getChildFile (artwork.fileName).replaceWithData (png.getData(), png.getDataSize());
}

bool PngFileWriter::copy (const ArtworkCopy& artworkCopy) const
{
    juce::MemoryBlock bytes;
    if (! folder.getChildFile (artworkCopy.sourceFileName).loadFileAsData (bytes))
        return false;

    return folder.getChildFile (artworkCopy.fileName).replaceWithData (bytes.getData(), bytes.getSize());
}
} // namespace artwork
