/*
 * Tests CloudManager, the panel that joins a find of the device's registered user, an upload form,
 * a download list and a message dialog, all talking to the fixture's fake service. makePanel waits
 * for the first find to end, because availability, the user name and the file type offered depend
 * on it. Tests drive the panel through form fields, list buttons and dialog answers. They then
 * check request targets, what the fake stored, dialog texts, visibility, and how many requests of
 * each action reached the service. A list must be shown before its rows are selected, and each
 * dialog answer closes the question asked just before it.
 */
#include "exchange/CloudManager.h"
#include "tests/exchange/ExchangeWindowFixture.h"

#include <optional>

using testsupport::click;

namespace
{
// The program sent up and expected back. Tests compare it exactly, so its CRLF line ends and
// spacing must survive the round trip.
const juce::String programXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KestalProgramXML>\r\n"
                                "  <SND Name=\"Grand & Co\"/>\r\n  <PRM Name=\"veq_vol\" Value=\"100\"/>\r\n</KestalProgramXML>\r\n";
const juce::String unavailableText = "The Cloud service is temporarily unavailable.\nPlease retry later.";

// Holds what the last onFileDownloaded call handed over.
struct Download
{
    int fileType;
    juce::String content;
};

class CloudManager_ : public ExchangeWindowFixture
{
protected:
    // A panel on the page whose first find has been answered.
    std::unique_ptr<CloudManager> makePanel (const juce::String& deviceId = "dev1")
    {
        auto panel = std::make_unique<CloudManager> (deviceId, CloudConnection { productHttpFetch(), fake.cloudUrl() });
        place (*panel);
        panel->onFileDownloaded = [this] (int fileType, juce::String content) { download = Download { fileType, content }; };
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function returning
        // a value.
        EXPECT_TRUE (pumpUntil ([&] { return ! panel->isFinding(); }));
        return panel;
    }

    bool dialogShows (CloudManager& panel, const juce::String& text)
    {
        // Waits for the dialog to show this exact message, not just any message.
        return pumpUntil ([&] { return panel.getDialog().isVisible() && panel.getDialog().message == text; });
    }

    void answer (CloudManager& panel, bool yes)
    {
        auto& dialog = panel.getDialog();
        // Yes is the centre of the dialog's right button. No is a click at (2,2) of the dialog,
        // away from that button.
        click (dialog, yes ? dialog.rightButton.getCentre() : juce::Point<int> (2, 2));
    }

    void fillAndUpload (CloudManager& panel, const juce::String& user, const juce::String& file, const juce::String& notes)
    {
        auto& form = panel.getUploadForm();
        // Passing true sends change notifications, so the form sees the text as if typed.
        form.userName->editor->setText (user, true);
        form.fileName->editor->setText (file, true);
        form.fileDescription->editor->setText (notes, true);
        click (*form.uploadButton);
    }

    bool listShown (CloudManager& panel)
    {
        return pumpUntil ([&] { return panel.getDownloadList().table->isVisible(); });
    }

    // Stays empty until a download is handed over, so a test can tell that none happened.
    std::optional<Download> download;
};
} // namespace

