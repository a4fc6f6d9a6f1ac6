/*
 * Finds the embedded resource named after the file, with dots turned into underscores, and decodes
 * it through JUCE's image cache.
 */
#include "editor/EmbeddedImage.h"

#include <BinaryData.h>

juce::Image getImageFromResourceFileName (const juce::String& fileName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (fileName.replaceCharacter ('.', '_').toRawUTF8(), size);
    if (data == nullptr || size == 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}
