#include "editor/pages/PresetControls.h"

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
    const int preset = link.getState().currentPreset;
    if (hasPresetNames() && preset != LinkState::none)
        link.sendRequest (ModuleRequest::InitPreset (preset));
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

    dialog.Open (VynDialogWindow::confirmationType, exportTitle, usbDriveText,
                 [safe = juce::WeakReference<PresetControls> (this)] (bool yes)
                 {
                     if (safe != nullptr)
                         safe->ConfirmExportPreset (yes);
                 });
}

void PresetControls::ConfirmExportPreset (bool yes)
{
    const int preset = link.getState().currentPreset;
    if (yes && link.getState().isConnected && preset != LinkState::none)
        link.sendRequest (ModuleRequest::ExportPreset (preset));
}
