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
    auto request = link.takeFileChooserRequest();
    if (! request)
        return;

    // A new list's pick operation replaces one left by a close without a pick.
    explorer.onFilePicked = pickOperationFor (request->kind);
    explorer.FillAndOpen (request->title, request->files);
}

std::function<void (const juce::String&)> UsbFileOperations::pickOperationFor (ModuleData::FileList list)
{
    using Pick = void (UsbFileOperations::*) (const juce::String&);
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
            (operations->*pick) (name);
    };
}

void UsbFileOperations::PickPresetFile (const juce::String& name)
{
    // Into the current preset memory at once, as the module's own menu does; until the
    // module has named that memory there is none to import into.
    const auto& state = link.getState();
    const int preset = state.currentPreset();
    if (preset == LinkState::none && state.isConnected)
        showNotPossible (dialog, noPresetToImportText);
    else
        send (ModuleRequest::ImportPreset (preset, name));
}

void UsbFileOperations::PickBankFile (const juce::String& name)
{
    confirm ("Import Preset Bank?", "Are you sure you want to import the Bank file: " + name + " ?",
             [name] (UsbFileOperations& operations) { operations.send (ModuleRequest::ImportBank (name)); });
}

void UsbFileOperations::PickExpansionFile (const juce::String& name)
{
    confirm ("Install Expansion?", "Are you sure you want to install the wavetable expansion: " + name + " ?",
             [file = name + expansionFileExtension] (UsbFileOperations& operations)
             {
                 operations.sendExpansionCommand (ModuleRequest::InstallExpansion (file),
                                                  "Please wait while the expansion is being installed.");
             });
}

void UsbFileOperations::PickInstalledExpansion (const juce::String& name)
{
    confirm ("Uninstall Expansion?", "Are you sure you want to uninstall the wavetable expansion: " + name + " ?",
             [file = name + installedExpansionExtension] (UsbFileOperations& operations)
             {
                 operations.sendExpansionCommand (ModuleRequest::UninstallExpansion (file),
                                                  "Please wait while the expansion is being uninstalled.");
             });
}

void UsbFileOperations::confirm (const juce::String& title, const juce::String& text,
                                 std::function<void (UsbFileOperations&)> onOk)
{
    dialog.Open (VynDialogWindow::confirmationType, title, text,
                 [weak = juce::WeakReference<UsbFileOperations> (this), onOk = std::move (onOk)] (bool ok)
                 {
                     if (auto* operations = weak.get(); operations != nullptr && ok)
                         onOk (*operations);
                 });
}

bool UsbFileOperations::send (const ModuleRequest::Frame& frame)
{
    if (link.sendRequest (frame))
        return true;

    // The link dropped while the list or the question was open: say so rather than let
    // the user wait for a result that cannot come.
    if (! link.getState().isConnected)
        showNotSent (dialog);
    return false;
}

void UsbFileOperations::sendExpansionCommand (const ModuleRequest::Frame& frame, const juce::String& waitText)
{
    // Nothing would end a wait for an expansion that was never sent.
    if (send (frame))
        dialog.Open (VynDialogWindow::waitType, waitTitle, waitText, nullptr);
}
