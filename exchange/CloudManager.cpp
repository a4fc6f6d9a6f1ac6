/*
 * Runs the exchange panel. It owns the upload form, the download list and one covering dialog, and
 * carries each service request from the user's action, through a check or confirmation, to its
 * reply. SetUp rebuilds both pages for the current device ID, keeps what was open, and starts the
 * find request; the find's reply sets registeredUserName and serviceUnavailable. The find and the
 * upload run on ThreadedHttp workers and answer through handlers, while download and delete wait
 * for HTTPGET and act on its reply straight away. fileType and fileData hold the program offered
 * for upload, and a successful upload clears them.
 */
#include "exchange/CloudManager.h"
#include "exchange/service/CloudReplies.h"
#include "exchange/service/VynCloudUtils.h"
#include "widgets/CallbackCopy.h"

#include <array>

namespace
{
// The type code for programs; a fileType of 0 means no file is on offer.
constexpr int programFileType = 1;

const char* const unavailableText = "The Cloud service is temporarily unavailable.\nPlease retry later.";
const char* const noUserNameText = "Please insert a User Name";
const char* const noFileNameText = "Please insert a File Name";
const char* const nothingToUploadText = "The Cloud service is momentarily unavailable.";
const char* const uploadFailedText = "There was an error while uploading your file. Please retry later.";
const char* const downloadFailedText = "There was an error while downloading the file. Please retry later.";
const char* const deleteFailedText = "There was an error while deleting the file. Please retry later.";
const char* const downloadProgramQuestion = "Download this Program to the temporary memory?\nUse Store to keep it locally after download.";
const char* const downloadFileQuestion = "Are you sure you want to download this file from the Cloud?\nAny unsaved work will be lost and replaced with this new file.";
const char* const deleteQuestion = "Are you sure you want to delete this file?";

// What the panel's pages showed, taken over by the pages that SetUp builds in their place.
// The user name goes over editable, as after any rebuild: a locked one was the name the
// service holds for the previous identifier.
struct OpenPages
{
    bool formShown = false;
    bool listShown = false;
    // The form's three texts in fieldsOf order: user name, file name, description.
    juce::StringArray texts;

    // On the first SetUp both pages are null, so nothing counts as shown and no texts are kept.
    static OpenPages of (const CloudUploadForm* form, const CloudDownloadList* list)
    {
        OpenPages open;
        if (form != nullptr)
        {
            open.formShown = form->isVisible();
            for (const auto* field : fieldsOf (*form))
                open.texts.add (field->editor->getText());
        }
        open.listShown = list != nullptr && list->isVisible();
        return open;
    }

    void restoreInto (CloudUploadForm& form, CloudDownloadList& list) const
    {
        const auto fields = fieldsOf (form);
        // Copies as many texts as both sides hold. setText with false sends no change message.
        for (int i = 0; i < texts.size() && i < (int) fields.size(); ++i)
            fields[(size_t) i]->editor->setText (texts[i], false);
        form.setVisible (formShown);
        list.setVisible (listShown);
    }

    // The one fixed order shared by of and restoreInto, so the texts line up by index.
    static std::array<TextFieldWithLabel*, 3> fieldsOf (const CloudUploadForm& form)
    {
        return { form.userName.get(), form.fileName.get(), form.fileDescription.get() };
    }
};
} // namespace

CloudManager::CloudManager (const juce::String& initialDeviceId, CloudConnection connectionToUse)
    : connection (std::move (connectionToUse)), deviceId (initialDeviceId)
{
    // Pages added later would cover the dialog, so SetUp brings it to the front after adding them.
    addChildComponent (dialog);
    SetUp();
}

CloudManager::~CloudManager() = default;

