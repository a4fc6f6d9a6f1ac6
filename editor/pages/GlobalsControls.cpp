#include "editor/pages/GlobalsControls.h"
#include "editor/pages/PresetControls.h"
#include "widgets/TruncatedInt.h"

namespace
{
    constexpr int byteMask = 0xff;
}

GlobalsControls::GlobalsControls (ControlRoutes& routes, LinkAccess& l, VynDialogWindow& d, PluginUI& u, MidiMapPage& m)
    : link (l), dialog (d), ui (u), midiMap (m)
{
    routes.add ("btn_UpdateFirmware", [this] (double) { HandleUpdateFirmwareClick(); });
    routes.add ("sld_DSP1_Channel", [this] (double v) { HandleChannel (dsp1Channel, v); });
    routes.add ("sld_DSP2_Channel", [this] (double v) { HandleChannel (dsp2Channel, v); });
    routes.add ("toggle_DSP1_Volume", [this] (double v) { HandleVolumeSwitch (dsp1Volume, v); });
    routes.add ("toggle_DSP2_Volume", [this] (double v) { HandleVolumeSwitch (dsp2Volume, v); });
    routes.add ("btn_SetTuning", [this] (double) { HandleSetTuningClick(); });
    routes.add ("btn_ExportBank", [this] (double) { HandleExportBankClick(); });
    routes.add ("btn_ImportBank", [this] (double) { link.requestUsbFileList (ModuleRequest::ListBankFiles()); });
    routes.add ("btn_InstallExpansion", [this] (double) { link.requestUsbFileList (ModuleRequest::ListExpansionFiles()); });
    routes.add ("btn_UninstallExpansion", [this] (double) { link.requestUsbFileList (ModuleRequest::ListInstalledExpansions()); });
    routes.add ("btn_ResetMidiMapFactory", [this] (double) { HandleResetMidiMapClick(); });
}

// The value byte is the low 8 bits of the number; a byte the protocol cannot carry (above
// 127) makes the request builder refuse it, so nothing is sent.
int GlobalsControls::channelValue (double value)        { return truncatedToInt (value) & byteMask; }
int GlobalsControls::volumeSwitchValue (double value)   { return value <= 0.0 ? 1 : 0; }
int GlobalsControls::tuningValue (double hz)            { return (truncatedToInt (hz) - tuningBaseHz) & byteMask; }

void GlobalsControls::HandleUpdateFirmwareClick()
{
    // The link goes idle with its ports open: the module is silent while it installs. The
    // wait has no time-out of its own, but the hold lasts only while the wait shows: once it
    // is gone, however it went (Escape or Return, or a message of the module or the web host
    // shown in its place), the link is watched again, so a module that never came back ends
    // in the disconnection message and Connect works. Held once the wait shows, so that the
    // end of what the wait replaced cannot end this hold.
    dialog.Open (VynDialogWindow::waitType, firmwareTitle, firmwareText, nullptr,
                 [safe = juce::WeakReference<GlobalsControls> (this)]
                 {
                     if (safe != nullptr)
                         safe->link.endFirmwareHold();
                 });
    link.holdForFirmwareUpdate();
    link.sendRequest (ModuleRequest::FirmwareUpdate());
}

void GlobalsControls::HandleChannel (int globalType, double value)
{
    link.sendRequest (ModuleRequest::SetGlobal (globalType, channelValue (value)));
}

void GlobalsControls::HandleVolumeSwitch (int globalType, double value)
{
    link.sendRequest (ModuleRequest::SetGlobal (globalType, volumeSwitchValue (value)));
}

void GlobalsControls::HandleSetTuningClick()
{
    // The button reports nothing; the tuning is what its slider shows.
    auto* slider = ui.getSliderByID ("sld_Tuning");
    if (slider == nullptr)
        return;

    link.sendRequest (ModuleRequest::SetGlobal (tuning, tuningValue (slider->getValue())));
    dialog.Open (VynDialogWindow::messageType, tuningTitle, tuningText, nullptr);
}

void GlobalsControls::HandleExportBankClick()
{
    if (link.getData().getNumPresetNames() > 0 && ! exportBankOut.tellIfOut (dialog))
        confirm (exportBankTitle, PresetControls::usbDriveText, &GlobalsControls::ConfirmExportBank);
}

void GlobalsControls::HandleResetMidiMapClick()
{
    confirm (resetMidiMapTitle, resetMidiMapText, &GlobalsControls::resetMidiMap);
}

void GlobalsControls::confirm (const juce::String& title, const juce::String& text, void (GlobalsControls::*answer) (bool))
{
    dialog.Open (VynDialogWindow::confirmationType, title, text,
                 [safe = juce::WeakReference<GlobalsControls> (this), answer] (bool yes)
                 {
                     if (safe != nullptr)
                         (safe.get()->*answer) (yes);
                 });
}

void GlobalsControls::ConfirmExportBank (bool yes)
{
    if (yes && link.getState().isConnected && ! exportBankOut.tellIfOut (dialog))
        exportBankOut.sendOnce ([this] { return link.sendRequest (ModuleRequest::ExportBank()); });
}

void GlobalsControls::resetMidiMap (bool yes)
{
    midiMap.ResetMidiMapToFactory (yes);
}
