#pragma once

#include "editor/NotSentDialog.h"
#include "editor/files/VynKestalFileExplorer.h"
#include "editor/link/LinkAccess.h"
#include "editor/pages/EditorPage.h"
#include "widgets/VynDialogWindow.h"

// The file operations on the module's USB drive: importing a preset bank or a preset, and
// installing or uninstalling a wavetable expansion. A list button asks the module for the
// names; on the tick after the list is complete this shows them in the file explorer with
// the pick operation of that list, which asks for confirmation where it matters and sends
// the operation. An expansion then waits behind a dialog until the module reports that it
// is done; the link closes that dialog and connects again a second later.
//
// Names travel as text only: what the module listed is shown, and sent back with the
// extension the list took off.
class UsbFileOperations : public EditorPage
{
public:
    static inline const juce::String waitTitle { "Please hold on" };
    // A preset file picked before the module has named its current preset.
    static inline const juce::String noPresetToImportText { noCurrentPresetText ("imported") };

    UsbFileOperations (VynKestalFileExplorer& explorer, VynDialogWindow& dialog, LinkAccess& link);
    ~UsbFileOperations() override;

    // Opens the explorer on a list the module completed since the last tick.
    void refresh() override;

    // The pick operations, one per list.
    void PickBankFile (const juce::String& name);
    void PickPresetFile (const juce::String& name);
    void PickExpansionFile (const juce::String& name);
    void PickInstalledExpansion (const juce::String& name);

private:
    std::function<void (const juce::String&)> pickOperationFor (ModuleData::FileList list);
    void confirm (const juce::String& title, const juce::String& text, std::function<void (UsbFileOperations&)> onOk);
    bool send (const ModuleRequest::Frame& frame);
    void sendExpansionCommand (const ModuleRequest::Frame& frame, const juce::String& waitText);

    VynKestalFileExplorer& explorer;
    VynDialogWindow& dialog;
    LinkAccess& link;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UsbFileOperations)
    JUCE_DECLARE_NON_COPYABLE (UsbFileOperations)
};
