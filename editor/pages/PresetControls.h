#pragma once

#include "editor/NotSentDialog.h"
#include "editor/link/LinkAccess.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/OperationAwaitingAnswer.h"
#include "widgets/VynDialogWindow.h"

// The Presets tab's INITIALIZE, IMPORT and EXPORT buttons. Each acts only once preset
// names were downloaded; none names a preset before the module has reported its current
// one, and INITIALIZE and EXPORT then say why they did nothing. An initialisation or an
// export that went out is not sent again until the module has answered it: pressed again
// meanwhile, INITIALIZE and EXPORT say so.
class PresetControls
{
public:
    static inline const juce::String exportTitle { "Export Current Preset?" };
    static inline const juce::String usbDriveText {
        "Please connect a FAT32 USB Drive to the Kestal, wait 5~10 seconds then click OK to proceed." };
    // INITIALIZE or EXPORT while no preset is current (a DSP switch or preset click unanswered).
    static inline const juce::String noPresetToInitializeText { noCurrentPresetText ("initialized") };
    static inline const juce::String noPresetToExportText { noCurrentPresetText ("exported") };

    PresetControls (ControlRoutes& routes, LinkAccess& link, VynDialogWindow& dialog);

    void HandleInitClick();
    void HandleImportClick();
    void HandleExportClick();

    // The export confirmation's answer: exports the preset current at the moment of the OK.
    void ConfirmExportPreset (bool yes);

private:
    bool hasPresetNames() const;

    LinkAccess& link;
    VynDialogWindow& dialog;
    // One INITIALIZE, one OK of EXPORT's question: nothing more until the module answers.
    OperationAwaitingAnswer initOut { link.getState().initEnds, "INITIALIZE" };
    OperationAwaitingAnswer exportOut { link.getState().operationEnds, "EXPORT" };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetControls)
    JUCE_DECLARE_NON_COPYABLE (PresetControls)
};
