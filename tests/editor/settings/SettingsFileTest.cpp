#include "editor/settings/SettingsFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MessagePump.h"
#include "tests/support/NamedPipeWatchdog.h"
#include "tests/support/StandardErrorCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
    // What `action` writes to the standard error.
    template <typename Action>
    std::string standardErrorOf (Action&& action)
    {
        StandardErrorCapture capture;
        action();
        return capture.text();
    }

    std::string bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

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
    const auto nested = [] (int depth)
    {
        std::string text = "<PROPERTIES>";
        for (int i = 0; i < depth; ++i)
            text += "<VALUE name=\"k\" val=\"v\">";
        return text;
    };
    std::string tooLarge = "<PROPERTIES>";
    while (tooLarge.size() <= (size_t) SettingsFile::maxFileBytes)
        tooLarge += "<VALUE name=\"k\" val=\"v\"/>";
    tooLarge += "</PROPERTIES>";

    const std::string damaged[] = {
        "<PROPERTIES><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"", // cut short
        "<SETTINGS><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"/></SETTINGS>",
        "",
        "\x01\x02 not a properties file",
        // JUCE's parser never returned from an instruction followed by text after one.
        "<PROPERTIES><VALUE name=\"a\" val=\"b\"/><?x?>a<VALUE name=\"KeyboardMidiInput\" val=\"Keys\">",
        nested (400000),
        // JUCE's binary properties: a magic number, then a count of pairs it walked through.
        std::string ("PROP\x7f\xff\xff\xff", 8),
        tooLarge,
    };

    for (const auto& bytes : damaged)
    {
        SCOPED_TRACE (bytes.substr (0, 80));
        settingsFolder().deleteRecursively();
        ASSERT_TRUE (settingsFolder().createDirectory());
        // JUCE deletes a file that is given no bytes.
        ASSERT_TRUE (bytes.empty() ? settingsFile().create().wasOk() : settingsFile().replaceWithData (bytes.data(), bytes.size()));

        std::unique_ptr<SettingsFile> made;
        const auto said = standardErrorOf ([&made] { made = std::make_unique<SettingsFile>(); });
        auto& settings = *made;
        EXPECT_EQ (settings.reload().size(), 0);
        settings.setValue ("KeyboardMidiInput", "USB Keys");
        ASSERT_TRUE (settings.saveIfNeeded());

        EXPECT_EQ (stored()["KeyboardMidiInput"], "USB Keys");
        const auto kept = settingsFolder().findChildFiles (juce::File::findFiles, false, "*.unreadable*");
        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (bytesOf (kept[0]), bytes);

        // One line names the file and where it went.
        EXPECT_EQ (std::count (said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ (said.rfind ("Settings file " + settingsFile().getFullPathName().toStdString() + " could not be read (", 0), 0u) << said;
        EXPECT_NE (said.find ("); set aside as " + kept[0].getFullPathName().toStdString() + "\n"), std::string::npos) << said;
    }

    // A second damaged file does not replace the first one kept.
    writeFile ("garbage");
    SettingsFile settings;
    EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFiles, false, "*unreadable*").size(), 2);
}

namespace
{
    mode_t fileTypeAt (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
    }

    mode_t permissionsOf (const juce::File& file)
    {
        struct stat status {};
        return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (status.st_mode & 07777) : 0;
    }
}

