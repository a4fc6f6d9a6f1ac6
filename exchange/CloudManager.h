#pragma once

#include "exchange/CloudDownloadList.h"
#include "exchange/CloudUploadForm.h"
#include "exchange/service/CloudRequests.h"
#include "exchange/service/ThreadedHttp.h"
#include "widgets/CoveringBigDialog.h"

#include <functional>
#include <memory>

// The exchange panel: an overlay through which the user uploads the current program to the
// exchange service, lists the service's files, downloads one and deletes their own. It holds
// the device identifier under which this editor talks to the service and looks up the user
// name registered for it. Every question, message and error of the exchange shows on its
// own covering dialog. It is created hidden; the openers show the form or the list.
class CloudManager : public juce::Component
{
public:
    CloudManager (const juce::String& deviceId, CloudConnection connection = CloudConnection::product());
    ~CloudManager() override;

    // Builds a new form and list in place of the old ones, sized like the panel, and starts
    // the find, unless one is still out. The new pages take over what the old ones showed:
    // the form its fields' texts, and whichever page was open stays open (an open list is
    // asked for again, for the new identifier); so a panel that is shown is never left empty.
    void SetUp();
    // Brings the panel to the front, fades it in and fills in the registered user name.
    void Show();
    // True when the service is available; otherwise says so and asks the service again.
    bool CheckStatus();

    // A new device identifier (the module's machine ID once it is known): set up again. The
    // same identifier again (the same module after a reconnection) changes nothing.
    void setDeviceId (const juce::String& newDeviceId);
    // Opens the upload form for a program: its XML and the name proposed as file name.
    void ShowUploadForm (const juce::String& presetName, const juce::String& programXml);
    // Opens the list of the service's programs.
    void ShowDownloadList();

    // The requests behind the list's and the form's buttons, once the user has confirmed.
    void DeleteFile (int fileId);
    void DoDownload (int fileId, const juce::String& fileName);
    void DoUpload (const juce::String& userName, const juce::String& fileName, const juce::String& description);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // A download arrived: file type (1 program) and the file's content, on the message thread.
    std::function<void (int fileType, juce::String content)> onFileDownloaded;

    const juce::String& getDeviceId() const noexcept { return deviceId; }
    const juce::String& getRegisteredUserName() const noexcept { return registeredUserName; }
    bool isServiceUnavailable() const noexcept { return serviceUnavailable; }
    // A find is out and its reply not yet judged.
    bool isFinding() const noexcept { return finder != nullptr && finder->isWaitingForResult(); }
    // An upload is out and its reply not yet shown.
    bool isUploading() const noexcept { return uploader != nullptr && uploader->isWaitingForResult(); }
    int getFileType() const noexcept { return fileType; }
    const juce::String& getFileData() const noexcept { return fileData; }
    CloudUploadForm& getUploadForm() noexcept { return *uploadForm; }
    CloudDownloadList& getDownloadList() noexcept { return *downloadList; }
    CoveringBigDialog& getDialog() noexcept { return dialog; }

    static constexpr int fadeMs = 200;

private:
    void startFind();
    void handleFindReply (const juce::String& reply);
    void handleUploadReply (const juce::String& reply, const juce::String& userName);
    void uploadFlow (const juce::String& userName, const juce::String& fileName, const juce::String& description);
    void downloadFlow (int fileId, const juce::String& fileName);
    void deleteFlow (int fileId);
    void close();
    void showMessage (const juce::String& text, std::function<void()> onClosed = {});
    void ask (const juce::String& question, std::function<void()> onYes);

    const CloudConnection connection;
    bool serviceUnavailable = false;
    juce::String deviceId;
    juce::String registeredUserName;
    juce::String fileName;
    juce::String fileData;
    int fileType = 0;
    std::unique_ptr<CloudUploadForm> uploadForm;
    std::unique_ptr<CloudDownloadList> downloadList;
    std::unique_ptr<ThreadedHttp> finder;
    std::unique_ptr<ThreadedHttp> uploader;
    CoveringBigDialog dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudManager)
};
