/*
 * Mirrors the downloaded parameter list into the MIDI-map table's rows and keeps their CCs in step
 * with the link and the module. FillMidiMapTable, run when a download completes, installs the
 * table's cell callbacks and builds one Row per parameter. GetMidiMapCellText draws only from
 * those rows. HandleMidiMapCellEdited writes an edited CC to its row, to the link's data and,
 * while connected, to the module, using the row's position as its MIDI-map slot. The factory reset
 * walks every default record, and a link reset empties the rows.
 */
#include "editor/pages/MidiMapPage.h"
#include "editor/pages/TypedDataByte.h"
#include "editor/vocabulary/DefaultMidiMap.h"
#include "widgets/LeadingInteger.h"

#include <cstring>
#include <map>

namespace
{
    constexpr int highestCc = 127;

    juce::String idOf (const MidiMapRecord& record)
    {
        // The field is zero-filled, but a full one has no terminator.
        const auto* end = static_cast<const char*> (std::memchr (record.id, 0, sizeof (record.id)));
        // For example, an ID of four characters followed by zeros gives a string of length 4, and
        // an ID that fills the field gives all sizeof (record.id) characters.
        return juce::String (record.id, end != nullptr ? (size_t) (end - record.id) : sizeof (record.id));
    }
}

MidiMapPage::MidiMapPage (VynTableList* t, LinkAccess& l, const ModuleVocabulary& v, ProgressSink& p)
    : table (t), link (l), vocabulary (v), progress (p)
{
    if (table != nullptr)
        table->setCellInputRestriction (TypedDataByte::maxDigits, TypedDataByte::digits);
}

MidiMapPage::~MidiMapPage()
{
    if (table != nullptr)
    {
        // The table is not owned here and both callbacks capture this, so they are cleared before
        // the page goes.
        table->getCellText = nullptr;
        table->onCellEdited = nullptr;
    }
}

void MidiMapPage::FillMidiMapTable()
{
    if (table == nullptr)
        return;

    table->getCellText = [this] (int column, int row) { return GetMidiMapCellText (column, row); };
    table->onCellEdited = [this] (int column, int row, const juce::String& text) { HandleMidiMapCellEdited (column, row, text); };

    rows.clear();
    const auto parameters = link.getData().getParameters();
    rows.reserve ((size_t) parameters.size());
    for (const auto& p : parameters)
    {
        // The group text holds the module key, "_" and the group code.
        const auto title = vocabulary.moduleNames[p.group.substring (0, 3)] + ", "
                         + vocabulary.groupNames[p.group.substring (4, 7)] + ": " + p.name;
        // Rows follow the parameter list's order, so a row's index is the slot the edit handler
        // and the module use.
        rows.push_back ({ p.id, title, p.cc });
    }
    refreshTable();
}

void MidiMapPage::refreshTable()
{
    if (table != nullptr)
        table->setNumRows ((int) rows.size());
}

juce::String MidiMapPage::GetMidiMapCellText (int column, int row) const
{
    // The table may ask for a row its count no longer has.
    if (row < 0 || row >= (int) rows.size())
        return {};

    const auto& r = rows[(size_t) row];
    if (column == parameterColumn)
        return r.title;
    if (column == ccColumn)
        return r.cc == 0 ? juce::String ("OFF") : juce::String (r.cc);
    return {};
}

void MidiMapPage::HandleMidiMapCellEdited (int column, int row, const juce::String& text)
{
    // An edit confirmed after the table was emptied or refilled with fewer rows is dropped.
    if (column != ccColumn || row < 0 || row >= (int) rows.size())
        return;

    if (TypedDataByte::isEmptied (text))
    {
        // The CC stays; a cell emptied in place shows it again.
        if (table != nullptr)
            table->table.updateContent();
        return;
    }

    const int cc = leadingIntegerWithin (text, 0, highestCc);
    rows[(size_t) row].cc = cc;
    // The row index doubles as the parameter's position and its MIDI-map slot.
    link.setParameterCc (row, cc);
    if (table != nullptr)
        table->table.updateContent();

    // Offline, the edit is kept in the rows and the link's data but not sent.
    if (link.getState().isConnected)
        link.sendRequest (ModuleRequest::SetMidiMapCc (cc, row));
}

void MidiMapPage::ResetMidiMapToFactory (bool confirmed)
{
    if (! confirmed)
        return;

    const auto job = progress.beginJob (resetStatus);

    // This is a multimap because several rows may share an ID, and each of them takes the record's
    // CC.
    std::multimap<juce::String, size_t> rowsById;
    for (size_t i = 0; i < rows.size(); ++i)
        rowsById.emplace (rows[i].id, i);

    for (int slot = 0; slot < numMidiMapSlots; ++slot)
    {
        const auto& record = DefaultMidiMap[(size_t) slot];
        if (link.getState().isConnected)
            link.sendRequest (ModuleRequest::SetMidiMapCc (record.cc, slot));
        // Progress is reported before each slot, so the last step shows (n-1)/n and endJob closes
        // the job.
        progress.setJobProgress (job, slot / (double) numMidiMapSlots);

        const auto id = idOf (record);
        // The link's data changes whether or not the link is connected.
        link.setParameterCcById (id, record.cc);
        const auto [first, last] = rowsById.equal_range (id);
        for (auto it = first; it != last; ++it)
            rows[it->second].cc = juce::jlimit (0, highestCc, (int) record.cc);
    }

    progress.endJob (job);
    refreshTable();
}

void MidiMapPage::linkWasReset()
{
    rows.clear();
    refreshTable();
}

void MidiMapPage::downloadCompleted()
{
    FillMidiMapTable();
}
