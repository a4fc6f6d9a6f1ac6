#include "editor/files/UsbFileOperations.h"
#include "editor/NotSentDialog.h"

namespace
{
    const juce::String expansionFileExtension { ".2ex" };
    const juce::String installedExpansionExtension { ".log" };
}

UsbFileOperations::UsbFileOperations (VynKestalFileExplorer& e, VynDialogWindow& d, LinkAccess& l)
    : explorer (e), dialog (d), link (l)
{
}

UsbFileOperations::~UsbFileOperations()
{
    explorer.onFilePicked = nullptr;
}

void UsbFileOperations::refresh()
{
    awaitedOperation.answered (link.takeDriveAnswers());
    awaitedOperation.tick();

    auto request = link.takeFileChooserRequest();
    if (! request)
        return;

    // The grid showed what the module plays until the list covered it; a list refilled in
    // place covered it before.
    if (! explorer.isVisible())
        seenByUser.see (PlayedPreset::of (link));

    // A new list's pick operation replaces one left by a close without a pick.
    explorer.onFilePicked = pickOperationFor (request->kind);
    explorer.FillAndOpen (request->title, request->files);
}

void UsbFileOperations::linkWasReset()
{
    // No answer comes on a link that was dropped; one that still does answers none sent later.
    awaitedOperation.clear();
    link.takeDriveAnswers();
}

std::function<bool (const juce::String&)> UsbFileOperations::pickOperationFor (ModuleData::FileList list)
{
    using Pick = bool (UsbFileOperations::*) (const juce::String&);
    Pick pick = nullptr;
    switch (list)
    {
        case ModuleData::FileList::banks:               pick = &UsbFileOperations::PickBankFile; break;
        case ModuleData::FileList::presets:             pick = &UsbFileOperations::PickPresetFile; break;
        case ModuleData::FileList::expansions:          pick = &UsbFileOperations::PickExpansionFile; break;
        case ModuleData::FileList::installedExpansions: pick = &UsbFileOperations::PickInstalledExpansion; break;
        case ModuleData::FileList::none:                return nullptr;
    }

    return [weak = juce::WeakReference<UsbFileOperations> (this), pick] (const juce::String& name)
    {
        if (auto* operations = weak.get())
            return (operations->*pick) (name);
        return true;
    };
}

juce::String UsbFileOperations::presetChangedText (const PlayedPreset& playedNow)
{
    return playedNow.changedWhileOpenText ("list", "imported")
           + "Pick a file again to import it into preset " + juce::String::formatted ("%03d", playedNow.preset) + ".";
}

bool UsbFileOperations::PickPresetFile (const juce::String& name)
{
    // The pick is the import's confirmation: a second one while the first is out sends nothing.
    if (tellIfOperationOut())
        return true;
    if (! link.getState().isConnected)
    {
        showNotSent (dialog);
        return true;
    }

    // Into the current preset memory at once, as the module's own menu does, but only into
    // the one the user saw; until the module has named that memory there is none to import into.
    const auto played = PlayedPreset::of (link);
    const auto verdict = seenByUser.check (played);
    if (verdict == SeenPreset::Verdict::notReported || ! played.isKnown())
    {
        showNotPossible (dialog, noPresetToImportText);
        return false;
    }
    if (verdict == SeenPreset::Verdict::changed)
    {
        showNotPossible (dialog, presetChangedText (played));
        return false;
    }

    // The link asks for the preset's new texts once the module reports the import done.
    sendOperation ([this, preset = played.preset, &name] { return link.importPreset (preset, name); });
    return true;
}

bool UsbFileOperations::PickBankFile (const juce::String& name)
{
    return confirm ("Import Preset Bank?", "Are you sure you want to import the Bank file: " + name + " ?",
                    [name] (UsbFileOperations& operations) { operations.sendOperation (ModuleRequest::ImportBank (name)); });
}

bool UsbFileOperations::PickExpansionFile (const juce::String& name)
{
    return confirm ("Install Expansion?", "Are you sure you want to install the wavetable expansion: " + name + " ?",
                    [file = name + expansionFileExtension] (UsbFileOperations& operations)
                    {
                        operations.sendExpansionCommand (ModuleRequest::InstallExpansion (file),
                                                         "Please wait while the expansion is being installed.");
                    });
}

bool UsbFileOperations::PickInstalledExpansion (const juce::String& name)
{
    return confirm ("Uninstall Expansion?", "Are you sure you want to uninstall the wavetable expansion: " + name + " ?",
                    [file = name + installedExpansionExtension] (UsbFileOperations& operations)
                    {
                        operations.sendExpansionCommand (ModuleRequest::UninstallExpansion (file),
                                                         "Please wait while the expansion is being uninstalled.");
                    });
}

bool UsbFileOperations::confirm (const juce::String& title, const juce::String& text,
                                 std::function<void (UsbFileOperations&)> onOk)
{
    // Asking would only lead to nothing sent after the OK.
    if (tellIfOperationOut())
        return true;

    dialog.Open (VynDialogWindow::confirmationType, title, text,
                 [weak = juce::WeakReference<UsbFileOperations> (this), onOk = std::move (onOk)] (bool ok)
                 {
                     if (auto* operations = weak.get(); operations != nullptr && ok)
                         onOk (*operations);
                 });
    return true;
}

bool UsbFileOperations::send (const std::function<bool()>& sendIt)
{
    if (sendIt())
        return true;

    // The link dropped while the list or the question was open: say so rather than let
    // the user wait for a result that cannot come.
    if (! link.getState().isConnected)
        showNotSent (dialog);
    return false;
}

bool UsbFileOperations::tellIfOperationOut()
{
    if (awaitedOperation.isEmpty())
        return false;
    showStillWaiting (dialog, operationAwaitedText);
    return true;
}

bool UsbFileOperations::sendOperation (const ModuleRequest::Frame& frame)
{
    return sendOperation ([this, &frame] { return link.sendRequest (frame); });
}

bool UsbFileOperations::sendOperation (const std::function<bool()>& sendIt)
{
    // One confirmation, one operation: a double click, a held Return or a list picked from
    // again while the module has not answered sends nothing more.
    if (tellIfOperationOut())
        return false;

    // An answer not yet taken belongs to an operation before this one.
    link.takeDriveAnswers();
    if (! send (sendIt))
        return false;
    awaitedOperation.sent ({});
    return true;
}

void UsbFileOperations::sendExpansionCommand (const ModuleRequest::Frame& frame, const juce::String& waitText)
{
    // Nothing would end a wait for an expansion that was never sent.
    if (sendOperation (frame))
        dialog.Open (VynDialogWindow::waitType, waitTitle, waitText, nullptr);
}
