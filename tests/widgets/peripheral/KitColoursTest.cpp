// The kit's colour rules. Its shades are JUCE's own darker() and brighter(), held here to
// the rules for every channel value, so that a framework that changed its arithmetic would
// show here first; its contrast rule is its own.
#include "widgets/ContrastingColour.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>


TEST (KitColours, DarkerAndBrighterByDefaultMoveChannelsByFiveSevenths)
{
    for (int v = 0; v < 256; ++v)
    {
        const auto c = juce::Colour ((juce::uint8) v, (juce::uint8) v, (juce::uint8) v, (juce::uint8) 0x7F);

        // Five sevenths of each channel, truncated; alpha kept.
        EXPECT_EQ (c.darker(), juce::Colour ((juce::uint8) (v * 5 / 7), (juce::uint8) (v * 5 / 7), (juce::uint8) (v * 5 / 7),
                                             (juce::uint8) 0x7F)) << v;
        // Two sevenths of the way towards white, with 5/7 in single precision, truncated.
        const auto lightened = (juce::uint8) (int) (255.0f - (float) (255 - v) * (5.0f / 7.0f));
        EXPECT_EQ (c.brighter(), juce::Colour (lightened, lightened, lightened, (juce::uint8) 0x7F)) << v;
        // The table's edit overlay: four sevenths, truncated.
        EXPECT_EQ (c.darker (0.75f).getRed(), v * 4 / 7) << v;
    }

    EXPECT_EQ (juce::Colour (0xFF808080).darker(), juce::Colour (0xFF5B5B5B));
    EXPECT_EQ (juce::Colour (0xFF000000).brighter(), juce::Colour (0xFF484848));
}

TEST (KitColours, ContrastIsOpaqueBlackOnBrightAndWhiteOnDark)
{
    // Brightness sqrt (0.241 r² + 0.691 g² + 0.068 b²), channels from 0 to 1; alpha plays no part.
    const std::pair<juce::uint32, juce::uint32> rows[] = {
        { 0xFF000000, 0xFFFFFFFF }, { 0xFFFFFFFF, 0xFF000000 }, { 0x00FFFFFF, 0xFF000000 },
        { 0xFF808080, 0xFF000000 }, // brightness 0.502
        { 0xFF7F7F7F, 0xFFFFFFFF }, // 0.498
        // 0.49999998: JUCE's contrasting(), in single precision, takes it for 0.5 and gives black.
        { 0xFF0B86ED, 0xFFFFFFFF },
    };

    for (const auto& [background, expected] : rows)
        EXPECT_EQ (contrastingColour (juce::Colour (background)), juce::Colour (expected))
            << juce::Colour (background).toDisplayString (true);
}
