#pragma once

#include "editor/NotSentDialog.h"
#include "editor/files/VynKestalFileExplorer.h"
#include "editor/link/AwaitedAnswers.h"
#include "editor/link/LinkAccess.h"
#include "editor/link/PlayedPreset.h"
#include "editor/pages/EditorPage.h"
#include "widgets/VynDialogWindow.h"

// The file operations on the module's USB drive: importing a preset bank or a preset, and
// installing or uninstalling a wavetable expansion. A list button asks the module for the
// names; on the tick after the list is complete this shows them in the file explorer with
// the pick operation of that list, which asks for confirmation where it matters and sends
// the operation. An expansion then waits behind a dialog until the module reports that it
// is done; the link closes that dialog and connects again a second later.
//
// One confirmation, one operation: from an operation sent until the module answers it, the
// link drops or the answer is given up, a further confirmation sends nothing and says so.
//
// A preset is imported into the one the module played when the list covered the grid: if
// what it plays changes while the list is open, a pick imports nothing and says what it
// plays now; the list stays, and the next pick imports into that preset.
//
// Names travel as text only: what the module listed is shown, and sent back with the
// extension the list took off.
class UsbFileOperations : public EditorPage
{
public:
    static inline const juce::String waitTitle { "Please hold on" };
    // A preset file picked before the module has named its current preset.
    static inline const juce::String noPresetToImportText { noCurrentPresetText ("imported") };
    // A preset file picked after what the module plays changed while the list was open.
    static juce::String presetChangedText (const PlayedPreset& playedNow);
    // A pick or a confirmation while an operation is out.
    static inline const juce::String operationAwaitedText {
        "The Kestal has not answered the last operation on its USB drive yet, so nothing more was sent. "
        "Please wait for its answer." };

    UsbFileOperations (VynKestalFileExplorer& explorer, VynDialogWindow& dialog, LinkAccess& link);
    ~UsbFileOperations() override;

    // Takes the module's answers; opens the explorer on a list the module completed since
    // the last tick.
    void refresh() override;
    // No answer comes on a link that was dropped.
    void linkWasReset() override;

    // The pick operations, one per list; each says whether it took the name.
    bool PickBankFile (const juce::String& name);
    bool PickPresetFile (const juce::String& name);
    bool PickExpansionFile (const juce::String& name);
    bool PickInstalledExpansion (const juce::String& name);

private:
    std::function<bool (const juce::String&)> pickOperationFor (ModuleData::FileList list);
    bool confirm (const juce::String& title, const juce::String& text, std::function<void (UsbFileOperations&)> onOk);
    // Sends through `sendIt` (true: sent); says so when the link dropped meanwhile.
    bool send (const std::function<bool()>& sendIt);
    // Whether an operation is still out; if so, tells the user that nothing more is sent.
    bool tellIfOperationOut();
    // Sends an operation unless one is still out; false when nothing went out.
    bool sendOperation (const ModuleRequest::Frame& frame);
    bool sendOperation (const std::function<bool()>& sendIt);
    void sendExpansionCommand (const ModuleRequest::Frame& frame, const juce::String& waitText);

    VynKestalFileExplorer& explorer;
    VynDialogWindow& dialog;
    LinkAccess& link;
    // What the module played when the list last covered the grid, or when a pick was last
    // refused for a change.
    SeenPreset seenByUser;
    struct SentOperation {};
    // At most one: the operation out.
    AwaitedAnswers<SentOperation> awaitedOperation { LinkAccess::replyTimeoutTicks };

    JUCE_DECLARE_WEAK_REFERENCEABLE (UsbFileOperations)
    JUCE_DECLARE_NON_COPYABLE (UsbFileOperations)
};