void CloudManager::SetUp()
{
    // What the user has open stays open: the form with what is in its fields, or the list.
    const auto wasOpen = OpenPages::of (uploadForm.get(), downloadList.get());

    // Replacing the form destroys the old one, after wasOpen has copied what it showed.
    uploadForm = std::make_unique<CloudUploadForm>();
    addChildComponent (*uploadForm);
    uploadForm->onCancel = [this] { close(); };
    uploadForm->onUpload = [this] (juce::String userName, juce::String name, juce::String description)
    {
        uploadFlow (userName, name, description);
    };

    // The new list gets the current device ID, which it uses to decide where delete is offered.
    downloadList = std::make_unique<CloudDownloadList> (deviceId, connection);
    addChildComponent (*downloadList);
    downloadList->onClose = [this] { close(); };
    downloadList->onDownload = [this] (int fileId, const juce::String& name) { downloadFlow (fileId, name); };
    downloadList->onDelete = [this] (int fileId) { deleteFlow (fileId); };
    // A failed list fetch closes the whole panel once the user dismisses the message.
    downloadList->onError = [this] (juce::String message) { showMessage (message, [this] { close(); }); };

    // The dialog stays above the rebuilt pages.
    dialog.toFront (false);
    // Sizes the new pages before restoreInto makes any of them visible.
    resized();
    wasOpen.restoreInto (*uploadForm, *downloadList);
    // Which files are this device's may have changed with the identifier: an open list is
    // asked for again (a hidden one is asked for by the next opener).
    if (wasOpen.listShown && isVisible())
        downloadList->GetList (fileType != 0 ? fileType : programFileType);
    // If a find for the previous ID is still waiting, no new one starts, and that find's reply is
    // the one taken.
    startFind();
}

void CloudManager::setDeviceId (const juce::String& newDeviceId)
{
    // The same module connected again: nothing to set up, and nothing the user has open in
    // the panel is touched.
    if (newDeviceId == deviceId)
        return;

    deviceId = newDeviceId;
    SetUp();
}

// Only one find is out at a time; a finished one is replaced.
void CloudManager::startFind()
{
    if (finder != nullptr && finder->isWaitingForResult())
        return;

    finder = std::make_unique<ThreadedHttp> (connection.http, CloudRequests::find (connection.serviceUrl, deviceId),
                                             [this] (juce::String reply) { handleFindReply (reply); },
                                             "VynCloudManager");
}

// An accepted reply is itself the user name. Any other reply drops the name, marks the service
// unavailable and sets fileType to 0, so an upload from a form that is already open then stops
// with nothingToUploadText.
void CloudManager::handleFindReply (const juce::String& reply)
{
    if (CloudReplies::isAcceptedFindReply (reply))
    {
        registeredUserName = reply;
        serviceUnavailable = false;
        return;
    }

    registeredUserName = {};
    fileType = 0;
    serviceUnavailable = true;
}

void CloudManager::Show()
{
    toFront (true);
    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);

    // The name field is locked only when the service is up and a name is known. Otherwise the
    // field is left as it was.
    if (CheckStatus() && registeredUserName.isNotEmpty())
    {
        auto& editor = *uploadForm->userName->editor;
        editor.setText (registeredUserName, true);
        editor.setReadOnly (true);
        editor.setEnabled (false);
    }
}

// Each failed check starts the find again, so a later Show can succeed once the service answers.
bool CloudManager::CheckStatus()
{
    if (! serviceUnavailable)
        return true;

    showMessage (unavailableText, [this] { close(); });
    startFind();
    return false;
}

void CloudManager::ShowUploadForm (const juce::String& presetName, const juce::String& programXml)
{
    // The state is set before Show, because Show may cover the form at once with the unavailable
    // message.
    fileType = programFileType;
    fileName = presetName;
    fileData = programXml;
    downloadList->setVisible (false);
    uploadForm->fileName->editor->setText (fileName, true);
    uploadForm->setVisible (true);
    Show();
}

void CloudManager::ShowDownloadList()
{
    fileType = programFileType;
    uploadForm->setVisible (false);
    downloadList->setVisible (true);
    // The list is fetched even when the service is marked unavailable. Its own failure reaches
    // onError.
    downloadList->GetList (programFileType);
    Show();
}

void CloudManager::close()
{
    // The animator fades an image of the panel and hides the panel itself at once.
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);
    // Hides the panel even when it is not showing, for example when its parent is hidden.
    setVisible (false);
}

void CloudManager::showMessage (const juce::String& text, std::function<void()> onClosed)
{
    dialog.Show (text, false, [onClosed = std::move (onClosed)] (bool) { callCopyOf (onClosed); });
}

