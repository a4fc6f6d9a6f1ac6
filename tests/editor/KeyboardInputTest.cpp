#include "tests/editor/EditorOnEmulator.h"
#include "editor/midi/VirtualMidiPorts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipeWatchdog.h"
#include "tests/support/StandardErrorCapture.h"
#include "tests/support/TestSocketPeer.h"

#include <sys/stat.h>

namespace
{
    // The fixture's keyboards: "USB Keys" twice (list IDs 3 and 4), after "OFF" (1) and the
    // module's own device (2).
    constexpr int offId = 1, moduleDeviceId = 2, firstKeysId = 3, secondKeysId = 4;

    struct KeyboardOnEmulator : EditorOnEmulator
    {
        juce::ComboBox& keyboardList()  { return *editor->bottomBar->keyboardInputCombo; }
        SettingsFile& settings()        { return editor->globalOptions->getSettingsFile(); }
        juce::File settingsFile()       { return home.getFolder().getChildFile (".config/Drevantis/KestalEditor/KestalEditor.globals"); }

        // A choice as the user makes it; its change notice comes as a posted message.
        void choose (int itemId)
        {
            keyboardList().setSelectedId (itemId, juce::sendNotificationAsync);
            ASSERT_TRUE (pumpPostedMessages());
        }

        // The item the list shows, chosen again in its menu as the user does: the menu opens
        // on it, and Return takes it. At once, before the menu's timer looks at the mouse.
        void chooseTheShownItemAgain()
        {
            keyboardList().showPopup();
            auto* menu = juce::Component::getCurrentlyModalComponent();
            ASSERT_NE (menu, nullptr);
            ASSERT_TRUE (menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
            ASSERT_TRUE (pumpPostedMessages());
        }

        // What reached the module apart from its protocol: the thru and All Notes Off.
        juce::StringArray plainMidiAtModule()
        {
            juce::StringArray received;
            for (const auto& message : emulator.getTranscript())
                if (! message.bytes.empty() && message.bytes[0] != 0xf0)
                    received.add (hexOf (message.bytes));
            return received;
        }

        // Sends from a keyboard and waits until the editor has handled all of it.
        void play (LoopbackMidiPorts::Device& keys, std::initializer_list<juce::MidiMessage> messages)
        {
            for (const auto& m : messages)
                keys.send (m);
            ASSERT_TRUE (ports.waitUntilDelivered (10000));
            settle();
            ASSERT_TRUE (pumpPostedMessages());
        }

        static juce::StringArray allNotesOff()
        {
            juce::StringArray messages;
            for (int channel = 0; channel < 16; ++channel)
                messages.add (juce::String::toHexString (0xb0 + channel).toUpperCase() + " 7B 00");
            return messages;
        }

        static juce::MidiMessage frame (std::initializer_list<juce::uint8> bytes)
        {
            const std::vector<juce::uint8> data (bytes);
            return juce::MidiMessage (data.data(), (int) data.size());
        }

        const juce::MidiMessage noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
        const juce::MidiMessage noteOff = juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0);
    };
}

