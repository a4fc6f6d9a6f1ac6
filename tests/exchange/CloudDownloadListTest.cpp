/*
 * Tests CloudDownloadList against the fixture's fake cloud service. Each test seeds the fake with
 * files, builds a list bound to a device identifier, and asks for one file type. It then waits
 * until the reply has been handled before checking the table cells, the info label and which
 * buttons are visible. Error messages reported through onError are collected in the fixture, so a
 * refused reply can be told apart from a shown table. The callbacks onDownload, onDelete and
 * onClose are checked through the reports they produce.
 */
#include "exchange/CloudDownloadList.h"
#include "tests/exchange/ExchangeWindowFixture.h"

using testsupport::click;

namespace
{
class CloudDownloadList_ : public ExchangeWindowFixture
{
protected:
    // The list is placed and made visible before any test reads button visibility. Every onError
    // message is kept, so listed() can notice a refused reply.
    std::unique_ptr<CloudDownloadList> makeList (const juce::String& deviceId)
    {
        auto list = std::make_unique<CloudDownloadList> (deviceId, CloudConnection { productHttpFetch(), fake.cloudUrl() });
        place (*list);
        list->setVisible (true);
        list->onError = [this] (juce::String message) { errors.add (message); };
        return list;
    }

    // Two type-1 files from different devices and one type-2 file, which a type-1 listing leaves
    // out. The second name holds markup and its date is not a date, so both must be shown as plain
    // text.
    void addTwoFiles()
    {
        fake.addFile (12, 1, "Warm Pad", "Soft strings", "Ann", "dev1", "5/3/2024", "<KestalProgramXML/>");
        fake.addFile (14, 1, "Bass <b>", "Deep", "Bob", "dev2", "sometime", "<KestalProgramXML/>");
        fake.addFile (15, 2, "Other type", "", "Bob", "dev2", "1/1/2024");
    }

    // Lists and waits until the reply has been handled.
    bool listed (CloudDownloadList& list, int fileType = 1)
    {
        // Counting errors before the request keeps an error from an earlier call from ending this
        // wait at once.
        const auto errorsBefore = errors.size();
        list.GetList (fileType);
        // The wait ends when the table is shown (reply accepted) or a new error arrives (reply
        // refused). It returns false if neither happens.
        return pumpUntil ([&] { return list.table->isVisible() || errors.size() > errorsBefore; });
    }

    juce::StringArray errors;
};
} // namespace

