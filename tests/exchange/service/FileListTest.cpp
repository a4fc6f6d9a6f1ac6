#include "exchange/service/FileList.h"

#include <gtest/gtest.h>

TEST (FileList, AFileListGivesOneEntryPerFileElementInOrder)
{
    const auto list = parseFileList (
        "<?xml version=\"1.0\"?>\n<FILELIST>\n"
        "  <FILE ID=\"12\" FileName=\"Warm Pad\" FileNotes=\"Soft strings\" UserName=\"Ann\" DeviceID=\"dev1\" Date=\"5/3/2024\"/>\n"
        "  <OTHER ID=\"99\"/>\n"
        "  <file ID=\" -3x\" FileName=\"&lt;b&gt;bold&lt;/b&gt;\"/>\n"
        "  <FILE id=\"4\" filename=\"lower\"/>\n"
        "</FILELIST>");

    ASSERT_TRUE (list.has_value());
    ASSERT_EQ (list->size(), 3u);
    const auto& first = (*list)[0];
    EXPECT_EQ (first.ID, 12);
    EXPECT_EQ (first.FileName, "Warm Pad");
    EXPECT_EQ (first.FileNotes, "Soft strings");
    EXPECT_EQ (first.UserName, "Ann");
    EXPECT_EQ (first.DeviceID, "dev1");
    EXPECT_EQ (first.Date, "5/3/2024");
    // Tags ignore case, attribute names do not; markup in a value stays text.
    EXPECT_EQ ((*list)[1].ID, -3);
    EXPECT_EQ ((*list)[1].FileName, "<b>bold</b>");
    EXPECT_EQ ((*list)[2].ID, 0);
    EXPECT_EQ ((*list)[2].FileName, "");
}

TEST (FileList, OnlyAFileListDocumentIsAList)
{
    const struct
    {
        const char* reply;
        bool isList;
        size_t entries;
    } rows[] = {
        { "<FILELIST/>", true, 0 },
        { "<filelist><file/></filelist>", true, 1 },
        { "<html><body>Error</body></html>", false, 0 },
        { "Database error", false, 0 },
        { "<FILELIST><FILE ID=\"1\">", false, 0 },
        // JUCE's parser expands these until the stack overflows, or for minutes.
        { "<!DOCTYPE FILELIST [<!ENTITY a \"x&a;\">]><FILELIST><FILE FileName=\"&a;\"/></FILELIST>", false, 0 },
        { "<!DOCTYPE FILELIST [<!ENTITY b \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\">"
          "<!ENTITY a \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><FILELIST><FILE FileName=\"&a;\"/></FILELIST>", false, 0 },
        { "<!doctype x [<!ENTITY b \"x\">]><FILELIST/>", false, 0 },
        // Instructions are passed over (JUCE's parser never returned from one followed by text).
        { "<FILELIST><FILE/><?x?>text</FILELIST>", true, 1 },
        { "<FILELIST>x<?xml\"?>\r\n v\r", false, 0 },
        { "\n <?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FILELIST><FILE/></FILELIST>", true, 1 },
        { "<?xml version=\"1.0\"?><?x?><FILELIST/>", true, 0 },
        // Files wrapped in an element are not files of the list.
        { "<FILELIST><a><FILE/></a></FILELIST>", true, 0 },
    };

    for (const auto& row : rows)
    {
        const auto list = parseFileList (row.reply);
        EXPECT_EQ (list.has_value(), row.isList) << row.reply;
        if (list.has_value())
        {
            EXPECT_EQ (list->size(), row.entries) << row.reply;
        }
    }
}

TEST (FileList, IdsAreReadAsAtoiReadsThem)
{
    const struct
    {
        const char* text;
        int id;
    } rows[] = {
        { "42", 42 }, { "  +7", 7 }, { "-15", -15 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 }, { "- 5", 0 },
        { "99999999999999999999", 2147483647 }, { "-99999999999999999999", -2147483647 - 1 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (atoiOf (row.text), row.id) << row.text;
}

TEST (FileList, DatesShowAsDayMonthNameAndYearOrAsTheyCame)
{
    const struct
    {
        const char* date;
        const char* shown;
    } rows[] = {
        { "5/3/2024", "5 Mar 2024" },
        { "31/2/2024", "2 Mar 2024" },
        { "0/1/2024", "31 Dec 2023" },
        { "15/13/2023", "15 Jan 2024" },
        { " 5/ 3/ 2024", "5 Mar 2024" },
        { "5/3/2024 10:00", "5 Mar 2024" },
        { "2024-03-05", "2024-03-05" },
        { "5/3", "5/3" },
        { "5 /3/2024", "5 /3/2024" },
        { "", "" },
        { "a/b/c", "a/b/c" },
        { "1/1/99999999999", "1/1/99999999999" },
        { "1/-2147483648/2024", "1/-2147483648/2024" },
        { "1/1/-2147483648", "1/1/-2147483648" },
        // Days of the years 1 to 9999 only: later ones overflow the milliseconds of a time.
        { "31/12/9999", "31 Dec 9999" },
        { "1/13/9999", "1/13/9999" },
        { "1/1/300000000", "1/1/300000000" },
        { "1/1/2000000", "1/1/2000000" },
        { "1/1/0", "1/1/0" },
        { "1/1/-2024", "1/1/-2024" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (fileListDate (row.date), row.shown) << row.date;
}

// A hostile list comes at most as large as a reply may be (8 MiB); each is read at once.
TEST (FileList, HostileListsAreReadWithoutRecursionOrQuadraticWork)
{
    const auto repeated = [] (const char* piece, int times)
    {
        juce::MemoryOutputStream out;
        for (int i = 0; i < times; ++i)
            out << piece;
        return out.toString();
    };

    // JUCE's parser recursed once per level and overflowed the stack.
    EXPECT_FALSE (parseFileList ("<FILELIST>" + repeated ("<a>", 400000)).has_value());

    // JUCE's parser decoded each reference with an append that measured the text anew.
    const auto list = parseFileList ("<FILELIST><FILE ID=\"1\" FileName=\"" + repeated ("&lt;", 2000000) + "\"/></FILELIST>");
    ASSERT_TRUE (list.has_value());
    ASSERT_EQ (list->size(), 1u);
    EXPECT_EQ ((*list)[0].FileName, repeated ("<", 2000000));
}

// A list written by JUCE's writer carries a control character as a reference XML forbids;
// the list is read whole, with the characters.
TEST (FileList, NamesHoldingAnyByteAreListed)
{
    juce::String bytes;
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        bytes += juce::String::charToString (c);
    const auto noncharacter = juce::String::charToString (0xfffe);

    juce::XmlElement written ("FILELIST");
    auto* file = written.createNewChildElement ("FILE");
    file->setAttribute ("ID", 3);
    file->setAttribute ("FileName", bytes);
    file->setAttribute ("FileNotes", noncharacter + bytes);
    file->setAttribute ("UserName", juce::String::charToString (1));
    written.createNewChildElement ("FILE")->setAttribute ("FileName", "Plain");
    ASSERT_TRUE (written.toString().contains ("&#1;"));

    const auto list = parseFileList (written.toString());
    ASSERT_TRUE (list.has_value());
    ASSERT_EQ (list->size(), 2u);
    EXPECT_EQ ((*list)[0].ID, 3);
    EXPECT_EQ ((*list)[0].FileName, bytes);
    EXPECT_EQ ((*list)[0].FileNotes, noncharacter + bytes);
    EXPECT_EQ ((*list)[0].UserName, juce::String::charToString (1));
    EXPECT_EQ ((*list)[1].FileName, "Plain");
}