TEST_F (KeyboardOnEmulator, TheChosenKeyboardPlaysTheModuleButNeverSpeaksForIt)
{
    connectByItself();
    emulator.clearTranscript();

    choose (firstKeysId);
    settle();
    EXPECT_EQ (plainMidiAtModule(), allNotesOff());
    EXPECT_EQ (keys1.getNumOpenInputs(), 1);
    EXPECT_EQ (keys2.getNumOpenInputs(), 0);
    EXPECT_EQ (settings().getValue ("KeyboardMidiInput"), "USB Keys");
    EXPECT_TRUE (settings().needsToBeSaved());

    // Notes pass; the keyboard's system exclusive in the module's own words is no reply (no
    // message, no store answered, no resynchronisation); its Active Sensing stays behind.
    emulator.clearTranscript();
    play (keys1, { noteOn,
                   frame ({ 0xf0, 0x75, 0x26, 0x10, 0x61, 0x00, 0x01, 0x00, 'H', 'i', 0x00, 0xf7 }), // DeviceMessage
                   frame ({ 0xf0, 0x75, 0x26, 0x10, 0x27, 0x00, 'O', 'K', 0x00, 0xf7 }),             // StoreResult
                   frame ({ 0xf0, 0x75, 0x26, 0x10, 0x00, 0x00, 0xf7 }),                             // ResyncRequest
                   juce::MidiMessage (0xfe),
                   noteOff });
    EXPECT_EQ (plainMidiAtModule().joinIntoString (" | "), hexOf (noteOn) + " | " + hexOf (noteOff));
    EXPECT_FALSE (editor->dialogWindow->isVisible());
    EXPECT_EQ (state().storeAnswers.load(), 0);
    EXPECT_EQ (state().resyncTicksLeft.load(), LinkState::noResync);

    // The other keyboard of the same name was not chosen.
    emulator.clearTranscript();
    play (keys2, { noteOn });
    EXPECT_TRUE (plainMidiAtModule().isEmpty());

    // "OFF": All Notes Off, the input stops, and the choice is stored as none.
    choose (offId);
    play (keys1, { noteOn });
    EXPECT_EQ (plainMidiAtModule(), allNotesOff());
    EXPECT_EQ (settings().getValue ("KeyboardMidiInput"), "");

    // The module's own device as the keyboard: what it sends does not come back to it.
    choose (moduleDeviceId);
    emulator.clearTranscript();
    emulator.sendFrame ({ 0x90, 0x40, 0x7f });
    play (keys2, {});
    EXPECT_TRUE (plainMidiAtModule().isEmpty());
}

// A keyboard port can go stale (unplugged and plugged in again under the same identifier):
// choosing "OFF" and the keyboard again opens it anew, and it plays.
TEST_F (KeyboardOnEmulator, ChoosingTheSameKeyboardAgainOpensItAnew)
{
    connectByItself();
    choose (firstKeysId);
    choose (offId);
    const int opens = keys1.getNumInputOpens();
    choose (firstKeysId);
    EXPECT_GT (keys1.getNumInputOpens(), opens);
    EXPECT_EQ (keys1.getNumOpenInputs(), 1);

    emulator.clearTranscript();
    play (keys1, { noteOn });
    EXPECT_EQ (plainMidiAtModule().joinIntoString (" | "), hexOf (noteOn));
}