TEST_F (CloudDownloadList_, ListsTheFilesOfOneTypeAndDetailsTheSelectedOne)
{
    addTwoFiles();
    // The identifier has a trailing CR, LF and space, yet row 0 from "dev1" must still count as
    // this device's file.
    auto list = makeList ("dev1\r\n ");
    ASSERT_TRUE (listed (*list));

    // The requested file type travels as the ftp parameter of the list action.
    EXPECT_EQ (fake.requests().back().target, "/Products/Kestal/cloud/cloud.asp?a=list&ftp=1");
    ASSERT_EQ (list->table->getNumRows(), 2);
    EXPECT_EQ (list->infoLabel.getText(), "Select a file to download.");
    EXPECT_FALSE (list->downloadButton->isVisible());
    EXPECT_FALSE (list->deleteButton->isVisible());
    EXPECT_TRUE (list->closeButton->isVisible());

    // Columns 1 to 3 hold name, user and date. "5/3/2024" shows as "5 Mar 2024", so the service's
    // date is read day first. "sometime" does not parse and is shown as given.
    const struct
    {
        int column, row;
        const char* text;
    } cells[] = {
        { 1, 0, "Warm Pad" }, { 2, 0, "Ann" }, { 3, 0, "5 Mar 2024" },
        { 1, 1, "Bass <b>" }, { 2, 1, "Bob" }, { 3, 1, "sometime" },
    };
    for (const auto& cell : cells)
        EXPECT_EQ (list->table->cellText (cell.column, cell.row), cell.text) << cell.column << "/" << cell.row;

    // This device's file (the identifier compared without its line break and blank).
    list->table->table.selectRow (0);
    // Download is offered for any selected file, but delete only for a file of this device.
    EXPECT_TRUE (list->downloadButton->isVisible());
    EXPECT_TRUE (list->deleteButton->isVisible());
    EXPECT_EQ (list->infoLabel.getText(), "File Name: Warm Pad\nDescription: Soft strings\nUploaded on: 5 Mar 2024 by Ann");

    list->table->table.selectRow (1);
    EXPECT_TRUE (list->downloadButton->isVisible());
    EXPECT_FALSE (list->deleteButton->isVisible());
    EXPECT_EQ (list->infoLabel.getText(), "File Name: Bass <b>\nDescription: Deep\nUploaded on: sometime by Bob");
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (CloudDownloadList_, ButtonsAndDoubleClickReportTheSelectedFile)
{
    addTwoFiles();
    auto list = makeList ("dev1");
    ASSERT_TRUE (listed (*list));

    juce::StringArray reports;
    list->onDownload = [&] (int id, const juce::String& name) { reports.add ("download " + juce::String (id) + " " + name); };
    list->onDelete = [&] (int id) { reports.add ("delete " + juce::String (id)); };
    list->onClose = [&] { reports.add ("close"); };

    list->table->table.selectRow (0);
    click (*list->deleteButton);
    click (*list->downloadButton);
    list->table->table.selectRow (1);
    // Two double clicks on row 1, in columns 2 and 1, give one "download 14" report between them.
    list->table->cellDoubleClicked (1, 2, testsupport::mouseAt (*list, {}));
    list->table->cellDoubleClicked (1, 1, testsupport::mouseAt (*list, {}));
    click (*list->closeButton);

    // Delete reports only the id, download reports the id and name, and the reports keep the order
    // of the actions.
    EXPECT_EQ (reports.joinIntoString ("|"), "delete 12|download 12 Warm Pad|download 14 Bass <b>|close");
}

// Each row first gets a good listing, then a bad reply. Every bad reply must give the same
// unavailable message and empty the table. The last row is a document with a type declaration
// whose entity refers to itself.
TEST_F (CloudDownloadList_, AnythingButAFileListIsTheListsFailure)
{
    const struct
    {
        const char* what;
        int status;
        const char* body;
    } rows[] = {
        { "error status", 500, "<FILELIST/>" },
        { "empty reply", 200, "" },
        { "the sentinel", 200, "***ERROR***" },
        { "not XML", 200, "Database connection failed" },
        { "another root", 200, "<html><body>Sorry</body></html>" },
        { "a document type", 200, "<!DOCTYPE FILELIST [<!ENTITY a \"x&a;\">]><FILELIST><FILE FileName=\"&a;\"/></FILELIST>" },
    };

    addTwoFiles();
    auto list = makeList ("dev1");
    for (const auto& row : rows)
    {
        // A good list first, so a failure must also take its rows away.
        fake.clear ("list");
        ASSERT_TRUE (listed (*list)) << row.what;
        ASSERT_EQ (list->table->getNumRows(), 2) << row.what;
        list->table->table.selectRow (0);

        juce::NamedValueSet reply;
        reply.set ("status", row.status);
        reply.set ("body", row.body);
        fake.behave ("list", "reply", reply);
        // Cleared so the check below sees exactly the one message from this reply.
        errors.clear();
        ASSERT_TRUE (listed (*list)) << row.what;

        EXPECT_EQ (errors, juce::StringArray ("The Cloud service is temporarily unavailable.\nPlease retry later.")) << row.what;
        EXPECT_FALSE (list->table->isVisible()) << row.what;
        EXPECT_EQ (list->table->getNumRows(), 0) << row.what;
        // The parsed entries must be dropped as well as the table rows.
        EXPECT_TRUE (list->entries.empty()) << row.what;
        EXPECT_FALSE (list->downloadButton->isVisible()) << row.what;
        EXPECT_FALSE (list->deleteButton->isVisible()) << row.what;
    }
}

// With no files on the fake, an empty file list is still a success: the table shows with zero rows
// and no error is reported.
TEST_F (CloudDownloadList_, AnEmptyFileListIsAnEmptyTable)
{
    auto list = makeList ("dev1");
    ASSERT_TRUE (listed (*list));
    EXPECT_TRUE (list->table->isVisible());
    EXPECT_EQ (list->table->getNumRows(), 0);
    EXPECT_EQ (list->infoLabel.getText(), "Select a file to download.");
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (CloudDownloadList_, AListDestroyedWhileItsRequestStallsGoesAtOnce)
{
    fake.behave ("list", "stall");
    auto list = makeList ("dev1");
    list->GetList (1);
    // A second call while the first is out sends nothing more.
    list->GetList (1);
    // The request must reach the fake before the list is destroyed, so a reply is truly
    // outstanding.
    ASSERT_TRUE (waitForRequests (1));
    list.reset();

    fake.releaseStalls();
    // A hundred milliseconds of event pumping lets the released reply arrive. Nothing may reach
    // the recorder of the destroyed list, and the guarded second call added no request.
    pumpFor (100);
    EXPECT_TRUE (errors.isEmpty());
    EXPECT_EQ (countOf ("a=list"), 1);
}

// The service writes a control character of a name as a reference; the list shows the name
// with it, cut to what a cell shows.
TEST_F (CloudDownloadList_, NamesHoldingAnyByteAreShown)
{
    // All 127 characters from 1 to 0x7F. Three copies make a 381-character name, which the name
    // cell cuts to 256.
    juce::String bytes;
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        bytes += juce::String::charToString (c);
    const auto longName = bytes + bytes + bytes;
    fake.addFile (12, 1, longName, "notes" + bytes, bytes, "dev1", "5/3/2024", "<KestalProgramXML/>");
    fake.addFile (13, 1, "Plain", "", "Bob", "dev2", "5/3/2024", "<KestalProgramXML/>");
    auto list = makeList ("dev1");
    ASSERT_TRUE (listed (*list));
    ASSERT_TRUE (errors.isEmpty());

    ASSERT_EQ (list->table->getNumRows(), 2);
    EXPECT_EQ (list->table->cellText (1, 0), longName.substring (0, 256));
    // The user cell shows all 127 characters, being under the cut.
    EXPECT_EQ (list->table->cellText (2, 0), bytes);
    EXPECT_EQ (list->table->cellText (1, 1), "Plain");
    list->table->table.selectRow (0);
    // The file is dev1's, so delete is offered even with these names.
    EXPECT_TRUE (list->deleteButton->isVisible());
    EXPECT_TRUE (list->infoLabel.getText().startsWith ("File Name: " + longName.substring (0, 256) + "\nDescription: notes" + bytes));
}