// Only a regular file is read. A named pipe, a link to a device that never ends or anything
// else that is not a file is not read from at all, whatever size it reports (none): the
// settings start empty at once, and it is set aside as it is, said in one line.
TEST_F (SettingsFileTest, NothingButARegularFileIsRead)
{
    enum class Kind { pipe, linkToZero, linkToNull, folder };
    const struct
    {
        const char* what;
        Kind kind;
        mode_t asideType;
    } rows[] = {
        { "a named pipe", Kind::pipe, S_IFIFO },
        { "a link to /dev/zero", Kind::linkToZero, S_IFLNK },
        { "a link to /dev/null", Kind::linkToNull, S_IFLNK },
        { "a folder", Kind::folder, S_IFDIR },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        settingsFolder().deleteRecursively();
        ASSERT_TRUE (settingsFolder().createDirectory());
        std::unique_ptr<NamedPipeWatchdog> pipe;
        if (row.kind == Kind::pipe)
        {
            pipe = std::make_unique<NamedPipeWatchdog> (settingsFile());
            ASSERT_TRUE (pipe->wasMade());
        }
        else if (row.kind == Kind::folder)
        {
            ASSERT_TRUE (settingsFile().getChildFile ("inside").create().wasOk());
        }
        else
        {
            ASSERT_TRUE (juce::File (row.kind == Kind::linkToZero ? "/dev/zero" : "/dev/null").createSymbolicLink (settingsFile(), false));
        }

        std::unique_ptr<SettingsFile> made;
        const auto said = standardErrorOf ([&made] { made = std::make_unique<SettingsFile>(); });
        if (pipe != nullptr)
        {
            EXPECT_FALSE (pipe->releasedAReader()) << "the settings waited on the pipe";
        }
        EXPECT_EQ (made->reload().size(), 0);

        const auto aside = settingsFolder().getChildFile ("KestalEditor.globals.unreadable");
        EXPECT_EQ (fileTypeAt (aside), row.asideType);
        EXPECT_EQ (fileTypeAt (settingsFile()), 0u);
        EXPECT_EQ (std::count (said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE (said.find ("set aside as " + aside.getFullPathName().toStdString() + "\n"), std::string::npos) << said;

        made->setValue ("KeyboardMidiInput", "USB Keys");
        ASSERT_TRUE (made->saveIfNeeded());
        EXPECT_EQ (fileTypeAt (settingsFile()), (mode_t) S_IFREG);
        EXPECT_EQ (stored()["KeyboardMidiInput"], "USB Keys");
    }

    // A file where the settings folder should be: no settings, nothing moved, no save.
    settingsFolder().deleteRecursively();
    ASSERT_TRUE (settingsFolder().create().wasOk());
    std::unique_ptr<SettingsFile> made;
    EXPECT_EQ (standardErrorOf ([&made] { made = std::make_unique<SettingsFile>(); }), "");
    EXPECT_EQ (made->reload().size(), 0);
    made->setValue ("KeyboardMidiInput", "USB Keys");
    bool saved = true;
    const auto said = standardErrorOf ([&] { saved = made->saveIfNeeded(); });
    EXPECT_FALSE (saved);
    EXPECT_NE (said.find ("cannot create its folder"), std::string::npos) << said;
    EXPECT_EQ (fileTypeAt (settingsFolder()), (mode_t) S_IFREG);
    made.reset();
}

// A settings file reached through symbolic links is read and written through them: the
// links stay, the file they lead to takes the new text, through a temporary file beside it,
// and keeps its permissions, as a plain file does.
TEST_F (SettingsFileTest, ALinkedFileIsWrittenThroughItsLinksAndKeepsItsPermissions)
{
    const auto dotfiles = home.getFolder().getChildFile ("dotfiles");
    const auto target = dotfiles.getChildFile ("kestal.globals");
    const struct
    {
        const char* what;
        mode_t permissions;
        // Link text at the settings path, then at dotfiles/second (none: no link there).
        const char* link;
        const char* secondLink;
    } rows[] = {
        { "a plain file", 0600, nullptr, nullptr },
        { "an absolute link", 0600, "", nullptr },
        { "a relative link to a relative link", 0640, "../../../dotfiles/second", "kestal.globals" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        settingsFolder().deleteRecursively();
        dotfiles.deleteRecursively();
        ASSERT_TRUE (settingsFolder().createDirectory());
        ASSERT_TRUE (dotfiles.createDirectory());

        const auto file = row.link == nullptr ? settingsFile() : target;
        ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"Theme\" val=\"dark\"/></PROPERTIES>"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), row.permissions), 0);
        juce::String linkText;
        if (row.link != nullptr)
        {
            linkText = *row.link == 0 ? target.getFullPathName() : juce::String (row.link);
            ASSERT_EQ (::symlink (linkText.toRawUTF8(), settingsFile().getFullPathName().toRawUTF8()), 0);
        }
        if (row.secondLink != nullptr)
        {
            ASSERT_EQ (::symlink (row.secondLink, dotfiles.getChildFile ("second").getFullPathName().toRawUTF8()), 0);
        }

        {
            SettingsFile settings;
            EXPECT_EQ (settings.getValue ("Theme"), "dark");
            settings.setValue ("KeyboardMidiInput", "USB Keys");
            ASSERT_TRUE (settings.saveIfNeeded());
        }

        const auto xml = juce::parseXMLIfTagMatches (file, "PROPERTIES");
        ASSERT_NE (xml, nullptr);
        EXPECT_NE (xml->getChildByAttribute ("name", "KeyboardMidiInput"), nullptr);
        EXPECT_NE (xml->getChildByAttribute ("name", "Theme"), nullptr);
        EXPECT_EQ (permissionsOf (file), row.permissions);
        if (row.link != nullptr)
        {
            EXPECT_EQ (fileTypeAt (settingsFile()), (mode_t) S_IFLNK);
            EXPECT_EQ (settingsFile().getNativeLinkedTarget(), linkText);
        }
        // Nothing left beside either.
        EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
        EXPECT_EQ (dotfiles.findChildFiles (juce::File::findFilesAndDirectories, false).size(),
                   row.link == nullptr ? 0 : (row.secondLink != nullptr ? 2 : 1));
    }
}