// A keyboard on the virtual cable goes away and comes back while it is chosen (a USB keyboard
// unplugged and plugged in again): "OFF" and the keyboard again open it anew, and it plays.
// Chosen while it is away, it cannot open, and the user is told.
TEST_F (KeyboardOnEmulator, AKeyboardThatWentAwayAndCameBackPlaysWhenChosenAgain)
{
    TemporarySocketFolder sockets;
    const auto path = sockets.path ("keys.sock");
    closeEditor();
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<VirtualMidiPorts> (
        std::make_unique<BorrowedPorts> (ports), VirtualMidiEntries::parse ("Cable Keys=" + path))));
    connectByItself();
    const int cableKeysId = keyboardList().getItemId (keyboardList().getNumItems() - 1);
    ASSERT_EQ (keyboardList().getItemText (keyboardList().getNumItems() - 1), "Cable Keys");

    // Plays a note on the keyboard's end of the cable; true once the module has it.
    const auto playsTheModule = [this] (int keyboardEnd)
    {
        emulator.clearTranscript();
        return TestSocketPeer::write (keyboardEnd, { 0x90, 0x3c, 0x64 })
            && emulator.waitForTranscript ([this] (const ModuleEmulator::Transcript& received)
                                           {
                                               for (const auto& message : received)
                                                   if (hexOf (message.bytes) == hexOf (noteOn))
                                                       return true;
                                               return false;
                                           }, 10000);
    };

    auto keyboard = std::make_unique<TestSocketPeer> (path);
    choose (cableKeysId);
    const int firstEnd = keyboard->accept (10000);
    ASSERT_GE (firstEnd, 0);
    EXPECT_TRUE (playsTheModule (firstEnd));

    keyboard.reset();
    keyboard = std::make_unique<TestSocketPeer> (path);
    choose (offId);
    choose (cableKeysId);
    const int secondEnd = keyboard->accept (10000);
    ASSERT_GE (secondEnd, 0);
    EXPECT_TRUE (playsTheModule (secondEnd));
    EXPECT_EQ (dialogShown(), "");

    keyboard.reset();
    choose (offId);
    choose (cableKeysId);
    EXPECT_EQ (dialogShown(), "ErrorText: " + GlobalOptions::notOpenedText ("Cable Keys"));
    EXPECT_EQ (keyboardList().getSelectedId(), cableKeysId);
    EXPECT_EQ (settings().getValue ("KeyboardMidiInput"), "Cable Keys");

    // As the message advises: once the keyboard is back, the input the list shows chosen
    // again opens it anew, and it plays.
    editor->dialogWindow->Close();
    keyboard = std::make_unique<TestSocketPeer> (path);
    emulator.clearTranscript();
    chooseTheShownItemAgain();
    settle();
    EXPECT_EQ (plainMidiAtModule(), allNotesOff());
    const int thirdEnd = keyboard->accept (10000);
    ASSERT_GE (thirdEnd, 0);
    EXPECT_TRUE (playsTheModule (thirdEnd));
    EXPECT_EQ (dialogShown(), "");

    // And gone again, chosen again, the user is told again; "OFF" chosen again does nothing.
    keyboard.reset();
    chooseTheShownItemAgain();
    EXPECT_EQ (dialogShown(), "ErrorText: " + GlobalOptions::notOpenedText ("Cable Keys"));
    editor->dialogWindow->Close();
    choose (offId);
    settle();
    emulator.clearTranscript();
    chooseTheShownItemAgain();
    settle();
    EXPECT_TRUE (plainMidiAtModule().isEmpty());
    EXPECT_EQ (dialogShown(), "");
}

// The system's MIDI layer does not wait for a message it is delivering when an input stops:
// a note of the keyboard being left may be on its way while the All Notes Off go out. It
// must never reach the module after them. Every other round holds a note inside the MIDI
// layer until the change is done; the rounds between race a stream of notes freely.
TEST_F (KeyboardOnEmulator, NoNoteOfTheKeyboardLeftFollowsTheAllNotesOff)
{
    connectByItself();
    constexpr int rounds = 20, notesPerRound = 20;
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        choose (firstKeysId);
        settle();
        emulator.clearTranscript();

        const bool holdANote = round % 2 == 0;
        auto inside = std::make_shared<juce::WaitableEvent>(), release = std::make_shared<juce::WaitableEvent>();
        if (holdANote)
            keys1.holdNextDelivery ([inside, release] { inside->signal(); release->wait (10000); });
        for (int n = 0; n < notesPerRound; ++n)
            keys1.send (n % 2 == 0 ? noteOn : noteOff);
        if (holdANote)
        {
            ASSERT_TRUE (inside->wait (10000));
        }

        choose (offId);
        release->signal();
        ASSERT_TRUE (ports.waitUntilDelivered (10000));
        settle();

        const auto atModule = plainMidiAtModule();
        const int firstOff = atModule.indexOf (allNotesOff()[0]);
        ASSERT_GE (firstOff, 0);
        for (int i = firstOff; i < atModule.size(); ++i)
            EXPECT_TRUE (allNotesOff().contains (atModule[i])) << atModule.joinIntoString (" | ");
    }
}

