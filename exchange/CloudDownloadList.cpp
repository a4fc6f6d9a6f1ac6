/*
 * The list page of the exchange panel. GetList fetches the file list on a ThreadedHttp worker,
 * handleReply parses the reply into entries and shows the table, and the table pulls each cell's
 * text from those entries by row and column. Selecting a row stores the entry's ID and name, fills
 * the details line and shows the download button. The delete button appears only when the entry's
 * DeviceID equals this device's. The buttons and a double click pass the stored selection to the
 * owner's callbacks; paint draws the waiting text, which is seen while the table is hidden.
 */
#include "exchange/CloudDownloadList.h"
#include "exchange/service/CloudReplies.h"
#include "widgets/CallbackCopy.h"

#include "BinaryData.h"

namespace
{
constexpr int rowHeight = 40;
constexpr int headerHeight = 40;
constexpr float cellFontHeight = 34.0f;
constexpr int singleSelection = 1;
constexpr int fileNameColumnWidth = 650;
constexpr int userColumnWidth = 400;
constexpr int dateColumnWidth = 300;

constexpr float infoFontHeight = 14.0f;
constexpr juce::uint32 infoColour = 0xffd0d0d0;
constexpr float waitFontHeight = 26.0f;

constexpr int bottomBarHeight = 60;
constexpr int buttonSize = 50;
constexpr int buttonGap = 5;
// The width kept free to the right of the details line. On a 1000-wide page the label runs from x
// 5 to 815, and the delete button starts at 820.
constexpr int labelReserve = 190;

// No more of a listed text than a cell or the details line can show: the service names files
// in a few dozen characters, and a name of megabytes took a second to lay out on each paint.
constexpr int maxShownCharacters = 256;

// substring clamps its range, so shorter texts come back whole; longer ones are cut to their first
// 256 characters.
juce::String shown (const juce::String& text)
{
    return text.substring (0, maxShownCharacters);
}

std::unique_ptr<SingleFrameImgButton> makeButton (const void* png, int size)
{
    return std::make_unique<SingleFrameImgButton> (juce::ImageCache::getFromMemory (png, size), 1.0f);
}
} // namespace

// The device ID is stripped of CR and LF and trimmed, so it is compared with each entry's DeviceID
// without line endings or surrounding spaces.
CloudDownloadList::CloudDownloadList (const juce::String& deviceIdToUse, CloudConnection connectionToUse)
    : table (std::make_unique<VynTableList>()),
      downloadButton (makeButton (BinaryData::download_png, BinaryData::download_pngSize)),
      closeButton (makeButton (BinaryData::close_circle_png, BinaryData::close_circle_pngSize)),
      deleteButton (makeButton (BinaryData::trash_png, BinaryData::trash_pngSize)),
      deviceId (deviceIdToUse.removeCharacters ("\r\n").trim()),
      connection (std::move (connectionToUse))
{
    setOpaque (true);

    table->setMobileStyle (true);
    table->setRowHeight (rowHeight);
    table->table.setHeaderHeight (headerHeight);
    table->font = juce::Font (cellFontHeight);
    table->setSelectionMode (singleSelection);
    table->setReadOnly (true);
    table->addColumn ("File Name", fileNameColumnWidth, false, {});
    table->addColumn ("User", userColumnWidth, false, {});
    table->addColumn ("Date", dateColumnWidth, false, {});
    // Added hidden; it is shown only once a list has been parsed.
    addChildComponent (*table);

    // cellText maps column IDs 1 to 3 to the name, the user and the date.
    table->getCellText = [this] (int columnId, int row) { return cellText (columnId, row); };
    table->onSelectionChanged = [this] (int row) { rowSelected (row); };
    // Acts on the stored selectedId and selectedName, not on the row it is given.
    table->onDoubleClick = [this] (int) { callCopyOf (onDownload, selectedId, selectedName); };

    infoLabel.setFont (juce::Font (infoFontHeight));
    infoLabel.setColour (juce::Label::textColourId, juce::Colour (infoColour));
    infoLabel.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (infoLabel);

    // Download and delete stay hidden until a row is selected; close always shows.
    addChildComponent (*downloadButton);
    addAndMakeVisible (*closeButton);
    addChildComponent (*deleteButton);
    deleteButton->onClick = [this] { callCopyOf (onDelete, selectedId); };
    downloadButton->onClick = [this] { callCopyOf (onDownload, selectedId, selectedName); };
    closeButton->onClick = [this] { callCopyOf (onClose); };
}

