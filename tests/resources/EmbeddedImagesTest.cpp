/*
 * Checks the PNG pictures compiled into BinaryData that the layout and pages place: each must
 * decode to its listed pixel size, only the panel background may lack alpha, and the round engine
 * icons must be discs with transparent corners. The pictures table drives all three tests, and
 * decode turns a resource name into an image, while the alpha test also reads the raw PNG header
 * bytes.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
// Offsets follow the PNG header: after the 8-byte signature and the IHDR chunk's length, type,
// width and height, byte 24 holds bit depth and byte 25 colour type, where 2 means RGB and 6 RGB
// with alpha.
constexpr int pngColourTypeOffset = 25;
constexpr int pngColourTypeRgb = 2;
constexpr int pngColourTypeRgba = 6;
constexpr int pngBitDepthOffset = 24;

// One embedded picture: its resource name and the pixel size expected after decoding.
struct Picture
{
    const char* name;
    int width;
    int height;
    bool roundIcon; // a disc with transparent corners
};

// The pictures the layout and the pages place; their pixel sizes decide how controls look.
const Picture pictures[] = {
    { "bkg_png", 1440, 820, false },
    { "cloud_up_256w_png", 256, 256, false },
    { "cloud_dn_256w_png", 256, 256, false },
    { "dsp1_80_png", 80, 80, false },
    { "dsp2_80_png", 80, 80, false },
    { "ok_png", 128, 128, false },
    { "cancel_png", 128, 128, false },
    { "close_png", 128, 128, false },
    { "close_circle_png", 128, 128, false },
    { "upload_png", 128, 128, false },
    { "download_png", 128, 128, false },
    { "trash_png", 128, 128, false },
    { "qt9_png", 120, 120, true },
    { "cmf_png", 120, 120, true },
    { "cmv_png", 120, 119, true },
    { "stm_png", 120, 120, true },
    { "pgo_png", 120, 120, true },
    { "orx_png", 120, 120, true },
    { "tpn_png", 118, 119, true },
    { "rdp_png", 120, 120, true },
    { "elg_png", 120, 120, true },
    { "clx_png", 120, 120, true },
    { "fmp_png", 120, 120, true },
    { "rkp_png", 120, 120, true },
    { "brs_png", 120, 120, true },
    { "vas_png", 120, 120, true },
    { "sms_png", 120, 120, true },
};

// Returns an invalid image when no resource has that name, so the callers' isValid checks fail
// instead of decoding null data; size receives the resource's byte count.
juce::Image decode (const char* name, int& size)
{
    const char* data = BinaryData::getNamedResource (name, size);
    return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

TEST (EmbeddedImages, EveryPictureDecodesWithItsPixelSize)
{
    for (const auto& picture : pictures)
    {
        int size = 0;
        const auto image = decode (picture.name, size);
        ASSERT_TRUE (image.isValid()) << picture.name;
        EXPECT_EQ (image.getWidth(), picture.width) << picture.name;
        EXPECT_EQ (image.getHeight(), picture.height) << picture.name;
    }
}

TEST (EmbeddedImages, OnlyThePanelBackgroundIsWithoutAlpha)
{
    for (const auto& picture : pictures)
    {
        int size = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*> (BinaryData::getNamedResource (picture.name, size));
        // Guards the header reads below by requiring the data to reach byte 25.
        ASSERT_GT (size, pngColourTypeOffset) << picture.name;

        // Only bkg_png is expected as 8-bit RGB; every other picture is 8-bit RGBA, and the
        // decoded image must agree.
        const bool opaque = std::strcmp (picture.name, "bkg_png") == 0;
        EXPECT_EQ (bytes[pngBitDepthOffset], 8) << picture.name;
        EXPECT_EQ (bytes[pngColourTypeOffset], opaque ? pngColourTypeRgb : pngColourTypeRgba) << picture.name;
        EXPECT_EQ (decode (picture.name, size).hasAlphaChannel(), ! opaque) << picture.name;
    }
}

TEST (EmbeddedImages, EngineIconsAreDiscsWithTransparentCorners)
{
    for (const auto& picture : pictures)
    {
        if (! picture.roundIcon)
            continue;

        int size = 0;
        const auto image = decode (picture.name, size);
        ASSERT_TRUE (image.isValid()) << picture.name;
        // For a 120 x 120 icon the corners checked are (0,0), (119,0), (0,119) and (119,119).
        const int right = image.getWidth() - 1, bottom = image.getHeight() - 1;

        for (const auto& corner : { juce::Point<int> (0, 0), { right, 0 }, { 0, bottom }, { right, bottom } })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << picture.name << " at " << corner.toString();

        // The centre, (60,60) for 120 x 120, and the point two pixels below the middle of the top
        // edge must be fully opaque, so the disc fills the picture.
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getAlpha(), 255) << picture.name;
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, 2).getAlpha(), 255) << picture.name << ": disc does not reach the edge";
    }
}
