#include "editor/program/ProgramXml.h"
#include "tests/editor/exchange/EditorOnExchange.h"

// What a misbehaving web host sends reaches the editor through the Presets page's download
// button, as a user meets it; each reply is refused or shown, at once, and the editor lives.
namespace
{
// The shapes come at the sizes a misbehaving host was seen to send. A sanitizer build moves an
// 8 MB reply more slowly than the request's deadline allows on a busy machine, so there they
// come smaller; the reader's bounds are tested at full size on their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool slowBuild = true;
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool slowBuild = true;
 #else
constexpr bool slowBuild = false;
 #endif
#else
constexpr bool slowBuild = false;
#endif

constexpr int sized (int full, int inSlowBuild) { return slowBuild ? inSlowBuild : full; }

// JUCE's parser recursed once per level and the editor died.
const int nestingDepth = sized (400000, 100000);
// JUCE's parser decoded each reference with an append that measured the text anew (8 MB).
const int numReferences = sized (2000000, 100000);
// Read one character per byte by appends that measured the text anew: the window froze for a
// time that grew with the square of the size.
const int numBytesNotUtf8 = sized (3000000, 300000);

// A reply of one byte that is no UTF-8 and many that are.
juce::NamedValueSet notUtf8Reply()
{
    return { { "body_b64", juce::Base64::toBase64 ("\xff", 1) }, { "repeat", "x" }, { "repeat_times", numBytesNotUtf8 } };
}

// A reply that never ends, arriving fast enough that the transport's lowest speed (100 bytes
// a second) does not end it either: only the request's deadline can.
juce::NamedValueSet tricklingReply()
{
    return { { "phase", "body" }, { "rate", 1000 } };
}

struct HostileReplies : EditorOnExchange
{
    // The reply: prefix, then piece repeated, then tail.
    static juce::NamedValueSet repeated (const juce::String& prefix, const juce::String& piece, int times,
                                         const juce::String& tail)
    {
        return { { "body", prefix }, { "repeat", piece }, { "repeat_times", times }, { "tail", tail } };
    }

    // What the fake web host was asked, in order, for a failure's message.
    juce::String receivedTargets()
    {
        juce::StringArray targets;
        for (const auto& request : fake.requests())
            targets.add (request.method + " " + request.target);
        return targets.joinIntoString (", ");
    }

    // Opens the list from the Presets page and waits until its reply has been handled.
    void openList()
    {
        press (ProgramExchange::downloadButtonID);
        ASSERT_TRUE (pumpUntil ([&] { return list().table->isVisible() || panel().getDialog().isVisible(); }));
    }

    // Downloads the first file of the list, answering the question with YES.
    void downloadFirstFile()
    {
        list().table->table.selectRow (0);
        testsupport::click (*list().downloadButton);
        ASSERT_TRUE (pumpUntil ([&] { return panel().getDialog().isVisible(); }));
        answer (true);
    }

    void closeErrorDialog()
    {
        editor->dialogWindow->Close();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->dialogWindow->isVisible(); }));
    }

    CloudDownloadList& list() { return panel().getDownloadList(); }
};
} // namespace

TEST_F (HostileReplies, AListThatCannotBeReadOrNeverEndsIsTheListsFailure)
{
    const struct
    {
        const char* what;
        const char* mode;
        juce::NamedValueSet reply;
    } rows[] = {
        { "nested deeply", "reply", repeated ("<FILELIST>", "<a>", nestingDepth, {}) },
        { "not UTF-8", "reply", notUtf8Reply() },
        { "trickling", "trickle", tricklingReply() },
    };

    connectByItself();
    for (const auto& row : rows)
    {
        fake.behave ("list", row.mode, row.reply);
        openList();
        EXPECT_TRUE (panelShows (CloudDownloadList::failureText)) << row.what;
        EXPECT_TRUE (list().entries.empty()) << row.what;

        // The message closes the panel.
        answer (false);
        ASSERT_TRUE (pumpUntil ([this] { return ! panel().isVisible(); })) << row.what;
    }
}