TEST_F (CloudManager_, TheFindDecidesTheUserNameAndWhetherTheServiceIsAvailable)
{
    // Thirty-two characters is accepted and thirty-three is not. So is a name holding markup, or
    // any reply with an error status.
    const auto thirtyTwo = juce::String::repeatedString ("n", 32);
    const struct
    {
        const char* what;
        int status;
        juce::String reply;
        bool available;
    } rows[] = {
        { "a registered name", 200, "Ann", true },
        { "no registered name", 200, "", true },
        { "32 characters", 200, thirtyTwo, true },
        { "33 characters", 200, thirtyTwo + "n", false },
        { "markup", 200, "<b>Ann</b>", false },
        { "error status", 500, "Ann", false },
    };

    for (const auto& row : rows)
    {
        // Each row starts the fake afresh, so the first request and the find count belong to this
        // row's panel.
        fake.reset();
        juce::NamedValueSet reply;
        reply.set ("status", row.status);
        reply.set ("body", row.reply);
        fake.behave ("find", "reply", reply);
        auto panel = makePanel();

        EXPECT_EQ (fake.requests().front().target, "/Products/Kestal/cloud/cloud.asp?a=find&did=dev1") << row.what;
        EXPECT_EQ (panel->isServiceUnavailable(), ! row.available) << row.what;
        panel->ShowUploadForm ("Warm Pad", programXml);
        EXPECT_TRUE (panel->isVisible()) << row.what;

        auto& userField = *panel->getUploadForm().userName->editor;
        if (row.available)
        {
            EXPECT_EQ (panel->getRegisteredUserName(), row.reply) << row.what;
            EXPECT_EQ (userField.getText(), row.reply) << row.what;
            // A registered name is shown read-only and disabled. With none, the field stays
            // editable.
            EXPECT_EQ (userField.isReadOnly(), row.reply.isNotEmpty()) << row.what;
            EXPECT_EQ (userField.isEnabled(), row.reply.isEmpty()) << row.what;
            EXPECT_FALSE (panel->getDialog().isVisible()) << row.what;
            continue;
        }

        EXPECT_EQ (panel->getRegisteredUserName(), "") << row.what;
        // When the find is refused, no user name is kept and the unavailable message appears.
        EXPECT_TRUE (dialogShows (*panel, unavailableText)) << row.what;
        // The panel asks the service again, and closing the message closes the panel.
        EXPECT_TRUE (waitForRequests (2)) << row.what;
        EXPECT_EQ (countOf ("a=find"), 2) << row.what;
        // Answering the unavailable message closes the whole panel.
        answer (*panel, true);
        EXPECT_FALSE (panel->isVisible()) << row.what;
    }
}

// Each row's message shows that the user name is checked before the file name, and a file name of
// blanks counts as empty. Without ShowUploadForm there is no program, so the panel reports itself
// unavailable.
TEST_F (CloudManager_, TheFormIsCheckedBeforeAnythingIsSent)
{
    const struct
    {
        const char* what;
        bool programReady;
        const char* user;
        const char* file;
        const char* message;
    } rows[] = {
        { "nothing filled in", true, "", "", "Please insert a User Name" },
        { "no user name", true, "", "Pad", "Please insert a User Name" },
        { "no file name", true, "Ann", "  ", "Please insert a File Name" },
        { "nothing to upload", false, "Ann", "Pad", "The Cloud service is momentarily unavailable." },
    };

    for (const auto& row : rows)
    {
        auto panel = makePanel();
        if (row.programReady)
            panel->ShowUploadForm ("Warm Pad", programXml);

        fillAndUpload (*panel, row.user, row.file, "");
        EXPECT_TRUE (dialogShows (*panel, row.message)) << row.what;
        answer (*panel, true);
        // Only ShowUploadForm makes the panel visible, so a row without it ends hidden. Rows with
        // it stay on the form after the message is answered.
        EXPECT_EQ (panel->isVisible(), row.programReady) << row.what;
        EXPECT_TRUE (panel->getUploadForm().isVisible() || ! row.programReady) << row.what;
    }

    // No row reached the service: every check happens before a save request.
    EXPECT_EQ (countOf ("a=save"), 0);
}

TEST_F (CloudManager_, AnUploadSendsTheProgramAndShowsTheServicesReply)
{
    // The "+" in the identifier must reach the store unchanged, not read as a space.
    auto panel = makePanel ("dev+1");
    panel->ShowUploadForm ("Warm Pad", programXml);
    auto& form = panel->getUploadForm();
    EXPECT_EQ (form.fileName->editor->getText(), "Warm Pad");
    EXPECT_TRUE (form.isVisible());
    EXPECT_FALSE (panel->getDownloadList().isVisible());

    fillAndUpload (*panel, " Ann ", "Warm Pad", "Soft strings");
    ASSERT_TRUE (dialogShows (*panel, "File uploaded successfully."));

    const auto stored = fake.store()["files"][0];
    EXPECT_EQ (stored["did"].toString(), "dev+1");
    // The user name is stored trimmed of its blanks, though the field keeps them.
    EXPECT_EQ (stored["user"].toString(), "Ann");
    EXPECT_EQ (stored["name"].toString(), "Warm Pad");
    EXPECT_EQ (stored["notes"].toString(), "Soft strings");
    EXPECT_EQ (stored["data"].toString(), programXml);
    // ShowUploadForm set file type 1, sent as ftp.
    EXPECT_EQ (stored["ftp"].toString(), "1");

    // A successful upload makes the sent name the registered one. It also clears the file type,
    // the program data, the file name and the description.
    EXPECT_EQ (panel->getRegisteredUserName(), "Ann");
    EXPECT_EQ (panel->getFileType(), 0);
    EXPECT_EQ (panel->getFileData(), "");
    EXPECT_EQ (form.userName->editor->getText(), " Ann ");
    EXPECT_EQ (form.fileName->editor->getText(), "");
    EXPECT_EQ (form.fileDescription->editor->getText(), "");

    answer (*panel, false);
    // Answering no to the success message closes the panel.
    EXPECT_FALSE (panel->isVisible());

    // Nothing is left to upload until the panel is opened for an upload again.
    fillAndUpload (*panel, "Ann", "Warm Pad", "");
    EXPECT_TRUE (dialogShows (*panel, "The Cloud service is momentarily unavailable."));
    EXPECT_EQ (countOf ("a=save"), 1);
}

