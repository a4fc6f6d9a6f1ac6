#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How the layout document's attribute values are read. Every attribute of the layout,
// those of the Type elements included, is read by one of these rules.
namespace LayoutValues
{
    // Like C atoi: leading blanks, optional sign, digits up to the first other character;
    // saturates instead of overflowing.
    int readInteger (const juce::String& text);

    // The framework's decimal parser; text that starts with no number, and anything not
    // finite, gives 0.0.
    double readReal (const juce::String& text);

    // Sizes the layout gives in pixels are kept within 0 ... largestExtent, and positions and
    // offsets within -largestExtent ... largestExtent: beyond any screen, small enough that
    // sizes and positions add up without overflowing wherever they are combined, and that a
    // control made of one-pixel rows stays a few ten thousand rows.
    constexpr int largestExtent = 1 << 15;
    int boundedExtent (int pixels);
    int boundedPosition (int pixels);

    // True when the first non-blank character is 1, t, T, y or Y.
    bool readBoolean (const juce::String& text);

    // AARRGGBB: every hexadecimal digit is shifted in from the right, everything else skipped.
    juce::Colour readColour (const juce::String& text);

    // "bkg.png" -> "bkg_png", "my-bkg.png" -> "mybkg_png".
    juce::String resourceKeyFromFileName (const juce::String& fileName);

    // The embedded resource a layout names by file name; size 0 when there is none.
    struct Resource
    {
        const char* data = nullptr;
        int size = 0;

        bool isFound() const noexcept { return data != nullptr && size > 0; }
    };
    Resource findResource (const juce::String& fileName);

    // The decoded picture of a named resource, shared through the image cache; a null
    // image when the resource is missing or does not decode.
    juce::Image loadImage (const juce::String& fileName);

    // The typeface made from a named font resource; null when there is none or its bytes
    // are not a font (a picture, a page).
    juce::Typeface::Ptr loadTypeface (const juce::String& fileName);

    // Element names that the layout matches ignoring case (JUCE's hasTagName asserts on
    // a case mismatch in debug builds).
    bool tagNameMatches (const juce::XmlElement& element, const juce::String& name);
    const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& name);

    // Attribute readers with the value kinds above; an absent attribute gives the default.
    int integerAttribute (const juce::XmlElement& element, const char* name, int defaultValue = 0);
    // Integers that are sizes or positions in pixels, bounded as above.
    int extentAttribute (const juce::XmlElement& element, const char* name, int defaultValue = 0);
    int positionAttribute (const juce::XmlElement& element, const char* name);
    double realAttribute (const juce::XmlElement& element, const char* name);
    bool booleanAttribute (const juce::XmlElement& element, const char* name, bool defaultValue);
    juce::Colour colourAttribute (const juce::XmlElement& element, const char* name);
}