// A delayed save that fails is handed on and said on the standard error once, not at every
// retry; it is tried again while the change is pending, with no further change, and written
// once writes pass. After that success a failure is handed on again; one of saveIfNeeded (the
// end) goes to the standard error only.
TEST_F (SettingsFileTest, ADelayedSaveThatFailsIsToldOnceAndTriedAgain)
{
    writeFile ("<PROPERTIES><VALUE name=\"Theme\" val=\"dark\"/></PROPERTIES>");
    SettingsFile settings;
    settings.setTiming ({ 1, 20 });
    juce::StringArray told;
    settings.onSaveFailed = [&told] (const SettingsFile::SaveFailure& failure) { told.add (failure.what); };

    StandardErrorCapture capture;
    ASSERT_TRUE (capture.isCapturing());
    const auto notSaved = "Settings not saved to " + settingsFile().getFullPathName().toStdString();
    {
        ScopedFileSizeLimit writesRefused (0);
        ASSERT_TRUE (writesRefused.isSet());
        settings.setValue ("KeyboardMidiInput", "USB Keys");
        ASSERT_TRUE (pumpUntil ([&] { return settings.getNumFailedWrites() >= 3; }));
        EXPECT_EQ (told.size(), 1);
        EXPECT_TRUE (told[0].contains ("File too large")) << told[0];

        // A further change fails as well, and is not told again.
        settings.setValue ("KeyboardMidiInput", "Other Keys");
        const int failures = settings.getNumFailedWrites();
        ASSERT_TRUE (pumpUntil ([&] { return settings.getNumFailedWrites() >= failures + 2; }));
        EXPECT_EQ (told.size(), 1);
        EXPECT_EQ (capture.count (notSaved), 1) << capture.text();
        EXPECT_EQ (stored()["KeyboardMidiInput"], "");
    }

    ASSERT_TRUE (pumpUntil ([&] { return ! settings.needsToBeSaved(); }));
    EXPECT_EQ (stored()["KeyboardMidiInput"], "Other Keys");
    EXPECT_EQ (stored()["Theme"], "dark");

    {
        ScopedFileSizeLimit writesRefused (0);
        settings.setValue ("KeyboardMidiInput", "Third Keys");
        EXPECT_FALSE (settings.saveIfNeeded());
        EXPECT_EQ (told.size(), 1);
        ASSERT_TRUE (pumpUntil ([&] { return told.size() == 2; }));
    }
    EXPECT_TRUE (settings.saveIfNeeded());
    EXPECT_EQ (told.size(), 2);
}

