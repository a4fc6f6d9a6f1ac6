#include "editor/program/ProgramXml.h"
#include "tests/editor/exchange/EditorOnExchange.h"

// What a misbehaving web host sends reaches the editor through the Presets page's download
// button, as a user meets it; each reply is refused or shown, at once, and the editor lives.
namespace
{
struct HostileReplies : EditorOnExchange
{
    // The list reply: prefix, then piece repeated, then tail.
    void listReplies (const juce::String& prefix, const juce::String& piece, int times, const juce::String& tail)
    {
        fake.behave ("list", "reply", juce::NamedValueSet ({ { "body", prefix }, { "repeat", piece },
                                                             { "repeat_times", times }, { "tail", tail } }));
    }

    // Opens the list from the Presets page and waits until its reply has been handled.
    void openList()
    {
        press (ProgramExchange::downloadButtonID);
        ASSERT_TRUE (pumpUntil ([&] { return list().table->isVisible() || panel().getDialog().isVisible(); }, 30000));
    }

    // Downloads the first file of the list, answering the question with YES.
    void downloadFirstFile()
    {
        list().table->table.selectRow (0);
        testsupport::click (*list().downloadButton);
        ASSERT_TRUE (pumpUntil ([&] { return panel().getDialog().isVisible(); }));
        answer (true);
    }

    CloudDownloadList& list() { return panel().getDownloadList(); }
};
} // namespace

TEST_F (HostileReplies, AListNestedDeeplyIsTheListsFailure)
{
    connectByItself();
    // JUCE's parser recursed once per level and the editor died.
    listReplies ("<FILELIST>", "<a>", 100000, {});
    openList();
    EXPECT_TRUE (panelShows (CloudDownloadList::failureText));
    EXPECT_TRUE (list().entries.empty());
}

TEST_F (HostileReplies, AFileNameOfManyReferencesIsListedAndShownInPart)
{
    connectByItself();
    // JUCE's parser decoded each reference with an append that measured the text anew.
    const int length = 100000;
    listReplies ("<FILELIST><FILE ID=\"3\" FileName=\"", "&lt;", length, "\" UserName=\"Ann\" Date=\"5/3/2024\"/></FILELIST>");
    openList();
    ASSERT_EQ (list().entries.size(), 1u);
    EXPECT_EQ (list().entries[0].FileName.length(), length);

    list().table->table.selectRow (0);
    EXPECT_TRUE (list().downloadButton->isVisible());
    // A cell and the details hold no more than they can show.
    const auto shownName = juce::String::repeatedString ("<", 256);
    EXPECT_EQ (list().table->cellText (1, 0), shownName);
    EXPECT_EQ (list().infoLabel.getText(), "File Name: " + shownName + "\nDescription: \nUploaded on: 5 Mar 2024 by Ann");
}

TEST_F (HostileReplies, DownloadsThatAreNoProgramAreRefusedWithAMessage)
{
    const auto nested = [] (int depth)
    {
        juce::MemoryOutputStream out;
        out << "<KestalProgramXML><SND Name=\"Grand\"/>";
        for (int i = 0; i < depth; ++i)
            out << "<a>";
        return out.toString();
    };
    const struct
    {
        const char* what;
        juce::NamedValueSet reply;
    } rows[] = {
        // JUCE's parser recursed once per level and the editor died.
        { "nested deeply", juce::NamedValueSet ({ { "body", nested (100000) } }) },
        // Read one character per byte by appends that measured the text anew: the window froze
        // for a time that grew with the square of the size.
        { "not UTF-8", juce::NamedValueSet ({ { "body_b64", juce::Base64::toBase64 ("\xff", 1) }, { "repeat", "x" },
                                              { "repeat_times", 300000 } }) },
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

        editor->dialogWindow->Close();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->dialogWindow->isVisible(); }));
    }
}