TEST_F (CloudManager_, AFailedUploadKeepsEverythingForAnotherTry)
{
    auto panel = makePanel();
    panel->ShowUploadForm ("Warm Pad", programXml);
    juce::NamedValueSet failure;
    failure.set ("status", 500);
    failure.set ("body", "<html>Internal Server Error</html>");
    fake.behave ("save", "reply", failure);

    fillAndUpload (*panel, "Ann", "Warm Pad", "Soft");
    ASSERT_TRUE (dialogShows (*panel, "There was an error while uploading your file. Please retry later."));
    answer (*panel, true);
    EXPECT_TRUE (panel->isVisible());
    // After a failure, the file type, the program data and the form texts are kept, so pressing
    // upload again needs no refilling.
    EXPECT_EQ (panel->getFileType(), 1);
    EXPECT_EQ (panel->getFileData(), programXml);
    EXPECT_EQ (panel->getUploadForm().fileDescription->editor->getText(), "Soft");

    // The fake answers normally again, and the same button now succeeds.
    fake.clear ("save");
    click (*panel->getUploadForm().uploadButton);
    EXPECT_TRUE (dialogShows (*panel, "File uploaded successfully."));
}

// One confirmation, one request: the rest of a double click on YES of the download or delete
// question, or on the upload button, sends nothing while the first request is out, however
// slow the service is to answer.
TEST_F (CloudManager_, ADoubleClickSendsOneRequest)
{
    // The list's question about its first file, asked by one of its buttons.
    using ListButton = std::unique_ptr<SingleFrameImgButton> CloudDownloadList::*;
    const auto askAboutFirstFile = [this] (CloudManager& panel, ListButton button) -> juce::Component&
    {
        panel.ShowDownloadList();
        EXPECT_TRUE (listShown (panel));
        panel.getDownloadList().table->table.selectRow (0);
        click (*(panel.getDownloadList().*button));
        return panel.getDialog();
    };
    const struct
    {
        const char* action;
        std::function<juce::Component& (CloudManager&)> prepare; // what is then double-clicked
        // Tells when the row's events are over, so the request count can be checked.
        std::function<bool (CloudManager&)> done;
    } rows[] = {
        // Over once no dialog is left: the second click closed the message that followed the
        // first (the service's answer, or its failure), or found the panel closed.
        { "load", [&] (CloudManager& panel) -> juce::Component& { return askAboutFirstFile (panel, &CloudDownloadList::downloadButton); },
          [] (CloudManager& panel) { return ! panel.getDialog().isVisible(); } },
        { "del", [&] (CloudManager& panel) -> juce::Component& { return askAboutFirstFile (panel, &CloudDownloadList::deleteButton); },
          [] (CloudManager& panel) { return ! panel.getDialog().isVisible(); } },
        { "save", [this] (CloudManager& panel) -> juce::Component&
          {
              panel.ShowUploadForm ("Warm Pad", programXml);
              panel.getUploadForm().userName->editor->setText ("Ann", true);
              // Holds the save request at the service, so the first press is still unanswered when
              // the second arrives.
              fake.behave ("save", "stall", juce::NamedValueSet ({ { "times", 1 } }));
              return *panel.getUploadForm().uploadButton;
          },
          [] (CloudManager& panel) { return panel.getDialog().isVisible(); } },
    };

    std::unique_ptr<CloudManager> panel;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.action);
        fake.reset();
        fake.addFile (12, 1, "Mine", "", "Ann", "dev1", "5/3/2024", programXml);
        panel = makePanel();
        auto& target = row.prepare (*panel);
        const auto action = "a=" + juce::String (row.action);
        // When the dialog is the target, both presses land on its right button (yes). Otherwise
        // they land on the centre of the target.
        const auto at = &target == &panel->getDialog() ? panel->getDialog().rightButton.getCentre().toFloat()
                                                       : target.getLocalBounds().getCentre().toFloat();

        // The second press comes once the first request is at the service, inside the
        // double-click time by the events' own clock.
        auto time = testsupport::eventClockNow();
        for (int press = 0; press < 2; ++press)
        {
            // Press at time, release 40 later, next press 100 after the first: a double click by
            // the events' own timestamps.
            testsupport::mouseThroughWindow (target, at, testsupport::leftButton, time);
            testsupport::mouseThroughWindow (target, at, {}, time + 40);
            time += 100;
            // After the first press this waits for its request. After the second, the count is
            // already 1, so the wait passes at once.
            ASSERT_TRUE (pumpUntil ([&] { return countOf (action) >= 1; }))
                << "press " << press << ", the panel says: " << (panel->getDialog().isVisible() ? panel->getDialog().message : "nothing");
        }
        fake.releaseStalls();
        ASSERT_TRUE (pumpUntil ([&] { return row.done (*panel); }));
        // Exactly one request of the action reached the service for the two presses.
        EXPECT_EQ (countOf (action), 1);
    }

    // The upload's end (here the stalled request's failure) frees the button again.
    ASSERT_TRUE (dialogShows (*panel, "There was an error while uploading your file. Please retry later."));
    // After the failure is answered, one click uploads again and succeeds, making two saves in
    // all.
    answer (*panel, true);
    click (*panel->getUploadForm().uploadButton);
    EXPECT_TRUE (dialogShows (*panel, "File uploaded successfully."));
    EXPECT_EQ (countOf ("a=save"), 2);
}

