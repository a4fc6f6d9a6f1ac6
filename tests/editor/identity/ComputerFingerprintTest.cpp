/*
 * These tests pin down how a computer fingerprint is built: parts are concatenated into one text,
 * and the text is hashed with SHA-256 over its UTF-8 bytes. The folder number degrades to "0" when
 * the folder cannot be read. The result for this computer must be 64 lowercase hex characters and
 * the same on every call.
 */
#include "editor/identity/ComputerFingerprint.h"

#include <gtest/gtest.h>

TEST (ComputerFingerprint, JoinsItsPartsWithNoSeparator)
{
    struct Case
    {
        const char* os;
        const char* name;
        juce::StringArray ids;
        const char* folder;
        const char* text;
    };

    const Case cases[] = {
        { "Mac OSX 13", "Ann Lee", { "AA:BB", "CC:DD" }, "1234", "Mac OSX 13Ann LeeAA:BBCC:DD1234" },
        { "Linux", "", {}, "0", "Linux0" }, // no identifiers contribute nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ (ComputerFingerprint::composeText (c.os, c.name, c.ids, c.folder), c.text);
}

TEST (ComputerFingerprint, IsTheSha256OfTheTextsUtf8Bytes)
{
    EXPECT_EQ (ComputerFingerprint::digestOf ("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ (ComputerFingerprint::digestOf (""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    // A full name with letters outside ASCII enters as UTF-8.
    const auto text = ComputerFingerprint::composeText ("Linux", juce::CharPointer_UTF8 ("Zo\xc3\xab M\xc3\xbcller"),
                                                        { "02:42:ac:11:00:02" }, "0");
    EXPECT_EQ (ComputerFingerprint::digestOf (text), "561f546293761c8b47344e26a732ec9bdbd9eafa9bbf42d26c2d76435cb3fa6c");
}

TEST (ComputerFingerprint, FolderNumberIsZeroWhenItCannotBeRead)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // A default-constructed File and a folder that does not exist both fall back to "0".
    EXPECT_EQ (ComputerFingerprint::fileNumberOf (juce::File()), "0");
    EXPECT_EQ (ComputerFingerprint::fileNumberOf (temp.getChildFile ("no-such-folder-kestal")), "0");

    const auto number = ComputerFingerprint::fileNumberOf (temp);
    EXPECT_TRUE (number.containsOnly ("0123456789"));
    // A readable folder yields a decimal number other than "0", and it differs from the root
    // folder's.
    EXPECT_NE (number, "0");
    EXPECT_NE (number, ComputerFingerprint::fileNumberOf (juce::File ("/")));
}

TEST (ComputerFingerprint, ThisComputersIsStableAndOpaque)
{
    const auto fingerprint = ComputerFingerprint::compute();
    EXPECT_EQ (fingerprint.length(), 64);
    EXPECT_TRUE (fingerprint.containsOnly ("0123456789abcdef"));
    // A second call must match the first.
    EXPECT_EQ (fingerprint, ComputerFingerprint::compute());
}
