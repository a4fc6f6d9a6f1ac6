/*
 * Checks that isFontData and typefaceFromFontData both accept a whole TrueType font, bare or
 * wrapped as a one-font collection, and both reject truncated, damaged or non-font bytes. The
 * helpers find a .ttf on the system, locate a table record by its tag in the font's table
 * directory and patch big-endian fields, so each damaged variant is an edited copy of the same
 * bytes. Every row goes through both functions, so they must agree, and any typeface they make
 * must carry a name. The test is skipped when no .ttf can be loaded.
 */
#include "widgets/FontData.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
// Any TrueType file the system has, to stand in for an embedded font.
juce::MemoryBlock systemFontBytes()
{
    // Folders are searched in this order, recursively, and the first file that loads with at least
    // one byte wins; an empty block means none did.
    for (const auto* folder : { "/usr/share/fonts", "/usr/local/share/fonts", "/Library/Fonts", "/System/Library/Fonts" })
        for (const auto& file : juce::File (folder).findChildFiles (juce::File::findFiles, true, "*.ttf"))
        {
            juce::MemoryBlock bytes;
            if (file.loadFileAsData (bytes) && bytes.getSize() > 0)
                return bytes;
        }
    return {};
}

// The table directory holds a big-endian 16-bit table count at offset 4, then 16-byte records from
// offset 12, each starting with a 4-byte tag, so record 2 sits at 12 + 32 = 44. The block is
// assumed to hold the whole directory.
juce::uint8* tableRecord (juce::MemoryBlock& font, const char* tag)
{
    auto* bytes = static_cast<juce::uint8*> (font.getData());
    const int numTables = juce::ByteOrder::bigEndianShort (bytes + 4);
    for (int i = 0; i < numTables; ++i)
        if (std::memcmp (bytes + 12 + 16 * i, tag, 4) == 0)
            return bytes + 12 + 16 * i;
    return nullptr;
}

void writeBigEndian (juce::uint8* at, juce::uint32 value)
{
    // The most significant byte goes last-index-first: 0x01020304 is written as 01 02 03 04.
    for (int i = 3; i >= 0; --i, value >>= 8)
        at[i] = (juce::uint8) value;
}

// The font as the only member of a collection: a 16-byte header in front, table offsets
// counted from the start of the collection.
juce::MemoryBlock asCollection (juce::MemoryBlock font)
{
    constexpr juce::uint32 headerSize = 16;
    const int numTables = juce::ByteOrder::bigEndianShort (static_cast<juce::uint8*> (font.getData()) + 4);
    for (int i = 0; i < numTables; ++i)
    {
        // A record's table offset is its bytes 8 to 11. In a collection, offsets count from the
        // collection's start, so each one grows by the header's 16 bytes, e.g. 0x100 becomes
        // 0x110.
        auto* offset = static_cast<juce::uint8*> (font.getData()) + 12 + 16 * i + 8;
        writeBigEndian (offset, juce::ByteOrder::bigEndianInt (offset) + headerSize);
    }

    juce::MemoryBlock collection;
    // The last four bytes give headerSize as the offset at which the font's own bytes begin.
    const juce::uint8 header[headerSize] = { 't', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, (juce::uint8) headerSize };
    collection.append (header, headerSize);
    collection.append (font.getData(), font.getSize());
    return collection;
}
} // namespace

TEST (FontData, OnlyAWholeFontMakesATypeface)
{
    const auto font = systemFontBytes();
    if (font.isEmpty())
        GTEST_SKIP() << "the system has no TrueType file";

    auto withoutCharacterMap = font;
    // The ASSERT stops the test before memcpy could be handed a null record when the font has no
    // cmap.
    ASSERT_NE (tableRecord (withoutCharacterMap, "cmap"), nullptr);
    std::memcpy (tableRecord (withoutCharacterMap, "cmap"), "cmaq", 4);

    auto withoutEncodings = font;
    // The cmap record's offset field leads to the table itself, whose bytes 2 and 3 hold its
    // big-endian count of encoding records; zeroing them leaves a map with no encodings.
    auto* cmap = static_cast<juce::uint8*> (withoutEncodings.getData())
                 + juce::ByteOrder::bigEndianInt (tableRecord (withoutEncodings, "cmap") + 8);
    cmap[2] = cmap[3] = 0;

    int pictureSize = 0, pageSize = 0;
    const auto* picture = BinaryData::getNamedResource ("bkg_png", pictureSize);
    const auto* page = BinaryData::getNamedResource ("help_htm", pageSize);
    ASSERT_GT (pictureSize, 0);
    ASSERT_GT (pageSize, 0);

    struct Row { const char* what; const void* data; size_t size; bool isFont; };
    const auto collection = asCollection (font);
    const Row rows[] = {
        { "a TrueType file", font.getData(), font.getSize(), true },
        { "the same in a collection", collection.getData(), collection.getSize(), true },
        { "its header alone", font.getData(), 12, false },
        { "its first half", font.getData(), font.getSize() / 2, false },
        { "no character map", withoutCharacterMap.getData(), withoutCharacterMap.getSize(), false },
        { "a character map without encodings", withoutEncodings.getData(), withoutEncodings.getSize(), false },
        { "a picture", picture, (size_t) pictureSize, false },
        { "a page", page, (size_t) pageSize, false },
        { "nothing", nullptr, 0, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row is checked against both functions, so a mismatch shows which one disagrees.
        EXPECT_EQ (isFontData (row.data, row.size), row.isFont);
        const auto typeface = typefaceFromFontData (row.data, row.size);
        EXPECT_EQ (typeface != nullptr, row.isFont);
        EXPECT_TRUE (typeface == nullptr || typeface->getName().isNotEmpty());
    }
}