TEST_F (CloudManager_, ADownloadIsConfirmedThenHandedOver)
{
    fake.addFile (12, 1, "Warm Pad", "Soft strings", "Ann", "dev2", "5/3/2024", programXml);
    auto panel = makePanel();
    panel->ShowDownloadList();
    EXPECT_FALSE (panel->getUploadForm().isVisible());
    ASSERT_TRUE (listShown (*panel));

    auto& list = panel->getDownloadList();
    list.table->table.selectRow (0);
    click (*list.downloadButton);
    // A file of type 1 is offered for temporary memory with this wording.
    ASSERT_TRUE (dialogShows (*panel, "Download this Program to the temporary memory?\nUse Store to keep it locally after download."));
    answer (*panel, false);
    EXPECT_EQ (countOf ("a=load"), 0);
    EXPECT_TRUE (panel->isVisible());

    // The row is still selected, so the button asks about the same file again.
    click (*list.downloadButton);
    answer (*panel, true);
    ASSERT_TRUE (download.has_value());
    EXPECT_EQ (download->fileType, 1);
    EXPECT_EQ (download->content, programXml);
    EXPECT_FALSE (panel->isVisible());
    // The load names both this device and the file id.
    EXPECT_EQ (fake.requests().back().target, "/Products/Kestal/cloud/cloud.asp?a=load&did=dev1&fid=12");
}

TEST_F (CloudManager_, AFailedDownloadSaysSoAndReloadsTheList)
{
    fake.addFile (12, 1, "Warm Pad", "", "Ann", "dev2", "5/3/2024", programXml);
    auto panel = makePanel();
    panel->ShowDownloadList();
    ASSERT_TRUE (listShown (*panel));
    // A 404 with an HTML body must count as a failed download.
    fake.behave ("load", "reply", juce::NamedValueSet ({ { "status", 404 }, { "body", "<html>gone</html>" } }));

    panel->getDownloadList().table->table.selectRow (0);
    click (*panel->getDownloadList().downloadButton);
    answer (*panel, true);
    ASSERT_TRUE (dialogShows (*panel, "There was an error while downloading the file. Please retry later."));
    EXPECT_FALSE (download.has_value());

    // Answering the failure asks for the list again: two list requests in all.
    answer (*panel, true);
    EXPECT_TRUE (listShown (*panel));
    EXPECT_EQ (countOf ("a=list"), 2);
}