void CloudManager::ask (const juce::String& question, std::function<void()> onYes)
{
    // onYes runs only on a yes answer; a no just dismisses the dialog.
    dialog.Show (question, true, [onYes = std::move (onYes)] (bool yes)
    {
        if (yes)
            callCopyOf (onYes);
    });
}

void CloudManager::uploadFlow (const juce::String& userName, const juce::String& name, const juce::String& description)
{
    juce::Component::unfocusAllComponents();

    // The checks run in order and only the first failure is reported. The form trims its texts, so
    // a field holding only spaces counts as empty.
    if (userName.isEmpty())
        showMessage (noUserNameText);
    else if (name.isEmpty())
        showMessage (noFileNameText);
    else if (fileType == 0 || fileData.isEmpty())
        showMessage (nothingToUploadText);
    else
        DoUpload (userName, name, description);
}

void CloudManager::DoUpload (const juce::String& userName, const juce::String& name, const juce::String& description)
{
    // One confirmation, one upload: a second click (a double click) while one is out sends
    // nothing, or the service would store the program twice. Its reply, or its deadline,
    // frees the button.
    if (isUploading())
        return;

    // Only a finished uploader can be here, since a waiting one made the method return above.
    uploader.reset();
    uploader = std::make_unique<ThreadedHttp> (
        connection.http,
        CloudRequests::save (connection.serviceUrl, deviceId, userName, fileType, name, description, fileData),
        [this, userName] (juce::String reply) { handleUploadReply (reply, userName); });
}

void CloudManager::handleUploadReply (const juce::String& reply, const juce::String& userName)
{
    // On failure fileData and the form are kept, so the user can try again.
    if (CloudReplies::isFailure (reply))
    {
        showMessage (uploadFailedText);
        return;
    }

    // On success the name becomes the registered one, the offered program is used up, and the file
    // fields are cleared. The service's reply is shown, and dismissing it closes the panel.
    registeredUserName = userName;
    fileType = 0;
    fileData = {};
    uploadForm->fileName->editor->setText ({}, true);
    uploadForm->fileDescription->editor->setText ({}, true);
    showMessage (reply, [this] { close(); });
}

void CloudManager::downloadFlow (int fileId, const juce::String& name)
{
    // After ShowDownloadList fileType is programFileType. The other question appears when it has
    // since changed, such as to 0 after a failed find.
    ask (fileType == programFileType ? downloadProgramQuestion : downloadFileQuestion,
         [this, fileId, name] { DoDownload (fileId, name); });
}

void CloudManager::DoDownload (int fileId, const juce::String&)
{
    // HTTPGET returns the reply, so nothing else happens here until it arrives. The file name is
    // not used.
    const auto reply = VynCloudUtils::HTTPGET (connection.http, CloudRequests::load (connection.serviceUrl, deviceId, fileId));
    if (CloudReplies::isFailure (reply))
    {
        // A failed download keeps the panel open and asks for the list again once the message is
        // dismissed.
        showMessage (downloadFailedText, [this] { downloadList->GetList (fileType); });
        return;
    }

    // The panel is closed before the callback, so the owner takes the content with the panel
    // already hidden.
    close();
    callCopyOf (onFileDownloaded, fileType, reply);
}

void CloudManager::deleteFlow (int fileId)
{
    ask (deleteQuestion, [this, fileId] { DeleteFile (fileId); });
}

void CloudManager::DeleteFile (int fileId)
{
    const auto reply = VynCloudUtils::HTTPGET (connection.http, CloudRequests::del (connection.serviceUrl, deviceId, fileId));
    if (CloudReplies::isFailure (reply))
    {
        // The list stays as it was.
        showMessage (deleteFailedText);
        return;
    }

    // The reply text is the message; dismissing it fetches the list again, so the deleted entry
    // goes away.
    showMessage (reply, [this] { downloadList->GetList (fileType); });
}

void CloudManager::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void CloudManager::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    uploadForm->setSize (w, h);
    downloadList->setSize (w, h);
    // All three children fill the panel, so the dialog covers both pages completely.
    dialog.setSize (w, h);
}