TEST_F (HostileReplies, AHugeFileNameAndAYearBeyondAnyCalendarAreListedAndShownInPart)
{
    connectByItself();
    fake.behave ("list", "reply",
                 repeated ("<FILELIST><FILE ID=\"3\" FileName=\"", "&lt;", numReferences,
                           "\" UserName=\"Ann\" Date=\"5/3/2024\"/>"
                           "<FILE ID=\"4\" FileName=\"Late\" UserName=\"Bo\" Date=\"1/1/300000000\"/></FILELIST>"));
    openList();
    ASSERT_EQ (list().entries.size(), 2u) << "the panel says: " << panel().getDialog().message
                                          << "\nthe web host received: " << receivedTargets();
    EXPECT_EQ (list().entries[0].FileName.length(), numReferences);

    list().table->table.selectRow (0);
    EXPECT_TRUE (list().downloadButton->isVisible());
    // A cell and the details hold no more than they can show.
    const auto shownName = juce::String::repeatedString ("<", 256);
    EXPECT_EQ (list().table->cellText (1, 0), shownName);
    EXPECT_EQ (list().infoLabel.getText(), "File Name: " + shownName + "\nDescription: \nUploaded on: 5 Mar 2024 by Ann");

    list().table->table.selectRow (1);
    EXPECT_EQ (list().infoLabel.getText(), "File Name: Late\nDescription: \nUploaded on: 1/1/300000000 by Bo");
}

TEST_F (HostileReplies, DownloadsThatAreNoProgramAreRefusedWithAMessage)
{
    const struct
    {
        const char* what;
        juce::NamedValueSet reply;
    } rows[] = {
        { "nested deeply", repeated ("<KestalProgramXML><SND Name=\"Grand\"/>", "<a>", nestingDepth, {}) },
        { "not UTF-8", notUtf8Reply() },
    };

    fake.addFile (9, ProgramXml::fileType, "Hostile", "", "Eve", "elsewhere", "5/3/2024", "<KestalProgramXML/>");
    connectByItself();
    for (const auto& row : rows)
    {
        fake.behave ("load", "reply", row.reply);
        openList();
        ASSERT_EQ (list().entries.size(), 1u) << row.what;

        const auto sent = framesSentBy ([&] { downloadFirstFile(); });
        EXPECT_TRUE (dialogShows (ProgramExchange::errorTitle, ProgramExchange::notAProgramText)) << row.what;
        EXPECT_TRUE (sent.isEmpty()) << row.what << ": " << sent.joinIntoString ("|");
        closeErrorDialog();
    }
}

TEST_F (HostileReplies, AProgramWithAHugeAttributeIsApplied)
{
    fake.addFile (9, ProgramXml::fileType, "Long note", "", "Eve", "elsewhere", "5/3/2024", "<KestalProgramXML/>");
    connectByItself();
    const auto module = emulator.getModule();
    const auto& sound = module.sounds[3];
    ASSERT_EQ (module.parameters[0].id, "veq_vol");

    fake.behave ("load", "reply",
                 repeated ("<KestalProgramXML><SND Name=\"" + sound.name + "\"/><PRM Name=\"veq_vol\" Value=\"9\" Note=\"",
                           "&lt;", numReferences, "\"/></KestalProgramXML>"));
    openList();
    ASSERT_EQ (list().entries.size(), 1u);

    const auto sent = framesSentBy ([&] { downloadFirstFile(); });
    EXPECT_EQ (sent.joinIntoString ("|"), hexOf (*ModuleRequest::SelectSound (sound.number)) + "|"
                                              + hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, 0, 9)));
    EXPECT_FALSE (editor->dialogWindow->isVisible()) << dialogText();
}

TEST_F (HostileReplies, ADownloadThatNeverEndsIsTheDownloadsFailure)
{
    fake.addFile (9, ProgramXml::fileType, "Slow", "", "Eve", "elsewhere", "5/3/2024", "<KestalProgramXML/>");
    connectByItself();
    fake.behave ("load", "trickle", tricklingReply());
    openList();
    ASSERT_EQ (list().entries.size(), 1u);

    const auto sent = framesSentBy ([&] { downloadFirstFile(); });
    EXPECT_TRUE (pumpUntil ([&] { return panel().getDialog().isVisible()
                                      && panel().getDialog().message
                                             == "There was an error while downloading the file. Please retry later."; }));
    EXPECT_TRUE (sent.isEmpty()) << sent.joinIntoString ("|");
    EXPECT_FALSE (editor->dialogWindow->isVisible()) << dialogText();
}
