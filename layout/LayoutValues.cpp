/*
 * Reads the layout's attribute values and embedded resources for the layout reader and the type
 * builders. Numbers are parsed, non-finite results become zero, and pixel values are clamped; file
 * names become keys into the embedded binary data, whose bytes are decoded into images or
 * typefaces on request.
 */
#include "layout/LayoutValues.h"

#include "BinaryData.h"
#include "widgets/DecimalText.h"
#include "widgets/FontData.h"
#include "widgets/LeadingInteger.h"

#include <cmath>
#include <limits>

namespace LayoutValues
{
namespace
{
bool isBlank (juce::juce_wchar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}

int readInteger (const juce::String& text)
{
    return leadingIntegerWithin (text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

double readReal (const juce::String& text)
{
    const auto value = decimalValueOf (text);
    // NaN and infinities become 0.0.
    return std::isfinite (value) ? value : 0.0;
}

int boundedExtent (int pixels)
{
    // For example -5 gives 0 and 40000 gives 32768.
    return juce::jlimit (0, largestExtent, pixels);
}

int boundedPosition (int pixels)
{
    // Here -40000 gives -32768 and 40000 gives 32768.
    return juce::jlimit (-largestExtent, largestExtent, pixels);
}

bool readBoolean (const juce::String& text)
{
    auto p = text.getCharPointer();
    // Empty text stops at the terminating zero and reads false.
    while (isBlank (*p))
        ++p;
    const auto c = *p;
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

juce::Colour readColour (const juce::String& text)
{
    // The framework's parser shifts in every hexadecimal digit and skips everything else.
    return juce::Colour::fromString (text);
}

juce::String resourceKeyFromFileName (const juce::String& fileName)
{
    // Every dot is replaced, so "a.b.png" gives "a_b_png".
    return fileName.replaceCharacter ('.', '_').removeCharacters ("-");
}

Resource findResource (const juce::String& fileName)
{
    if (fileName.isEmpty())
        return {};

    Resource resource;
    resource.data = BinaryData::getNamedResource (resourceKeyFromFileName (fileName).toRawUTF8(), resource.size);
    // A name found with zero size counts as missing and gives the empty Resource.
    if (! resource.isFound())
        return {};
    return resource;
}

juce::Image loadImage (const juce::String& fileName)
{
    const auto resource = findResource (fileName);
    if (! resource.isFound())
        return {};
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::Typeface::Ptr loadTypeface (const juce::String& fileName)
{
    const auto resource = findResource (fileName);
    if (! resource.isFound())
        return {};
    // The size is never negative here, as isFound requires it to be above 0.
    return typefaceFromFontData (resource.data, (size_t) resource.size);
}

bool tagNameMatches (const juce::XmlElement& element, const juce::String& name)
{
    return element.getTagName().equalsIgnoreCase (name);
}

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& name)
{
    // The first child of that name wins; later ones are ignored.
    for (auto* child : parent.getChildIterator())
        if (tagNameMatches (*child, name))
            return child;
    return nullptr;
}

int integerAttribute (const juce::XmlElement& element, const char* name, int defaultValue)
{
    // A present but non-numeric value reads 0, not defaultValue: Width="abc" gives 0.
    return element.hasAttribute (name) ? readInteger (element.getStringAttribute (name)) : defaultValue;
}

int extentAttribute (const juce::XmlElement& element, const char* name, int defaultValue)
{
    return boundedExtent (integerAttribute (element, name, defaultValue));
}

int positionAttribute (const juce::XmlElement& element, const char* name)
{
    return boundedPosition (integerAttribute (element, name));
}

double realAttribute (const juce::XmlElement& element, const char* name)
{
    // An absent attribute reads as empty text and so gives 0.0.
    return readReal (element.getStringAttribute (name));
}

bool booleanAttribute (const juce::XmlElement& element, const char* name, bool defaultValue)
{
    // A present but empty value reads false, whatever defaultValue is.
    return element.hasAttribute (name) ? readBoolean (element.getStringAttribute (name)) : defaultValue;
}

juce::Colour colourAttribute (const juce::XmlElement& element, const char* name)
{
    return readColour (element.getStringAttribute (name));
}
} // namespace LayoutValues