CloudDownloadList::~CloudDownloadList() = default;

// The page is cleared and fileType stored even when an earlier request is still waiting. That
// earlier request's reply then fills the list.
void CloudDownloadList::GetList (int fileTypeToList)
{
    infoLabel.setText ({}, juce::dontSendNotification);
    table->setVisible (false);
    deleteButton->setVisible (false);
    downloadButton->setVisible (false);
    fileType = fileTypeToList;

    if (lister != nullptr && lister->isWaitingForResult())
        return;

    // Assigning releases the earlier request object, which at this point is no longer waiting.
    lister = std::make_unique<ThreadedHttp> (connection.http, CloudRequests::list (connection.serviceUrl, fileType),
                                             [this] (juce::String reply) { handleReply (reply); },
                                             "VynCloudDownloadThread");
}

void CloudDownloadList::handleReply (const juce::String& reply)
{
    // An empty reply, a failure reply or text that parseFileList cannot read all count as failure.
    // A list that parses but has no entries shows an empty table.
    auto list = reply.isEmpty() || CloudReplies::isFailure (reply) ? std::nullopt : parseFileList (reply);
    if (! list.has_value())
    {
        showFailure();
        return;
    }

    entries = std::move (*list);
    // The row count comes from the new entries before the table is shown; cellText still checks
    // the bounds.
    table->setNumRows ((int) entries.size());
    infoLabel.setText (selectText, juce::dontSendNotification);
    table->setVisible (true);
}

void CloudDownloadList::showFailure()
{
    // Clearing entries means no stale row can be selected afterwards. The owner shows the failure
    // text through onError.
    entries.clear();
    table->setNumRows (0);
    table->setVisible (false);
    callCopyOf (onError, juce::String (failureText));
}

juce::String CloudDownloadList::cellText (int columnId, int row) const
{
    if (row < 0 || row >= (int) entries.size())
        return {};

    const auto& entry = entries[(size_t) row];
    switch (columnId)
    {
        case 1: return shown (entry.FileName);
        case 2: return shown (entry.UserName);
        case 3: return shown (fileListDate (entry.Date));
        default: return {};
    }
}

void CloudDownloadList::rowSelected (int row)
{
    if (row < 0 || row >= (int) entries.size())
        return;

    const auto& entry = entries[(size_t) row];
    // Delete is offered only for an entry whose DeviceID is exactly this device's cleaned ID.
    deleteButton->setVisible (entry.DeviceID == deviceId);
    downloadButton->setVisible (true);
    // Copied out, so the buttons act on this entry until another row is selected.
    selectedId = entry.ID;
    selectedName = entry.FileName;
    infoLabel.setText ("File Name: " + shown (entry.FileName) + "\nDescription: " + shown (entry.FileNotes)
                           + "\nUploaded on: " + shown (fileListDate (entry.Date)) + " by " + shown (entry.UserName),
                       juce::dontSendNotification);
}

void CloudDownloadList::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (waitFontHeight));
    // The table covers the top of the page once it is shown, so this text is seen between GetList
    // and a good reply.
    g.drawFittedText (waitText, getLocalBounds(), juce::Justification::centred, 1);
}

void CloudDownloadList::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // On a 1000 by 600 page the table is 1000 by 540 and the buttons start at y 545. Delete sits
    // at x 820, download at 880 and close at 940, each 50 wide, with 10 between them.
    const int buttonsTop = h - bottomBarHeight + buttonGap;
    table->setSize (w, h - bottomBarHeight);
    infoLabel.setBounds (buttonGap, buttonsTop, w - labelReserve, buttonSize);
    deleteButton->setBounds (w - 3 * (buttonSize + 2 * buttonGap), buttonsTop, buttonSize, buttonSize);
    downloadButton->setBounds (w - 2 * (buttonSize + 2 * buttonGap), buttonsTop, buttonSize, buttonSize);
    closeButton->setBounds (w - (buttonSize + 2 * buttonGap), buttonsTop, buttonSize, buttonSize);
}