// Two inputs of one name: choosing the second settles at once instead of selecting and
// notifying without end.
TEST_F (KeyboardOnEmulator, TwoInputsOfOneNameDoNotMakeTheChoiceLoop)
{
    connectByItself();
    emulator.clearTranscript();

    choose (secondKeysId);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE (pumpPostedMessages());
    settle();

    EXPECT_EQ (keyboardList().getText(), "USB Keys");
    EXPECT_EQ (plainMidiAtModule(), allNotesOff()); // one change, one All Notes Off
    EXPECT_EQ (keys1.getNumOpenInputs() + keys2.getNumOpenInputs(), 1);
    EXPECT_EQ (settings().getValue ("KeyboardMidiInput"), "USB Keys");
}

TEST_F (KeyboardOnEmulator, TheChoiceIsStoredAndRestoredAtTheNextStart)
{
    // Keys the editor does not know stay; a stored name differing only in case is no match.
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES><VALUE name="Theme" val="dark"/><VALUE name="KeyboardMidiInput" val="usb keys"/></PROPERTIES>)"));
    closeEditor();
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    ASSERT_TRUE (pumpPostedMessages());
    EXPECT_EQ (keyboardList().getSelectedId(), offId);
    EXPECT_EQ (keys1.getNumOpenInputs() + keys2.getNumOpenInputs(), 0);
    EXPECT_FALSE (settings().needsToBeSaved());

    // A choice is written at exit when still pending.
    choose (firstKeysId);
    closeEditor();
    const auto xml = juce::parseXMLIfTagMatches (settingsFile(), "PROPERTIES");
    ASSERT_NE (xml, nullptr);
    juce::StringPairArray stored (false);
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        stored.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));
    EXPECT_EQ (stored["Theme"], "dark");
    EXPECT_EQ (stored["KeyboardMidiInput"], "USB Keys");

    // The next start selects it and opens it at once, before the module is connected; the
    // keyboard plays as soon as it is.
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    EXPECT_EQ (keyboardList().getSelectedId(), firstKeysId);
    EXPECT_EQ (keys1.getNumOpenInputs(), 1);
    connectByItself();
    emulator.clearTranscript();
    play (keys1, { noteOn });
    EXPECT_EQ (plainMidiAtModule().joinIntoString (" | "), hexOf (noteOn));
    EXPECT_EQ (keys1.getNumOpenInputs(), 1);
}