// A document larger than the editor reads back stays so however often it is written: it is
// handed on once with its size, said once on the standard error, and not tried again on the
// timer; only a change or the end tries it, quietly. A write the disk refuses after that is
// a failure of another kind: handed on and said as well, and tried again.
TEST_F (SettingsFileTest, ADocumentTooLargeToSaveIsToldOnceAndNotTriedAgainOnTheTimer)
{
    // Read as it stands; written again each quote becomes "&quot;", past what the editor reads.
    const std::string growing = "<PROPERTIES><VALUE name='Quotes' val='" + std::string (11000, '"') + "'/></PROPERTIES>";
    writeFile (growing);
    SettingsFile settings;
    settings.setTiming ({ 1, 20 });
    std::vector<SettingsFile::SaveFailure> told;
    settings.onSaveFailed = [&told] (const SettingsFile::SaveFailure& failure) { told.push_back (failure); };

    StandardErrorCapture capture;
    ASSERT_TRUE (capture.isCapturing());
    const auto notSaved = "Settings not saved to " + settingsFile().getFullPathName().toStdString();
    auto written = *SettingsFile::readFileContent (growing.data(), growing.size());
    written.pairs.set ("KeyboardMidiInput", "USB Keys");
    const auto size = (juce::int64) SettingsFile::propertiesDocument (written).getNumBytesAsUTF8();

    settings.setValue ("KeyboardMidiInput", "USB Keys");
    ASSERT_TRUE (pumpUntil ([&] { return ! told.empty(); }));
    EXPECT_EQ (told[0].kind, SettingsFile::SaveFailure::Kind::documentTooLarge);
    EXPECT_EQ (told[0].documentBytes, size);
    EXPECT_FALSE (settings.isSaveScheduled());
    EXPECT_EQ (capture.count (notSaved), 1) << capture.text();
    EXPECT_NE (capture.text().find ("its " + std::to_string (size) + " bytes are more than the 65536"), std::string::npos) << capture.text();

    // A further change is tried once, and so is the end; neither says anything again.
    settings.setValue ("KeyboardMidiInput", "Other Keys");
    ASSERT_TRUE (pumpUntil ([&] { return ! settings.isSaveScheduled(); }));
    EXPECT_FALSE (settings.saveIfNeeded());
    EXPECT_TRUE (settings.needsToBeSaved());
    EXPECT_EQ (told.size(), 1u);
    EXPECT_EQ (capture.count (notSaved), 1) << capture.text();
    EXPECT_EQ (bytesOf (settingsFile()), growing);

    // Small again, but the disk refuses: another kind, with its retry.
    {
        ScopedFileSizeLimit writesRefused (0);
        ASSERT_TRUE (writesRefused.isSet());
        settings.setValue ("Quotes", "few");
        ASSERT_TRUE (pumpUntil ([&] { return told.size() == 2; }));
        EXPECT_EQ (told[1].kind, SettingsFile::SaveFailure::Kind::writeRefused);
        EXPECT_TRUE (settings.isSaveScheduled());
        const int failures = settings.getNumFailedWrites();
        ASSERT_TRUE (pumpUntil ([&] { return settings.getNumFailedWrites() >= failures + 2; }));
        EXPECT_EQ (capture.count (notSaved), 2) << capture.text();
    }
    ASSERT_TRUE (pumpUntil ([&] { return ! settings.needsToBeSaved(); }));
    EXPECT_EQ (stored()["KeyboardMidiInput"], "Other Keys");
    EXPECT_EQ (stored()["Quotes"], "few");
    EXPECT_EQ (told.size(), 2u);
}

