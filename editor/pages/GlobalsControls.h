#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/MidiMapPage.h"
#include "editor/pages/OperationAwaitingAnswer.h"
#include "layout/PluginUI.h"
#include "widgets/VynDialogWindow.h"

// The Globals tab's controls: the firmware update, the two DSPs' MIDI channels and
// volume-from-preset switches, the tuning's Set button, the bank and expansion buttons of
// the USB drive and the MIDI map's factory reset.
class GlobalsControls
{
public:
    static constexpr int tuningBaseHz = 430;

    // The module's global settings by type.
    enum GlobalType
    {
        tuning = 0,
        dsp1Channel = 1,
        dsp2Channel = 2,
        dsp1Volume = 3,
        dsp2Volume = 4
    };

    static inline const juce::String firmwareTitle { "Please hold on" };
    // The wait has no button; it names the key that leaves it.
    static inline const juce::String firmwareText { "Please wait while the firmware is being installed...\n"
                                                    "Press Escape to stop waiting." };
    static inline const juce::String tuningTitle { "Important Information" };
    static inline const juce::String tuningText {
        "Changing the global tuning requires a power-cycle. The new tuning setting will be effective at the next boot." };
    static inline const juce::String exportBankTitle { "Export Bank?" };
    static inline const juce::String resetMidiMapTitle { "Reset Midi Map?" };
    static inline const juce::String resetMidiMapText { "Are you sure you want to reset the whole Midi Map to default values?" };

    GlobalsControls (ControlRoutes& routes, LinkAccess& link, VynDialogWindow& dialog, PluginUI& ui, MidiMapPage& midiMap);

    void HandleUpdateFirmwareClick();
    void HandleChannel (int globalType, double value);
    void HandleVolumeSwitch (int globalType, double value);
    void HandleSetTuningClick();
    void HandleExportBankClick();
    void HandleResetMidiMapClick();

    void ConfirmExportBank (bool yes);

    // What a control's reported value goes out as.
    static int channelValue (double value);
    static int volumeSwitchValue (double value);
    static int tuningValue (double hz);

private:
    // A confirmation whose answer reaches this object, if it still exists.
    void confirm (const juce::String& title, const juce::String& text, void (GlobalsControls::*answer) (bool));
    void resetMidiMap (bool yes);

    LinkAccess& link;
    VynDialogWindow& dialog;
    PluginUI& ui;
    MidiMapPage& midiMap;
    // One OK of Export Bank's question: nothing more until the module answers.
    OperationAwaitingAnswer exportBankOut { link.getState().operationEnds, "Export Preset Bank" };

    JUCE_DECLARE_WEAK_REFERENCEABLE (GlobalsControls)
    JUCE_DECLARE_NON_COPYABLE (GlobalsControls)
};
