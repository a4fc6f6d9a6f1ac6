/*
 * Routes the three preset buttons to handlers that first check that preset names were downloaded
 * and that the link reports a current preset. INITIALIZE then sends through initOut; EXPORT first
 * asks for confirmation, and only its OK sends through exportOut.
 */
#include "editor/pages/PresetControls.h"

// Each route ignores the value it is passed: a press is all that counts.
PresetControls::PresetControls (ControlRoutes& routes, LinkAccess& l, VynDialogWindow& d) : link (l), dialog (d)
{
    routes.add ("btn_PresetInit", [this] (double) { HandleInitClick(); });
    routes.add ("btn_PresetImport", [this] (double) { HandleImportClick(); });
    routes.add ("btn_PresetExport", [this] (double) { HandleExportClick(); });
}

bool PresetControls::hasPresetNames() const
{
    return link.getData().getNumPresetNames() > 0;
}

void PresetControls::HandleInitClick()
{
    if (! hasPresetNames())
        return;

    const int preset = link.getState().currentPreset();
    if (preset == LinkState::none)
        showNotPossible (dialog, noPresetToInitializeText);
    else if (! initOut.tellIfOut (dialog))
        initOut.sendOnce ([&] { return link.initializePreset (preset); });
}

void PresetControls::HandleImportClick()
{
    if (hasPresetNames())
        link.requestUsbFileList (ModuleRequest::ListPresetFiles());
}

void PresetControls::HandleExportClick()
{
    if (! hasPresetNames())
        return;
    // Asking first would only lead to the same answer after the OK.
    if (link.getState().currentPreset() == LinkState::none)
        return showNotPossible (dialog, noPresetToExportText);
    if (exportOut.tellIfOut (dialog))
        return;

    // The callback holds a weak reference, so an answer that arrives after this object is gone
    // calls nothing.
    dialog.Open (VynDialogWindow::confirmationType, exportTitle, usbDriveText,
                 [safe = juce::WeakReference<PresetControls> (this)] (bool yes)
                 {
                     if (safe != nullptr)
                         safe->ConfirmExportPreset (yes);
                 });
}

void PresetControls::ConfirmExportPreset (bool yes)
{
    const auto& state = link.getState();
    // Checked again at the OK, because the connection and the current preset can change while the
    // question is open.
    if (! yes || ! state.isConnected)
        return;

    // Read now, not at the click, so the export names the preset that is current when the user
    // confirms.
    const int preset = state.currentPreset();
    if (preset == LinkState::none)
        showNotPossible (dialog, noPresetToExportText);
    else if (! exportOut.tellIfOut (dialog))
        exportOut.sendOnce ([&] { return link.sendRequest (ModuleRequest::ExportPreset (preset)); });
}
