/*
 * Checks the name lookup of the embedded resources, BinaryData::getNamedResource. The lookUp
 * helper calls it with the size pre-set to a sentinel, so each test sees whether size and pointer
 * were both written. Tests compare every entry with its file in the resource folder and check that
 * names match only in their exact form. They also check that the directly named arrays are the
 * ones the lookup returns. The last tests use nameHash, an independent copy of the lookup's hash,
 * and collidingName to build other names with an equal hash, and expect those names to find the
 * same resource.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Starting value for the size, so a test can tell a lookup that set the size to 0 on a miss from
// one that left the size alone.
constexpr int untouchedSize = 12345;

struct Found
{
    const char* data = nullptr;
    int size = untouchedSize;
};

Found lookUp (const char* name)
{
    Found found;
    // The size comes back through the reference argument, so found.size keeps untouchedSize only
    // if the lookup never writes it.
    found.data = BinaryData::getNamedResource (name, found.size);
    return found;
}

/** The lookup's hash, written out independently: h = h * 31 + byte, bytes signed, modulo 2^32. */
std::uint32_t nameHash (const std::string& name)
{
    std::uint32_t hash = 0;
    // Casting through signed char sign-extends bytes above 0x7F, so 0xF4 adds -12 (0xFFFFFFF4),
    // and unsigned arithmetic wraps modulo 2^32 without overflow.
    for (const char c : name)
        hash = hash * 31u + (std::uint32_t) (std::int32_t) (signed char) c;
    return hash;
}

/** Another name with the same hash: one character up by step, the next down by 31 * step. */
std::string collidingName (std::string name, size_t position, int step)
{
    // Character k has weight 31 times that of character k+1, so +step here and -31*step there
    // cancel. For "bkg_png" at 3 with step 4, '_' (95) becomes 'c' (99) and 'p' (112) becomes
    // 112-124 = -12, byte 0xF4. The position must leave room for position + 1.
    name[position] = (char) (name[position] + step);
    name[position + 1] = (char) (name[position + 1] - 31 * step);
    return name;
}

juce::File resourcesFolder()
{
    // KESTAL_RESOURCES_DIR comes from the build: the folder whose files the resources were made
    // from.
    return juce::File (KESTAL_RESOURCES_DIR);
}
} // namespace

TEST (ResourceLookup, NullAndEmptyNamesFindNothing)
{
    const auto fromNull = lookUp (nullptr);
    EXPECT_EQ (fromNull.data, nullptr);
    // A miss must still set the size to 0, overwriting the sentinel.
    EXPECT_EQ (fromNull.size, 0);

    const auto fromEmpty = lookUp ("");
    EXPECT_EQ (fromEmpty.data, nullptr);
    EXPECT_EQ (fromEmpty.size, 0);
}

TEST (ResourceLookup, NamesMatchOnlyInTheirExactForm)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        { "bkg_png", true },
        { "KestalEditor_xml", true },
        { "close_circle_png", true },
        { "bkg.png", false },          // the file name, dot not yet replaced
        { "KestalEditor.xml", false },
        { "Bkg_png", false },          // letters count with their case
        { "BKG_PNG", false },
        { "kestalEditor_xml", false },
        { "bkg_pn", false },
        { "bkg_png ", false },
        { "gpn_png", false },          // the one engine without an icon
        { "gpn.png", false },
    };

    for (const auto& c : cases)
    {
        const auto found = lookUp (c.name);
        // Pointer and size must agree: found means non-null data and a non-zero size.
        EXPECT_EQ (found.data != nullptr, c.found) << c.name;
        EXPECT_EQ (found.size != 0, c.found) << c.name;
    }
}

TEST (ResourceLookup, EveryResourceIsItsFileUnchangedAndEndsWithNul)
{
    // Without this, an empty list would let the loop pass with nothing checked.
    ASSERT_GT (BinaryData::namedResourceListSize, 0);

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);
        const juce::String fileName (BinaryData::originalFilenames[i]);
        // A resource name is its file name with every dot replaced by an underscore, e.g.
        // "close_circle.png" becomes "close_circle_png".
        EXPECT_EQ (name, fileName.replaceCharacter ('.', '_')) << fileName;

        const auto found = lookUp (name.toRawUTF8());
        ASSERT_NE (found.data, nullptr) << name;
        // Reads the byte just past the data: the resource must be followed by a terminator so it
        // can serve as a C string, which the layout test relies on.
        EXPECT_EQ (found.data[found.size], 0) << name << ": no NUL after the last byte";

        juce::MemoryBlock file;
        ASSERT_TRUE (resourcesFolder().getChildFile (fileName).loadFileAsData (file)) << fileName;
        EXPECT_EQ ((size_t) found.size, file.getSize()) << name;
        EXPECT_EQ (std::memcmp (found.data, file.getData(), file.getSize()), 0) << name << ": bytes differ from the file";
    }
}

