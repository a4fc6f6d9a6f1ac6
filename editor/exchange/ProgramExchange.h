#pragma once

#include "editor/NotSentDialog.h"
#include "editor/link/LinkAccess.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/EditorPage.h"
#include "exchange/CloudManager.h"
#include "widgets/VynDialogWindow.h"

// The Presets page's program exchange. UPLOAD reads every value back from the module (the
// progress window shows the read), builds the program XML from one consistent copy of the
// current sound's name and every parameter, and on the next tick opens the exchange panel's
// upload form with it and the current preset's name. DOWNLOAD opens the panel's list of
// programs, and a program the user downloads is sent to the module here.
//
// An export never offers a program with values it did not read: when its read ends without
// its last value (another read took the chain over, or the module skipped a reply) it reads
// everything again, a few times at most, and then says it could not. A link that dropped
// meanwhile says so itself. Nor does it offer values of two presets: a DSP or preset change
// during the read (on the module or here) starts the read again in full for the preset
// then current, whose name the form gets.
//
// Threads: everything here runs on the message thread, the end of the link's value reads
// included (the link hands it over), so the export's state needs no atomics.
class ProgramExchange : public EditorPage
{
public:
    // xmlExportState: no export, reading every value for one, program XML ready for the tick.
    enum class ExportState
    {
        none,
        reading,
        ready
    };

    static constexpr const char* uploadButtonID = "btn_cloudupload_program";
    static constexpr const char* downloadButtonID = "btn_clouddownload_program";

    // How often a broken export read is started again before the user is told.
    static constexpr int maxReadRestarts = 2;
    // How often a read is started again for a preset changed meanwhile; a module changing
    // preset all the time gets a message in the end, not a read without end.
    static constexpr int maxPresetRestarts = 4;
    // Ticks an export waits for the module to say what it plays after a change.
    static constexpr int maxPresetWaitTicks = 100;

    static inline const juce::String settingStatus { "Setting Parameters..." };
    static inline const juce::String errorTitle { "Error" };
    static inline const juce::String readFailedText {
        "The preset's parameters could not all be read from the Kestal, so nothing was prepared for upload. "
        "Please try again."
    };
    static inline const juce::String presetChangedText {
        "The Kestal changed its preset while the preset's parameters were read, so nothing was prepared for "
        "upload. Please try again."
    };
    static inline const juce::String noPresetToUploadText { noCurrentPresetText ("prepared for upload") };
    static inline const juce::String notAProgramText { "The downloaded file is not a Kestal program. Nothing was changed." };
    static inline const juce::String tooLargeText {
        "The downloaded program is too large: it has more elements than a Kestal program can hold. Nothing was changed."
    };
    static inline const juce::String notConnectedTitle { "Connection Error" };
    static inline const juce::String notConnectedText {
        "The program was not applied because the Kestal is not connected. Please connect it and download the program again."
    };

    // Adds the rows of the two cloud buttons to the routes.
    ProgramExchange (LinkAccess& link, ProgressSink& progress, VynDialogWindow& dialog, CloudManager& panel,
                     ControlRoutes& routes);

    // UPLOAD: starts reading every value for an export, while the link runs.
    void StartExport();
    // The end of a value read, handed over by the link.
    void valueReadEnded (ValueReadPurpose purpose, bool complete);
    // The tick: hands a finished program to the exchange panel's upload form.
    void refresh() override;

    // The panel's onFileDownloaded: sends a program (file type 1) to the module in one
    // burst, behind the progress window. Anything else changes nothing and says why.
    void ApplyDownloadedProgram (int fileType, const juce::String& content);

    ExportState getExportState() const noexcept { return xmlExportState; }

private:
    void startExportRead();
    // Whether the newest read began with a preset current and no change has come since.
    bool readIsOfCurrentPreset() const;
    void restartForPresetNow();
    void followPresetDuringExport();
    // Ends the export; a non-empty `why` is told in the dialog.
    void endExport (const juce::String& why);

    LinkAccess& link;
    ProgressSink& progress;
    VynDialogWindow& dialog;
    CloudManager& panel;

    ExportState xmlExportState = ExportState::none;
    juce::String programXml;
    juce::String programName;
    // What the module played when the newest export read began.
    PresetSelection readFor;
    // Export reads started and not yet ended; only the newest one's end counts.
    int exportReadsOut = 0;
    int restartsLeft = 0;
    int presetRestartsLeft = 0;
    int presetWaitTicks = 0;

    JUCE_DECLARE_NON_COPYABLE (ProgramExchange)
};
