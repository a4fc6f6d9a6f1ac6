#include "editor/identity/ComputerFingerprint.h"
#include "exchange/service/CloudRequests.h"
#include "tests/editor/exchange/EditorOnExchange.h"

namespace
{
struct VersionRow
{
    const char* what;
    int httpStatus;
    juce::String body;
    juce::String shown; // the dialog's text; empty: no dialog
};

// Waits until a version check has delivered its result to the editor.
bool awaitResult (AsyncCheckUpdate& check)
{
    auto delivered = std::make_shared<bool> (false);
    check.onDone = [shown = check.onDone, delivered] (int status, juce::String message)
    {
        shown (status, message);
        *delivered = true;
    };
    return pumpUntil ([&] { return *delivered; });
}

juce::NamedValueSet reply (int status, const juce::String& body)
{
    juce::NamedValueSet values;
    values.set ("status", status);
    values.set ("body", body);
    return values;
}
} // namespace

TEST_F (EditorOnExchange, ThePanelIsAHiddenPartOfThePresetsPageAndTheModulesMachineIdBecomesItsIdentifier)
{
    // The tick is the test's from the start: the automatic download may come while the test
    // waits for the search below, and it must wait at its end for the test's tick, not go on
    // to the running link before the test looks for the end of the download.
    editor->stopTimer();
    auto& presets = page ("Presets");
    EXPECT_EQ (panel().getParentComponent(), &presets);
    EXPECT_FALSE (panel().isVisible());
    ASSERT_GT (presets.getHeight(), 160);
    EXPECT_EQ (panel().getBounds(), presets.getBounds().withHeight (presets.getHeight() - 160));

    // Known by the computer until the module says who it is.
    const auto fingerprint = ComputerFingerprint::compute();
    EXPECT_EQ (panel().getDeviceId(), fingerprint);
    EXPECT_TRUE (pumpUntil ([&] { return fakeReceived ("a=find&did=" + CloudRequests::encodeValue (fingerprint)); }));
    ASSERT_TRUE (pumpUntil ([&] { return ! panel().isFinding(); }));

    connectByItself();
    const auto machineId = emulator.getModule().deviceInfo[2];
    EXPECT_EQ (panel().getDeviceId(), machineId);
    EXPECT_TRUE (pumpUntil ([&] { return fakeReceived ("a=find&did=" + CloudRequests::encodeValue (machineId)); }));
}

TEST_F (EditorOnExchange, TheDownloadButtonOpensTheListOfPrograms)
{
    fake.addFile (7, 1, "Warm Pad", "soft", "Ann", "someone", "5/3/2024", "<KestalProgramXML/>");
    fake.addFile (8, 2, "A Bank", "", "Ann", "someone", "5/3/2024");
    connectByItself();

    press ("btn_clouddownload_program");
    EXPECT_TRUE (panel().isVisible());
    EXPECT_FALSE (panel().getUploadForm().isVisible());
    EXPECT_TRUE (panel().getDownloadList().isVisible());
    ASSERT_TRUE (pumpUntil ([&] { return panel().getDownloadList().table->isVisible(); }));
    ASSERT_EQ (panel().getDownloadList().entries.size(), 1u);
    EXPECT_EQ (panel().getDownloadList().entries[0].FileName, "Warm Pad");
    EXPECT_TRUE (fakeReceived ("a=list&ftp=1"));
}

TEST_F (EditorOnExchange, TheEditorsVersionCheckShowsAMessageOnlyForANewerVersion)
{
    const VersionRow rows[] = {
        { "newer", 200, "99.0\r\n", newerVersionText ("99.0", "Kestal Editor") },
        { "the same", 200, MainComponent::editorVersion, {} },
        { "older", 200, "0.9", {} },
        { "an error page", 500, "<html><body>Server Error</body></html>", {} },
        { "not found", 404, "99.0", {} },
    };

    for (const auto& row : rows)
    {
        fake.behave ("/products/kestal/editorappversion.txt", "reply", reply (row.httpStatus, row.body));
        // Each editor checks once, as it starts.
        closeEditor();
        editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
        ASSERT_TRUE (awaitResult (*editor->editorUpdateCheck)) << row.what;

        if (row.shown.isEmpty())
            EXPECT_FALSE (editor->dialogWindow->isVisible()) << row.what << ": " << dialogText();
        else
            EXPECT_TRUE (dialogShows ("EDITOR UPDATE", row.shown)) << row.what << ": " << dialogText();
    }
}

TEST_F (EditorOnExchange, EachFirmwareVersionTheModuleReportsIsCheckedAndOnlyANewerOneIsShown)
{
    const auto reported = emulator.getModule().deviceInfo[1];
    const VersionRow rows[] = {
        { "newer", 200, "2.50", newerVersionText ("2.50", "Kestal Firmware") },
        { "the same", 200, reported, {} },
        { "an error page", 200, "<html>Please log in</html>", {} },
    };

    bool first = true;
    for (const auto& row : rows)
    {
        fake.behave ("/verifyversion.asp", "reply", reply (row.httpStatus, row.body));
        // Every connection reports the firmware version again, and the tick checks it.
        if (std::exchange (first, false))
            connectByItself();
        else
            reconnect();
        ASSERT_NE (editor->firmwareUpdateCheck, nullptr);
        ASSERT_TRUE (awaitResult (*editor->firmwareUpdateCheck)) << row.what;

        if (row.shown.isEmpty())
            EXPECT_FALSE (editor->dialogWindow->isVisible()) << row.what << ": " << dialogText();
        else
            EXPECT_TRUE (dialogShows ("FIRMWARE UPDATE", row.shown)) << row.what << ": " << dialogText();

        editor->dialogWindow->Close();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->dialogWindow->isVisible(); }));
    }
    EXPECT_TRUE (fakeReceived ("/verifyversion.asp?PID=0010"));
}

TEST_F (EditorOnExchange, ClosingTheEditorWhileEveryRequestStallsReturnsAtOnce)
{
    for (auto* key : { "find", "list", "save", "/products/kestal/editorappversion.txt", "/verifyversion.asp" })
        fake.behave (key, "stall");

    // An editor whose find and version check stall from the start, then the firmware check,
    // the list and an upload.
    closeEditor();
    editor = showInWindow (std::make_unique<MainComponent> (std::make_unique<BorrowedPorts> (ports)));
    connectByItself();
    press ("btn_clouddownload_program");
    panel().ShowUploadForm ("Init", "<KestalProgramXML/>");
    auto& form = panel().getUploadForm();
    form.userName->editor->setText ("Ann", true);
    testsupport::click (*form.uploadButton);

    for (auto* request : { "a=find", "editorappversion.txt", "verifyversion.asp", "a=list", "a=save" })
        ASSERT_TRUE (pumpUntil ([&] { return fakeReceived (request); })) << request;

    // Each stall holds its request for a minute or until released; the editor goes while the
    // service still holds every one of them.
    ASSERT_TRUE (pumpUntil ([&] { return fake.heldStalls() >= 5; }));
    closeEditor();
    EXPECT_GE (fake.heldStalls(), 5);
    EXPECT_EQ (device.getNumOpenInputs() + device.getNumOpenOutputs(), 0);
}