TEST (ResourceLookup, EveryFileOfTheResourceFolderIsEmbedded)
{
    // A picture added to the folder but missing from the build would only show as a blank control.
    const auto files = resourcesFolder().findChildFiles (juce::File::findFiles, false, "*.png;*.xml;*.htm");
    // Guards against a wrong folder or pattern, which would make the loop check nothing.
    ASSERT_FALSE (files.isEmpty());

    for (const auto& file : files)
    {
        const auto name = file.getFileName().replaceCharacter ('.', '_');
        EXPECT_NE (lookUp (name.toRawUTF8()).data, nullptr) << file.getFileName();
    }
    // Each file was found above; equal counts then also exclude embedded entries with no file in
    // the folder.
    EXPECT_EQ (files.size(), BinaryData::namedResourceListSize);
}

TEST (ResourceLookup, FixedIconsAreReachableDirectlyAndByName)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
    };
    const Case cases[] = {
        { "KestalEditor_xml", BinaryData::KestalEditor_xml, BinaryData::KestalEditor_xmlSize },
        { "ok_png", BinaryData::ok_png, BinaryData::ok_pngSize },
        { "cancel_png", BinaryData::cancel_png, BinaryData::cancel_pngSize },
        { "close_png", BinaryData::close_png, BinaryData::close_pngSize },
        { "close_circle_png", BinaryData::close_circle_png, BinaryData::close_circle_pngSize },
        { "upload_png", BinaryData::upload_png, BinaryData::upload_pngSize },
        { "download_png", BinaryData::download_png, BinaryData::download_pngSize },
        { "trash_png", BinaryData::trash_png, BinaryData::trash_pngSize },
    };

    for (const auto& c : cases)
    {
        const auto found = lookUp (c.name);
        // Pointer equality: the lookup hands out the named array itself, not a copy.
        EXPECT_EQ (found.data, c.data) << c.name;
        EXPECT_EQ (found.size, c.size) << c.name;
    }
}

TEST (ResourceLookup, TheTwoCloseIconsAreSeparateEntriesWithIdenticalBytes)
{
    const auto close = lookUp ("close_png");
    const auto closeCircle = lookUp ("close_circle_png");
    ASSERT_NE (close.data, nullptr);
    ASSERT_NE (closeCircle.data, nullptr);

    // Two separate arrays even though their bytes match, so each name keeps its own entry.
    EXPECT_NE (close.data, closeCircle.data);
    ASSERT_EQ (close.size, closeCircle.size);
    EXPECT_EQ (std::memcmp (close.data, closeCircle.data, (size_t) close.size), 0);
}

TEST (ResourceLookup, LayoutTextHasItsShippedSizeAndReadsAsOneString)
{
    const auto layout = lookUp ("KestalEditor_xml");
    ASSERT_NE (layout.data, nullptr);
    EXPECT_EQ (layout.size, 7455);
    // strlen equal to the size means no NUL inside the text: the terminator checked earlier is the
    // first one.
    EXPECT_EQ (std::strlen (layout.data), (size_t) layout.size);
    EXPECT_EQ (std::strncmp (layout.data, "<?xml", 5), 0);
}

TEST (ResourceLookup, AnyNameWithTheSameHashFindsTheSameResource)
{
    // Only hashes are compared, so a different text with an equal hash must answer the same.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const std::string name (BinaryData::namedResourceList[i]);
        const auto original = lookUp (name.c_str());
        ASSERT_NE (original.data, nullptr) << name;

        // Names are long enough to overflow 32 bits, so this also checks the wrap-around.
        const auto twin = collidingName (name, name.size() - 3, 1);
        ASSERT_NE (twin, name);
        // Confirms the twin really collides before the lookup is asked, so a failure below points
        // at the lookup, not at the construction.
        ASSERT_EQ (nameHash (twin), nameHash (name)) << twin;

        const auto found = lookUp (twin.c_str());
        EXPECT_EQ (found.data, original.data) << name << " / " << twin;
        EXPECT_EQ (found.size, original.size) << name << " / " << twin;
    }
}

TEST (ResourceLookup, BytesAboveSeventyFHexCountAsNegative)
{
    // "bkg_png" with '_','p' replaced by 'c', 0xF4: equal hashes only if 0xF4 counts as -12.
    const std::string name ("bkg_png");
    const auto twin = collidingName (name, 3, 4);
    // The derived byte must be 0xF4, the value above 0x7F that the sign rule is about.
    ASSERT_EQ ((unsigned char) twin[4], 0xf4u);
    ASSERT_EQ (nameHash (twin), nameHash (name));

    EXPECT_EQ (lookUp (twin.c_str()).data, lookUp (name.c_str()).data);
}