// Well-formed files are read whatever else they hold; only VALUE elements with a name count.
TEST_F (SettingsFileTest, ReadsWhatAPropertiesDocumentHoldsAndNothingElse)
{
    const struct
    {
        const char* what;
        const char* text;
        const char* pairs; // name=value, in stored order
    } rows[] = {
        { "an instruction followed by text", "<PROPERTIES><?x?>a</PROPERTIES>", "" },
        { "instructions and comments between values",
          "<?xml version=\"1.0\"?><PROPERTIES><?x?>a<!-- c --><VALUE name=\"KeyboardMidiInput\" val=\"Keys\"/></PROPERTIES>",
          "KeyboardMidiInput=Keys" },
        { "other elements and nameless values",
          "<properties><OTHER name=\"x\" val=\"1\"/><VALUE val=\"2\"/><value name=\"k\" val=\"3\"/><VALUE name=\"v\"/></properties>",
          "k=3|v=" },
        { "a name twice", "<PROPERTIES><VALUE name=\"a\" val=\"1\"/><VALUE name=\"b\" val=\"2\"/><VALUE name=\"a\" val=\"3\"/></PROPERTIES>",
          "a=3|b=2" },
        { "escaped text", "<PROPERTIES><VALUE name=\"KeyboardMidiInput\" val=\"&lt;Keys&gt; &amp; &#233;\"/></PROPERTIES>",
          "KeyboardMidiInput=<Keys> & \xc3\xa9" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        settingsFolder().deleteRecursively();
        writeFile (row.text);

        SettingsFile settings;
        juce::StringArray pairs;
        const auto read = settings.reload();
        for (int i = 0; i < read.size(); ++i)
            pairs.add (read.getAllKeys()[i] + "=" + read.getAllValues()[i]);
        EXPECT_EQ (pairs.joinIntoString ("|"), juce::String::fromUTF8 (row.pairs));
        EXPECT_TRUE (settingsFolder().findChildFiles (juce::File::findFiles, false, "*unreadable*").isEmpty());
    }
}

// What the editor writes, JUCE's properties file reads as the same pairs, values that look
// like XML (an instruction, the end of a character-data section) included.
TEST_F (SettingsFileTest, WritesJucesPropertiesFormat)
{
    const juce::String keyboardName { "<?x?> <Keys/> & \"Co\" ]]>" };
    {
        SettingsFile settings;
        settings.setValue ("KeyboardMidiInput", keyboardName);
        settings.setValue ("Other", "");
    }

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile juces (settingsFile(), options);
    EXPECT_TRUE (juces.isValidFile());
    EXPECT_EQ (juces.getAllProperties().getAllKeys(), juce::StringArray ({ "KeyboardMidiInput", "Other" }));
    EXPECT_EQ (juces.getAllProperties().getAllValues(), juce::StringArray (keyboardName, juce::String()));

    SettingsFile again;
    EXPECT_EQ (again.getValue ("KeyboardMidiInput"), keyboardName);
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

// An end that cannot wait for the message thread (the display gone) writes what is pending at
// once from the thread that ends the process, before the delay; nothing once it is saved, so
// the file as it stands then is not written over with what was pending before.
TEST_F (SettingsFileTest, WhatIsPendingIsWrittenAtOnceFromAnotherThreadAndNothingOnceSaved)
{
    const auto saveFromAnotherThread = [] { std::thread (SettingsFile::savePendingFromAnyThread).join(); };

    SettingsFile settings;
    saveFromAnotherThread();
    EXPECT_FALSE (settingsFolder().exists());

    settings.setValue ("KeyboardMidiInput", "USB Keys");
    ASSERT_TRUE (settings.saveIfNeeded());
    const auto laterText = "<PROPERTIES><VALUE name=\"Theme\" val=\"dark\"/></PROPERTIES>";
    writeFile (laterText);
    saveFromAnotherThread();
    EXPECT_EQ (bytesOf (settingsFile()), laterText);

    settings.setValue ("KeyboardMidiInput", "Other Keys");
    saveFromAnotherThread();
    EXPECT_EQ (stored()["KeyboardMidiInput"], "Other Keys");
}

namespace
{
    // Every character a key or value may hold: the bytes 0x01 to 0x7F, then characters that
    // JUCE writes as references XML forbids or allows, and one of the block the reader uses
    // for its placeholders.
    juce::String everyKindOfCharacter()
    {
        juce::String text;
        for (juce::juce_wchar c = 1; c < 0x80; ++c)
            text += juce::String::charToString (c);
        for (juce::juce_wchar c : { 0xe9u, 0x2603u, 0xfffeu, 0xffffu, 0x1f3b9u, 0x10ff00u, 0x10ff01u, 0x10ffffu })
            text += juce::String::charToString (c);
        return text;
    }
}

// Whatever a key or value holds, the file the editor writes gives it back at the next start.
TEST_F (SettingsFileTest, EverySettingReadsBackAsItWasWritten)
{
    const auto characters = everyKindOfCharacter();
    juce::StringPairArray written (false);
    written.set ("KeyboardMidiInput", "Keys" + characters);
    written.set (characters, characters);
    written.set ("Ctl" + juce::String::charToString (1), "");
    written.set ("Single " + juce::String::charToString (0x1f), juce::String::charToString (2));
    {
        SettingsFile settings;
        for (int i = 0; i < written.size(); ++i)
            settings.setValue (written.getAllKeys()[i], written.getAllValues()[i]);
    }

    // A reference for each control character, as JUCE's writer writes it; the characters
    // beyond ASCII as they are.
    const auto text = settingsFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("&#1;") && text.contains ("&#31;") && text.contains ("&#65535;")) << text;
    EXPECT_TRUE (text.contains (juce::String::charToString (0x2603)) && ! text.contains ("&#9731;")) << text;

    SettingsFile again;
    EXPECT_EQ (again.reload(), written);
    EXPECT_TRUE (settingsFolder().findChildFiles (juce::File::findFiles, false, "*unreadable*").isEmpty());

    // JUCE's own reader reads the same pairs, in the same order.
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile juces (settingsFile(), options);
    EXPECT_EQ (juces.getAllProperties().getAllKeys(), written.getAllKeys());
    EXPECT_EQ (juces.getAllProperties().getAllValues(), written.getAllValues());
}

// Another program's value of 20,000 characters beyond ASCII, about 60 KB as UTF-8: the
// editor's rewrite of the file stays within what it reads, and gives every value back.
TEST_F (SettingsFileTest, ALargeValueBeyondAsciiReadsBackAfterARewrite)
{
    const auto notes = juce::String::repeatedString (juce::String::charToString (0x2603), 20000);
    writeFile ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"Notes\" val=\"" + notes
               + "\"/>\n</PROPERTIES>\n");
    ASSERT_LE (settingsFile().getSize(), SettingsFile::maxFileBytes);

    const auto keys = "USB Keys " + juce::String::charToString (0xe9);
    {
        SettingsFile settings;
        ASSERT_TRUE (settings.getValue ("Notes") == notes);
        settings.setValue ("KeyboardMidiInput", keys);
        ASSERT_TRUE (settings.saveIfNeeded());
    }

    SettingsFile again;
    EXPECT_TRUE (again.getValue ("Notes") == notes) << again.getValue ("Notes").length() << " characters";
    EXPECT_EQ (again.getValue ("KeyboardMidiInput"), keys);
    EXPECT_TRUE (settingsFolder().findChildFiles (juce::File::findFiles, false, "*unreadable*").isEmpty());
}