TEST_F (CloudManager_, AfterARejectedFindTheDownloadIsAGeneralFile)
{
    fake.addFile (12, 1, "Warm Pad", "", "Ann", "dev2", "5/3/2024", programXml);
    fake.behave ("find", "stall");
    auto panel = std::make_unique<CloudManager> ("dev1", CloudConnection { productHttpFetch(), fake.cloudUrl() });
    place (*panel);
    panel->onFileDownloaded = [this] (int fileType, juce::String content) { download = Download { fileType, content }; };

    panel->ShowDownloadList();
    ASSERT_TRUE (listShown (*panel));
    // The stalled find ends without a reply: rejected while the list is open.
    fake.releaseStalls();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isFinding(); }));
    // A rejected find leaves file type 0, which asks the general question and hands over type 0.
    EXPECT_EQ (panel->getFileType(), 0);

    panel->getDownloadList().table->table.selectRow (0);
    click (*panel->getDownloadList().downloadButton);
    ASSERT_TRUE (dialogShows (*panel, "Are you sure you want to download this file from the Cloud?\n"
                                      "Any unsaved work will be lost and replaced with this new file."));
    answer (*panel, true);
    ASSERT_TRUE (download.has_value());
    EXPECT_EQ (download->fileType, 0);
}

TEST_F (CloudManager_, OwnFilesAreDeletedAfterAQuestionAndAFailedDeleteIsTold)
{
    fake.addFile (12, 1, "Mine", "", "Ann", "dev1", "5/3/2024", programXml);
    fake.addFile (13, 1, "Also mine", "", "Ann", "dev1", "5/3/2024", programXml);
    auto panel = makePanel();
    panel->ShowDownloadList();
    ASSERT_TRUE (listShown (*panel));
    auto& list = panel->getDownloadList();

    list.table->table.selectRow (0);
    click (*list.deleteButton);
    ASSERT_TRUE (dialogShows (*panel, "Are you sure you want to delete this file?"));
    // Declining sends no delete.
    answer (*panel, false);
    EXPECT_EQ (countOf ("a=del"), 0);

    click (*list.deleteButton);
    answer (*panel, true);
    ASSERT_TRUE (dialogShows (*panel, "File deleted."));
    EXPECT_EQ (fake.requests().back().target, "/Products/Kestal/cloud/cloud.asp?a=del&did=dev1&fid=12");
    answer (*panel, true);
    // After "File deleted." is answered, the list is asked for again and shows the one file left.
    ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible() && list.table->getNumRows() == 1; }));

    // Status 500 with the success text as body must still count as a failure: the status decides.
    fake.behave ("del", "reply", juce::NamedValueSet ({ { "status", 500 }, { "body", "File deleted." } }));
    list.table->table.selectRow (0);
    click (*list.deleteButton);
    answer (*panel, true);
    ASSERT_TRUE (dialogShows (*panel, "There was an error while deleting the file. Please retry later."));
    answer (*panel, true);
    // The list stays as it was.
    EXPECT_TRUE (list.table->isVisible());
    EXPECT_EQ (list.table->getNumRows(), 1);
    // A failed delete does not ask for the list again: the initial list plus the one reload.
    EXPECT_EQ (countOf ("a=list"), 2);
}