// Whatever stands at the settings file's name, the editor starts at once with empty settings
// (a named pipe held the start for ever; a link to /dev/zero ate the memory), and what it
// cannot read is set aside as it is. A choice then is written to a file of its own.
TEST_F (KeyboardOnEmulator, AnEditorStartsWithoutWhateverItsSettingsFileHolds)
{
    const auto nested = [] (int depth)
    {
        std::string text = "<PROPERTIES>";
        for (int i = 0; i < depth; ++i)
            text += "<VALUE name=\"KeyboardMidiInput\" val=\"USB Keys\">";
        return text;
    };
    enum class Kind { bytes, folder, pipe, linkToZero };
    const struct
    {
        const char* what;
        Kind kind;
        std::string bytes;
        // The type of what is set aside (0: nothing is).
        mode_t setAside;
    } rows[] = {
        // JUCE's parser never returned from it: the window never showed.
        { "an instruction followed by text", Kind::bytes, "<PROPERTIES><?x?>a</PROPERTIES>", 0 },
        { "damaged after an instruction", Kind::bytes,
          "<PROPERTIES><?x?>a<VALUE name=\"KeyboardMidiInput\" val=\"USB Keys\"", S_IFREG },
        { "nested deeply", Kind::bytes, nested (400000), S_IFREG },
        { "not UTF-8", Kind::bytes, std::string ("\xff\xfe<\0P\0R\0", 8), S_IFREG },
        { "no bytes", Kind::bytes, "", S_IFREG },
        { "a folder", Kind::folder, "", S_IFDIR },
        { "a named pipe", Kind::pipe, "", S_IFIFO },
        { "a link to /dev/zero", Kind::linkToZero, "", S_IFLNK },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        closeEditor();
        const auto folder = settingsFile().getParentDirectory();
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        std::unique_ptr<NamedPipeWatchdog> pipe;
        switch (row.kind)
        {
            case Kind::folder:     ASSERT_TRUE (settingsFile().createDirectory().wasOk()); break;
            case Kind::pipe:       pipe = std::make_unique<NamedPipeWatchdog> (settingsFile()); ASSERT_TRUE (pipe->wasMade()); break;
            case Kind::linkToZero: ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (settingsFile(), false)); break;
            case Kind::bytes: // JUCE deletes a file that is given no bytes.
                ASSERT_TRUE (row.bytes.empty() ? settingsFile().create().wasOk()
                                               : settingsFile().replaceWithData (row.bytes.data(), row.bytes.size()));
                break;
        }

        editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
        if (pipe != nullptr)
        {
            EXPECT_FALSE (pipe->releasedAReader()) << "the start waited on the pipe";
        }
        connectByItself();
        EXPECT_EQ (keyboardList().getSelectedId(), offId);
        EXPECT_EQ (keys1.getNumOpenInputs() + keys2.getNumOpenInputs(), 0);
        EXPECT_EQ (settings().reload().size(), 0);

        const auto aside = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*.unreadable*");
        if (row.setAside != 0)
        {
            ASSERT_EQ (aside.size(), 1);
            struct stat status {};
            ASSERT_EQ (::lstat (aside[0].getFullPathName().toRawUTF8(), &status), 0);
            EXPECT_EQ (status.st_mode & S_IFMT, row.setAside);
            if (row.kind == Kind::bytes)
            {
                juce::MemoryBlock kept;
                ASSERT_TRUE (aside[0].loadFileAsData (kept));
                EXPECT_EQ (std::string (static_cast<const char*> (kept.getData()), kept.getSize()), row.bytes);
            }
        }
        else
        {
            EXPECT_TRUE (aside.isEmpty());
        }

        choose (firstKeysId);
        closeEditor();
        EXPECT_TRUE (settingsFile().existsAsFile());
        EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"USB Keys\""));
    }
}

// A save of a document the editor would not read back (each quote of another program's value,
// 11 KB of them in a single-quoted attribute, becomes "&quot;") is told once in the window,
// with the file, the size it would have and what to do, and promises no retry: none comes on
// the timer. A further change is tried quietly; at the end the file is as it was.
TEST_F (KeyboardOnEmulator, ASaveOfADocumentTooLargeIsToldOnceInTheWindowWithWhatToDo)
{
    const std::string growing = "<PROPERTIES><VALUE name='Quotes' val='" + std::string (11000, '"') + "'/></PROPERTIES>";
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithData (growing.data(), growing.size()));
    closeEditor();
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    connectByItself();
    settings().setTiming ({ 1, 20 });

    StandardErrorCapture capture;
    ASSERT_TRUE (capture.isCapturing());
    const auto notSaved = "Settings not saved to " + settingsFile().getFullPathName().toStdString();
    choose (firstKeysId);
    ASSERT_TRUE (pumpUntil ([this] { return dialogShown().isNotEmpty(); }));
    auto written = *SettingsFile::readFileContent (growing.data(), growing.size());
    written.pairs.set ("KeyboardMidiInput", "USB Keys");
    const auto size = (juce::int64) SettingsFile::propertiesDocument (written).getNumBytesAsUTF8();
    const auto shown = dialogShown();
    EXPECT_TRUE (shown.startsWith ("ErrorText: The settings could not be saved")) << shown;
    EXPECT_TRUE (shown.contains ("\"" + settingsFile().getFullPathName() + "\" would hold " + juce::String (size) + " bytes"))
        << shown;
    EXPECT_TRUE (shown.contains ("delete it")) << shown;
    EXPECT_FALSE (shown.contains ("again at")) << shown;
    EXPECT_FALSE (settings().isSaveScheduled());
    EXPECT_EQ (capture.count (notSaved), 1);

    // Closed by the user, it stays closed through a further change.
    editor->dialogWindow->Close();
    choose (offId);
    ASSERT_TRUE (pumpUntil ([this] { return ! settings().isSaveScheduled(); }));
    EXPECT_TRUE (settings().needsToBeSaved());
    EXPECT_EQ (dialogShown(), "");
    EXPECT_EQ (capture.count (notSaved), 1);

    closeEditor();
    juce::MemoryBlock after;
    ASSERT_TRUE (settingsFile().loadFileAsData (after));
    EXPECT_EQ (std::string (static_cast<const char*> (after.getData()), after.getSize()), growing);
}

