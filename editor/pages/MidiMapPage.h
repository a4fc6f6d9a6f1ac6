#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/EditorPage.h"
#include "editor/vocabulary/ModuleVocabulary.h"
#include "widgets/VynTableList.h"

// The MIDI map on the "Globals" tab: a row per parameter (its MIDI-map slot) with the
// parameter's full name and the CC that moves it, "OFF" for none. A CC is typed in digits
// (three at most), kept to 0..127, stored, shown and sent to the module (a cell emptied and
// confirmed changes nothing); the factory reset sends the whole factory map.
class MidiMapPage : public EditorPage
{
public:
    static constexpr int parameterColumn = 1;
    static constexpr int ccColumn = 2;
    static inline const juce::String resetStatus { "Setting Midi Map..." };

    // `table` is the layout's "table_MidiMap"; null when the layout lacks it.
    MidiMapPage (VynTableList* table, LinkAccess& link, const ModuleVocabulary& vocabulary, ProgressSink& progress);
    ~MidiMapPage() override;

    // Shows one row per downloaded parameter.
    void FillMidiMapTable();

    juce::String GetMidiMapCellText (int column, int row) const;
    void HandleMidiMapCellEdited (int column, int row, const juce::String& text);

    // The answer to the reset's confirmation: sends every slot of the factory map (while
    // connected) and gives every parameter with a record's ID that record's CC, whatever
    // the link's state.
    void ResetMidiMapToFactory (bool confirmed);

    void linkWasReset() override;
    void downloadCompleted() override;

private:
    // What a row shows: kept from the last fill, so drawing a cell copies no list.
    struct Row
    {
        juce::String id;
        juce::String title;
        int cc = 0;
    };

    void refreshTable();

    VynTableList* table;
    LinkAccess& link;
    const ModuleVocabulary& vocabulary;
    ProgressSink& progress;
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE (MidiMapPage)
};