TEST_F (CloudManager_, AListThatCannotBeHadIsToldAndClosesThePanel)
{
    // A reply with status 200 but an HTML page is not a file list.
    fake.behave ("list", "reply", juce::NamedValueSet ({ { "status", 200 }, { "body", "<html>Maintenance</html>" } }));
    auto panel = makePanel();
    panel->ShowDownloadList();
    ASSERT_TRUE (dialogShows (*panel, unavailableText));
    answer (*panel, true);
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (CloudManager_, ANewDeviceIdentifierSetsThePanelUpAgainKeepingWhatIsOpen)
{
    fake.addUser ("dev1", "Ann");
    fake.addFile (12, 1, "Mine", "", "Ann", "machine-2", "5/3/2024", programXml);
    auto panel = makePanel ("dev1");
    panel->ShowUploadForm ("Warm Pad", programXml);
    EXPECT_FALSE (panel->getUploadForm().userName->editor->isEnabled());
    panel->getUploadForm().fileDescription->editor->setText ("Soft strings", true);
    auto* oldForm = &panel->getUploadForm();

    // The identifier with CR LF is sent percent-encoded and kept raw by the panel, but the list
    // gets it with the line break trimmed.
    panel->setDeviceId ("machine-1\r\n");
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isFinding(); }));
    EXPECT_EQ (fake.requests().back().target, "/Products/Kestal/cloud/cloud.asp?a=find&did=machine-1%0D%0A");
    EXPECT_EQ (panel->getDeviceId(), "machine-1\r\n");
    EXPECT_EQ (panel->getDownloadList().deviceId, "machine-1");
    // No user is registered for the new identifier, so the name is cleared and the field turns
    // editable while keeping the old text.
    EXPECT_EQ (panel->getRegisteredUserName(), "");

    // New pages, sized like the panel; the open form with its texts, the user name editable.
    auto& form = panel->getUploadForm();
    EXPECT_NE (&form, oldForm);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_TRUE (form.isVisible());
    EXPECT_FALSE (panel->getDownloadList().isVisible());
    EXPECT_EQ (form.userName->editor->getText(), "Ann");
    EXPECT_TRUE (form.userName->editor->isEnabled());
    EXPECT_EQ (form.fileName->editor->getText(), "Warm Pad");
    EXPECT_EQ (form.fileDescription->editor->getText(), "Soft strings");
    // The new form and list fill the whole panel.
    EXPECT_EQ (form.getBounds(), panel->getLocalBounds());
    EXPECT_EQ (panel->getDownloadList().getBounds(), panel->getLocalBounds());

    // An open list stays open and is asked for again: the file is this device's now.
    panel->ShowDownloadList();
    ASSERT_TRUE (listShown (*panel));
    panel->getDownloadList().table->table.selectRow (0);
    EXPECT_FALSE (panel->getDownloadList().deleteButton->isVisible());
    const int lists = countOf ("a=list");
    // With the list open, a new identifier hides the form, keeps the list showing and asks for it
    // again. The file from "machine-2" then becomes this device's own, so delete appears.
    panel->setDeviceId ("machine-2");
    EXPECT_FALSE (panel->getUploadForm().isVisible());
    ASSERT_TRUE (listShown (*panel));
    EXPECT_EQ (countOf ("a=list"), lists + 1);
    panel->getDownloadList().table->table.selectRow (0);
    EXPECT_TRUE (panel->getDownloadList().deleteButton->isVisible());

    // The same identifier again (the same module connected again) sets nothing up.
    auto* list = &panel->getDownloadList();
    // An unchanged identifier keeps the same list object.
    panel->setDeviceId ("machine-2");
    EXPECT_EQ (&panel->getDownloadList(), list);
}

TEST_F (CloudManager_, SettingUpWhileAFindIsOutStartsNoSecondFind)
{
    fake.behave ("find", "stall");
    auto panel = std::make_unique<CloudManager> ("dev1", CloudConnection { productHttpFetch(), fake.cloudUrl() });
    place (*panel);
    ASSERT_TRUE (waitForRequests (1));

    // SetUp during the held find must not send a second find.
    panel->SetUp();
    fake.releaseStalls();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel->isFinding(); }));
    EXPECT_EQ (countOf ("a=find"), 1);
}

// Each row holds one kind of request at the service, destroys the panel, then releases the hold
// and pumps events. The row only has to run through.
TEST_F (CloudManager_, ThePanelGoesAtOnceWhileAnyRequestStalls)
{
    const struct
    {
        const char* action;
        std::function<void (CloudManager&)> start;
    } rows[] = {
        { "find", [] (CloudManager&) {} },
        { "list", [] (CloudManager& panel) { panel.ShowDownloadList(); } },
        { "save", [this] (CloudManager& panel)
          {
              panel.ShowUploadForm ("Warm Pad", programXml);
              fillAndUpload (panel, "Ann", "Warm Pad", "");
          } },
    };

    for (const auto& row : rows)
    {
        fake.reset();
        // For "list" and "save" a user is registered so the panel's own find answers. For "find"
        // the hold catches the constructor's find itself.
        if (juce::String (row.action) != "find")
            fake.addUser ("dev1", "Ann");
        fake.behave (row.action, "stall");

        auto panel = std::make_unique<CloudManager> ("dev1", CloudConnection { productHttpFetch(), fake.cloudUrl() });
        place (*panel);
        if (juce::String (row.action) != "find")
        {
            // Waiting for the find first makes sure the held request is the row's own action.
            ASSERT_TRUE (pumpUntil ([&] { return ! panel->isFinding(); })) << row.action;
        }
        row.start (*panel);
        ASSERT_TRUE (pumpUntil ([&] { return countOf ("a=" + juce::String (row.action)) == 1; })) << row.action;

        panel.reset();
        fake.releaseStalls();
        pumpFor (100);
    }
}
