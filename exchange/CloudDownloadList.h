#pragma once

#include "exchange/service/CloudRequests.h"
#include "exchange/service/FileList.h"
#include "exchange/service/ThreadedHttp.h"
#include "widgets/SingleFrameImgButton.h"
#include "widgets/VynTableList.h"

#include <functional>
#include <memory>
#include <vector>

// The exchange panel's page that lists what the service stores for one file type: a table
// of file name, user and date, the details of the selected file, and buttons to download
// it, to delete it (only a file uploaded from this device) and to close. The list is fetched
// on a worker thread; the panel carries out downloads and deletions.
class CloudDownloadList : public juce::Component
{
public:
    using ListEntries = CloudFileEntry;

    CloudDownloadList (const juce::String& deviceId, CloudConnection connection = CloudConnection::product());
    ~CloudDownloadList() override;

    // Hides the table and buttons and asks the service for the files of this type. While a
    // request is still out no second one starts; its reply fills the list.
    void GetList (int fileType);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (int fileId)> onDelete;
    std::function<void (int fileId, const juce::String& fileName)> onDownload;
    std::function<void()> onClose;
    // The list could not be had; the text is for the user.
    std::function<void (juce::String message)> onError;

    std::unique_ptr<VynTableList> table;
    std::unique_ptr<SingleFrameImgButton> downloadButton;
    std::unique_ptr<SingleFrameImgButton> closeButton;
    std::unique_ptr<SingleFrameImgButton> deleteButton;
    juce::Label infoLabel;

    int fileType = 1;
    // Without CR and LF, trimmed.
    const juce::String deviceId;
    int selectedId = 0;
    juce::String selectedName;
    std::vector<ListEntries> entries;

    static constexpr const char* waitText = "Contacting the server, please wait...";
    static constexpr const char* selectText = "Select a file to download.";
    static constexpr const char* failureText = "The Cloud service is temporarily unavailable.\nPlease retry later.";

private:
    void handleReply (const juce::String& reply);
    void showFailure();
    void rowSelected (int row);
    juce::String cellText (int columnId, int row) const;

    CloudConnection connection;
    std::unique_ptr<ThreadedHttp> lister;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudDownloadList)
};
