/*
 * Checks that bytes hold a well-formed sfnt font before any typeface is made from them. isFontData
 * either reads a collection header and takes the offset of its first font, or treats the bytes as
 * a bare offset table at 0. isFontAt then walks the table directory, checks every record against
 * the size, and notes in a bitmask which required tables it has seen. typefaceFromFontData hands
 * bytes to the framework only once that check passes. Every multi-byte field is read big-endian
 * through the two helpers.
 */
#include "widgets/FontData.h"

namespace
{
// Packs four characters into a 32-bit tag, first character in the high byte, matching how tags and
// versions are stored; the fifth array slot is the literal's terminator.
constexpr juce::uint32 tagOf (const char (&name)[5]) noexcept
{
    return ((juce::uint32) (juce::uint8) name[0] << 24) | ((juce::uint32) (juce::uint8) name[1] << 16)
         | ((juce::uint32) (juce::uint8) name[2] << 8) | (juce::uint32) (juce::uint8) name[3];
}

juce::uint32 bigEndian32 (const juce::uint8* p) noexcept { return juce::ByteOrder::bigEndianInt (p); }
juce::uint16 bigEndian16 (const juce::uint8* p) noexcept { return juce::ByteOrder::bigEndianShort (p); }

constexpr size_t offsetTableSize = 12;
constexpr size_t tableRecordSize = 16;
constexpr size_t collectionHeaderSize = 16;
constexpr size_t characterMapHeaderSize = 4;
constexpr size_t encodingRecordSize = 8;

// The tables without which FreeType makes no usable face; the framework also selects the
// first character map unchecked.
constexpr juce::uint32 requiredTables[] = { tagOf ("cmap"), tagOf ("head"), tagOf ("hhea"), tagOf ("hmtx"), tagOf ("maxp") };
constexpr juce::uint32 characterMapTag = tagOf ("cmap");

bool isSfntVersion (juce::uint32 version) noexcept
{
    return version == 0x00010000 || version == tagOf ("OTTO") || version == tagOf ("true");
}

bool hasEncodings (const juce::uint8* table, size_t length) noexcept
{
    if (length < characterMapHeaderSize)
        return false;

    // The encoding count sits at byte 2; dividing the remaining length by the record size, instead
    // of multiplying the count, cannot overflow. A length of 20 holds (20 - 4) / 8 = 2 records.
    const size_t encodings = bigEndian16 (table + 2);
    return encodings > 0 && (length - characterMapHeaderSize) / encodingRecordSize >= encodings;
}

// The font whose offset table starts at offset: every table inside the data, the required
// ones present.
bool isFontAt (const juce::uint8* data, size_t size, size_t offset) noexcept
{
    // offset > size is tested first so that size - offset cannot wrap round.
    if (offset > size || size - offset < offsetTableSize || ! isSfntVersion (bigEndian32 (data + offset)))
        return false;

    const size_t numTables = bigEndian16 (data + offset + 4);
    if ((size - offset - offsetTableSize) / tableRecordSize < numTables)
        return false;

    size_t found = 0;

    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = data + offset + offsetTableSize + i * tableRecordSize;
        const auto tag = bigEndian32 (record);
        const size_t tableOffset = bigEndian32 (record + 8);
        const size_t length = bigEndian32 (record + 12);

        // Written as length > size - tableOffset so that a large offset plus length cannot wrap
        // round.
        if (tableOffset > size || length > size - tableOffset)
            return false;

        if (tag == characterMapTag && ! hasEncodings (data + tableOffset, length))
            return false;

        for (size_t k = 0; k < std::size (requiredTables); ++k)
            if (tag == requiredTables[k])
                found |= (size_t) 1 << k;
    }

    // Each required table sets its bit k, and a duplicate sets the same bit again; with five
    // tables the mask must equal 31.
    return found == ((size_t) 1 << std::size (requiredTables)) - 1;
}
} // namespace

bool isFontData (const void* data, size_t size)
{
    if (data == nullptr)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    // A collection: its first font is the one a typeface is made from.
    if (size >= collectionHeaderSize && bigEndian32 (bytes) == tagOf ("ttcf"))
        return bigEndian32 (bytes + 8) > 0 && isFontAt (bytes, size, bigEndian32 (bytes + 12));

    return isFontAt (bytes, size, 0);
}

juce::Typeface::Ptr typefaceFromFontData (const void* data, size_t size)
{
    if (! isFontData (data, size))
        return {};

    return juce::Typeface::createSystemTypefaceFor (data, size);
}