// A port's name may hold any character. The choice is written as JUCE's writer writes it, a
// control character as a reference, and the next start reads it back and opens that port.
TEST_F (KeyboardOnEmulator, AKeyboardOfAnyNameIsRestoredAtTheNextStart)
{
    juce::String name ("Keys ");
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        name += juce::String::charToString (c);
    name += juce::String::charToString (0xe9) + juce::String::charToString (0xfffe);
    auto& oddKeys = ports.addDevice (name, true, false);

    // A key of the user's, in the file as JUCE stored a value that was XML.
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES><VALUE name="Theme&#1;"><THEME colour="&#2;dark"/></VALUE></PROPERTIES>)"));

    closeEditor();
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    const int oddId = keyboardList().getItemId (keyboardList().getNumItems() - 1);
    ASSERT_EQ (keyboardList().getItemText (keyboardList().getNumItems() - 1), name);
    choose (oddId);
    EXPECT_EQ (oddKeys.getNumOpenInputs(), 1);
    closeEditor();
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("&#1;"));

    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    EXPECT_EQ (keyboardList().getSelectedId(), oddId);
    EXPECT_EQ (oddKeys.getNumOpenInputs(), 1);
    EXPECT_EQ (settings().getValue ("KeyboardMidiInput"), name);
    EXPECT_EQ (settings().getValue ("Theme" + juce::String::charToString (1)), "<THEME colour=\"&#2;dark\"/>");
    EXPECT_TRUE (settingsFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*unreadable*").isEmpty());
}

// With the file system refusing writes (a full disk, a spent quota), choosing a keyboard and
// quitting leave the settings file byte for byte as it was; without the refusal the same
// steps store the choice. The file holds another program's value of 20,000 characters
// beyond ASCII (60 KB), which the editor's rewrite keeps readable at the next start.
TEST_F (KeyboardOnEmulator, ARefusedSaveLeavesTheSettingsFileAsItWas)
{
    const auto notes = juce::String::repeatedString (juce::String::charToString (0x2603), 20000);
    const auto folder = settingsFile().getParentDirectory();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"Notes\" val=\""
                                                 + notes + "\"/>\n  <VALUE name=\"KeyboardMidiInput\" val=\"\"/>\n</PROPERTIES>\n"));
    juce::MemoryBlock before;
    ASSERT_TRUE (settingsFile().loadFileAsData (before));

    const auto start = [this] { editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports))); };
    closeEditor();
    {
        ScopedFileSizeLimit writesRefused (0);
        ASSERT_TRUE (writesRefused.isSet());
        start();
        choose (firstKeysId);
        EXPECT_EQ (keys1.getNumOpenInputs(), 1);
        closeEditor();
    }
    juce::MemoryBlock after;
    ASSERT_TRUE (settingsFile().loadFileAsData (after));
    EXPECT_TRUE (after == before) << after.getSize() << " bytes, " << before.getSize() << " before";
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);

    start();
    EXPECT_EQ (keyboardList().getSelectedId(), offId);
    choose (firstKeysId);
    closeEditor();

    start();
    EXPECT_EQ (keyboardList().getSelectedId(), firstKeysId);
    EXPECT_TRUE (settings().getValue ("Notes") == notes) << settings().getValue ("Notes").length() << " characters";
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}