// A write that fails (a full disk, a spent quota, a document the editor would not read back)
// leaves the file byte for byte and no temporary file, says what failed in one line, and
// keeps the change pending: the end of the settings tries again.
TEST_F (SettingsFileTest, AFailedWriteLeavesTheFileAsItWasAndTheChangePending)
{
    const std::string small = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PROPERTIES>\r\n"
                              "  <VALUE name=\"KeyboardMidiInput\" val=\"Old Keys\"/>\r\n  <VALUE name=\"Theme\" val=\"dark\"/>\r\n"
                              "</PROPERTIES>\r\n";
    // Read as it stands; written again each quote becomes "&quot;", past what the editor reads.
    const std::string growing = "<PROPERTIES><VALUE name='Quotes' val='" + std::string (11000, '"') + "'/></PROPERTIES>";
    constexpr rlim_t noLimit = RLIM_INFINITY;

    const struct
    {
        const char* what;
        const std::string& file;
        rlim_t fileSizeLimit;
        const char* said;
        bool writtenAtTheEnd;
    } rows[] = {
        { "writes refused", small, 0, "File too large", true },
        { "a write cut short", small, 40, "only 40 of", true },
        { "a document larger than the editor reads", growing, noLimit, "more than the 65536", false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        settingsFolder().deleteRecursively();
        ASSERT_TRUE (settingsFolder().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithData (row.file.data(), row.file.size()));
        {
            SettingsFile settings;
            settings.setValue ("KeyboardMidiInput", "USB Keys");
            bool saved = true;
            std::string said;
            {
                ScopedFileSizeLimit limit (row.fileSizeLimit);
                ASSERT_TRUE (limit.isSet());
                said = standardErrorOf ([&] { saved = settings.saveIfNeeded(); });
            }

            EXPECT_FALSE (saved);
            EXPECT_TRUE (settings.needsToBeSaved());
            EXPECT_EQ (std::count (said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE (said.find ("Settings not saved to " + settingsFile().getFullPathName().toStdString()), std::string::npos) << said;
            EXPECT_NE (said.find (row.said), std::string::npos) << said;

            EXPECT_EQ (bytesOf (settingsFile()), row.file);
            EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
            // The next start reads the old values.
            EXPECT_EQ (SettingsFile().reload(), SettingsFile::readFileContent (row.file.data(), row.file.size())->pairs);
        }

        EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
        if (row.writtenAtTheEnd)
        {
            EXPECT_EQ (stored()["KeyboardMidiInput"], "USB Keys");
            EXPECT_EQ (stored()["Theme"], "dark");
        }
        else
        {
            EXPECT_EQ (bytesOf (settingsFile()), row.file);
        }
    }
}

// JUCE stored a value that was XML as an element; it is kept as it was read until the editor
// sets that key itself.
TEST_F (SettingsFileTest, AValueStoredAsAnElementIsWrittenBackAsOne)
{
    writeFile (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="Layout">
    <STATE width="10" name="a&amp;b&#1;">some text &#2;<![CDATA[<raw>]]><PANEL/>
    </STATE>
  </VALUE>
  <VALUE name="KeyboardMidiInput" val="Keys"/>
</PROPERTIES>)");

    const juce::String layout { "<STATE width=\"10\" name=\"a&amp;b&#1;\">some text &#2;&lt;raw&gt;<PANEL/></STATE>" };
    {
        SettingsFile settings;
        EXPECT_EQ (settings.getValue ("Layout"), layout);
        settings.setValue ("KeyboardMidiInput", "USB Keys");
    }

    const auto checkWithJuce = [this] (const juce::String& expectedLayout)
    {
        const auto xml = juce::parseXMLIfTagMatches (settingsFile(), "PROPERTIES");
        ASSERT_NE (xml, nullptr);
        const auto* value = xml->getChildByAttribute ("name", "Layout");
        ASSERT_NE (value, nullptr);
        if (expectedLayout.isEmpty())
        {
            const auto* state = value->getFirstChildElement();
            ASSERT_NE (state, nullptr);
            EXPECT_EQ (state->getTagName(), "STATE");
            EXPECT_EQ (state->getStringAttribute ("name"), "a&b" + juce::String::charToString (1));
            EXPECT_EQ (state->getAllSubText(), "some text " + juce::String::charToString (2) + "<raw>");
            EXPECT_NE (state->getChildByName ("PANEL"), nullptr);
            EXPECT_FALSE (value->hasAttribute ("val"));
        }
        else
        {
            EXPECT_EQ (value->getFirstChildElement(), nullptr);
            EXPECT_EQ (value->getStringAttribute ("val"), expectedLayout);
        }
    };
    checkWithJuce ({});

    {
        SettingsFile settings;
        EXPECT_EQ (settings.getValue ("Layout"), layout);
        EXPECT_EQ (settings.getValue ("KeyboardMidiInput"), "USB Keys");
        // The same text again changes nothing; another is the editor's own, and text.
        settings.setValue ("Layout", layout);
        EXPECT_FALSE (settings.needsToBeSaved());
        settings.setValue ("Layout", "<PLAIN/>");
    }
    checkWithJuce ("<PLAIN/>");
}
