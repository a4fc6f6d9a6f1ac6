/*
 * Checks the text readers that layout documents go through: integers, reals, booleans and colours,
 * then resource keys, saturating conversion to int, and the platform string with the ShowIf and
 * HideIf test.
 */
#include <gtest/gtest.h>

#include "layout/LayoutRestriction.h"
#include "layout/LayoutValues.h"
#include "widgets/TruncatedInt.h"

using namespace LayoutValues;

// readInteger works like atoi. It skips leading blanks, takes one sign and reads digits until the
// first non-digit, so "12.7" gives 12 and "- 3" gives 0. Values past int saturate at its ends.
TEST (LayoutValues, IntegersReadLikeAtoi)
{
    const struct { const char* text; int expected; } cases[] = {
        { "1440", 1440 }, { "1440px", 1440 }, { "  -12", -12 }, { "+7", 7 }, { "12.7", 12 },
        { "", 0 }, { "abc", 0 }, { "- 3", 0 }, { "99999999999999999999", 2147483647 },
        { "-99999999999999999999", -2147483647 - 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readInteger (c.text), c.expected) << "text: \"" << c.text << "\"";
}

// readReal gives 0 for anything not finite, including text whose exponent overflows. A long
// exponent that is still in range is read as it stands: "2.5e000000000000001" gives 25.
TEST (LayoutValues, RealsReadWithTheFrameworkParserAndStayFinite)
{
    const struct { const char* text; double expected; } cases[] = {
        { "-1.5e1", -15.0 }, { "0.25", 0.25 }, { " 3", 3.0 }, { "abc", 0.0 }, { "", 0.0 },
        { "nan", 0.0 }, { "inf", 0.0 }, { "-INF", 0.0 }, { "1e999", 0.0 }, { "1e4294967297", 0.0 },
        { "7e-4294967297", 0.0 }, { "2.5e000000000000001", 25.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (readReal (c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Only the first non-blank character counts: t, y or 1 in either case is true. So "on" is false,
// and "untrue" is false because it starts with u.
TEST (LayoutValues, BooleansLookAtTheFirstNonBlankCharacter)
{
    const struct { const char* text; bool expected; } cases[] = {
        { "true", true }, { "True", true }, { " yes", true }, { "Y", true }, { "1", true },
        { "false", false }, { "", false }, { "0", false }, { "on", false }, { "untrue", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readBoolean (c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Characters that are not hex digits are skipped, and each hex digit shifts the value left by four
// bits. So "red" reads e then d to give 0xED, and a leading "0x" or "#" adds nothing. Only the
// last eight digits survive, so "0x12FF181210" gives 0xFF181210.
TEST (LayoutValues, ColoursShiftInEveryHexDigit)
{
    const struct { const char* text; juce::uint32 expected; } cases[] = {
        { "0xFF181210", 0xFF181210 }, { "FF181210", 0xFF181210 }, { "#FF181210", 0xFF181210 },
        { "red", 0x000000ED }, { "", 0 }, { "0x12FF181210", 0xFF181210 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readColour (c.text).getARGB(), c.expected) << "text: \"" << c.text << "\"";
}

// A resource key replaces dots with underscores and drops hyphens. A lookup by the key's own
// spelling, or by an empty name, finds nothing.
TEST (LayoutValues, ResourceKeysReplaceDotsAndDropHyphens)
{
    EXPECT_EQ (resourceKeyFromFileName ("bkg.png"), "bkg_png");
    EXPECT_EQ (resourceKeyFromFileName ("my-bkg.png"), "mybkg_png");
    EXPECT_TRUE (findResource ("bkg.png").isFound());
    EXPECT_TRUE (findResource ("KestalEditor.xml").isFound());
    EXPECT_FALSE (findResource ("bkg_png.png").isFound());
    EXPECT_FALSE (findResource ("").isFound());
    EXPECT_FALSE (loadImage ("nothing.png").isValid());
}

// Truncation is toward zero, NaN gives 0, and values beyond int, infinity included, saturate at
// its ends.
TEST (LayoutValues, TruncationToIntIsSafeForEveryDouble)
{
    EXPECT_EQ (truncatedToInt (2.9), 2);
    EXPECT_EQ (truncatedToInt (-0.7), 0);
    EXPECT_EQ (truncatedToInt (std::nan ("")), 0);
    EXPECT_EQ (truncatedToInt (1e300), 2147483647);
    EXPECT_EQ (truncatedToInt (-1e300), -2147483647 - 1);
    EXPECT_EQ (truncatedToInt (std::numeric_limits<float>::infinity()), 2147483647);
    // Within bounds that leave 0 out, NaN takes the nearer one.
    EXPECT_EQ (truncatedWithin (std::nan (""), 3, 9), 3);
    EXPECT_EQ (truncatedWithin (7.9f, 3, 9), 7);
}

TEST (LayoutRestriction, PlatformString)
{
    // A standalone build puts "Standalone " first. Each known platform adds its name and a space,
    // while Linux adds nothing after "Standalone ".
    EXPECT_EQ (LayoutRestriction::platformString (true, juce::SystemStats::MacOSX_10_15), "Standalone Mac ");
    EXPECT_EQ (LayoutRestriction::platformString (false, juce::SystemStats::Windows10), "Windows ");
    EXPECT_EQ (LayoutRestriction::platformString (true, juce::SystemStats::iOS), "Standalone iOS ");
    EXPECT_EQ (LayoutRestriction::platformString (true, juce::SystemStats::Android), "Standalone Android ");
    EXPECT_EQ (LayoutRestriction::platformString (true, juce::SystemStats::Linux), "Standalone ");
}

// Each ShowIf token is looked for inside the platform string, case-sensitively. So "Stand" shows,
// "mac" hides, and "\"Mac\"" hides because the quotes are part of the token. An empty ShowIf
// hides, and a matching HideIf hides even when ShowIf matches.
TEST (LayoutRestriction, ShowIfMustNameThePlatformAndHideIfWins)
{
    const juce::String mac = "Standalone Mac ";
    const struct { const char* showIf; const char* hideIf; bool hidden; } cases[] = {
        { "Mac Windows", "", false },
        { "iOS Android", "", true },
        { "Mac", "Standalone", true },
        { "", "Windows", true },
        { "", "", true },
        { "mac", "", true },
        { "Stand", "", false },
        { "\"Mac\"", "", true },
        { "\"Mac Windows\" Mac", "", false },
        { "Mac\t\r\nWindows", "Linux", false },
        // Doubled separators make no empty token that would match every platform.
        { "iOS  Android ", "", true },
        { "Mac", " Windows  ", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LayoutRestriction::isHidden (c.showIf, c.hideIf, mac), c.hidden)
            << "ShowIf \"" << c.showIf << "\" HideIf \"" << c.hideIf << "\"";
}
