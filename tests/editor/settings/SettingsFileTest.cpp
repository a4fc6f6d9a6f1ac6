#include "editor/settings/SettingsFile.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
    struct SettingsFileTest : ::testing::Test
    {
        TemporaryHome home;

        juce::File settingsFolder() const  { return home.getFolder().getChildFile (".config/Drevantis/KestalEditor"); }
        juce::File settingsFile() const    { return settingsFolder().getChildFile ("KestalEditor.globals"); }

        void writeFile (const juce::String& text)
        {
            ASSERT_TRUE (settingsFolder().createDirectory());
            ASSERT_TRUE (settingsFile().replaceWithText (text));
        }

        // What the file holds, as JUCE's XML properties: name -> value.
        juce::StringPairArray stored()
        {
            juce::StringPairArray pairs (false);
            if (auto xml = juce::parseXMLIfTagMatches (settingsFile(), "PROPERTIES"))
                for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                    pairs.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));
            return pairs;
        }
    };
}

TEST_F (SettingsFileTest, LivesInTheUsersApplicationDataFolder)
{
    EXPECT_EQ (SettingsFile::getDataFolder(), settingsFolder().getFullPathName() + "/");
    SettingsFile settings;
    EXPECT_EQ (settings.getFile(), settingsFile());
    // Nothing is written until something changes.
    EXPECT_FALSE (settingsFolder().exists());
}

TEST_F (SettingsFileTest, RoundTripKeepsKeysItDoesNotKnow)
{
    writeFile (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="WindowPosition" val="10 20"/>
  <VALUE name="KeyboardMidiInput" val="Old Keys"/>
</PROPERTIES>)");

    {
        SettingsFile settings;
        const auto pairs = settings.reload();
        EXPECT_EQ (pairs.getAllKeys(), juce::StringArray ({ "WindowPosition", "KeyboardMidiInput" })); // stored order
        EXPECT_EQ (pairs["KeyboardMidiInput"], "Old Keys");

        // The same value again schedules nothing; a new one does, and is written when forced.
        settings.setValue ("KeyboardMidiInput", "Old Keys");
        EXPECT_FALSE (settings.needsToBeSaved());
        settings.setValue ("", "refused");
        EXPECT_FALSE (settings.needsToBeSaved());
        settings.setValue ("KeyboardMidiInput", "USB Keys");
        EXPECT_TRUE (settings.needsToBeSaved());
        EXPECT_TRUE (settings.saveIfNeeded());
        EXPECT_FALSE (settings.needsToBeSaved());
    }

    auto pairs = stored();
    EXPECT_EQ (pairs["WindowPosition"], "10 20");
    EXPECT_EQ (pairs["KeyboardMidiInput"], "USB Keys");
    EXPECT_EQ (pairs.size(), 2);

    // A change still pending when the settings go is written then: keys compare with case.
    {
        SettingsFile settings;
        settings.setValue ("keyboardmidiinput", "other");
    }
    pairs = stored();
    EXPECT_EQ (pairs["KeyboardMidiInput"], "USB Keys");
    EXPECT_EQ (pairs.getValue ("keyboardmidiinput", {}), "other");
}

// A file that is there but cannot be read gives empty settings, and is kept aside before
// the next save replaces it.
TEST_F (SettingsFileTest, AnUnreadableFileIsNeverLost)
{
    const char* damaged[] = {
        "<PROPERTIES><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"", // cut short
        "<SETTINGS><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"/></SETTINGS>",
        "",
        "\x01\x02 not a properties file",
    };

    for (const auto* text : damaged)
    {
        SCOPED_TRACE (text);
        settingsFolder().deleteRecursively();
        writeFile (text);
        const auto original = settingsFile().loadFileAsString();

        SettingsFile settings;
        EXPECT_EQ (settings.reload().size(), 0);
        settings.setValue ("KeyboardMidiInput", "USB Keys");
        ASSERT_TRUE (settings.saveIfNeeded());

        EXPECT_EQ (stored()["KeyboardMidiInput"], "USB Keys");
        const auto kept = settingsFolder().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (kept[0].loadFileAsString(), original);
    }

    // A second damaged file does not replace the first one kept.
    writeFile ("garbage");
    SettingsFile settings;
    EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFiles, false, "*unreadable*").size(), 2);
}

TEST_F (SettingsFileTest, AMissingFileIsEmptySettings)
{
    SettingsFile settings;
    EXPECT_EQ (settings.reload().size(), 0);
    EXPECT_EQ (settings.getValue ("KeyboardMidiInput"), "");
    settings.setValue ("KeyboardMidiInput", "USB Keys");
    ASSERT_TRUE (settings.saveIfNeeded());
    EXPECT_EQ (stored()["KeyboardMidiInput"], "USB Keys"); // the folders are made on the way
}
