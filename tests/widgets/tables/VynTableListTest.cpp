/*
 * Drives VynTableList through a fixture of five rows and three columns and checks what owners see.
 * The tests cover how cell components are reused and filled with text, how row and text colours
 * follow the table background, and how clicks, popups and double clicks reach the callbacks in
 * each selection mode. They also cover in-place and mobile-overlay editing, fixed columns, the
 * font chosen from the row height, and handlers that replace themselves while running. Two helpers
 * paint a row or cell into an offscreen image so colours can be read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"
#include "widgets/VynTableList.h"

using namespace testsupport;

namespace
{
// A list of 5 rows with a name column and two editable columns, the second with a tooltip.
struct TableFixture
{
    // Per the tests below, selection mode 0 lets clicks select no row, and 1 selects the clicked
    // row. The mobile flag makes editing go through the overlay instead of in-place editors.
    explicit TableFixture (int selectionMode = 0, bool mobile = false)
    {
        // 300 pixels fit the 20-pixel header plus five 30-pixel rows (170 pixels), so every row
        // has its cell components when the tests look them up.
        list.setBounds (0, 0, 500, 300);
        list.table.setHeaderHeight (20);
        list.setRowHeight (30);
        list.setSelectionMode (selectionMode);
        list.setMobileStyle (mobile);
        // Column IDs follow the order of adding: 1 Name, 2 Value, 3 CC. Name's cells are painted,
        // so its tooltip has no component to sit on.
        list.addColumn ("Name", 200, false, "never shown");
        list.addColumn ("Value", 100, true, "");
        list.addColumn ("CC", 80, false, "the CC number");
        // Called after the columns exist; the tests call it again whenever cells must be refreshed
        // with new text or colours.
        list.setNumRows (5);
    }

    // Null for a painted cell (column 1), for a row without a component, or for a component of
    // another type.
    VynTableList::EditableTextCustomComponent* cell (int columnId, int row)
    {
        return dynamic_cast<VynTableList::EditableTextCustomComponent*> (list.table.getCellComponent (columnId, row));
    }

    VynTableList list;
};

juce::Colour pixelOfRowBackground (VynTableList& list, int row, bool selected)
{
    // The image starts fully transparent, so the centre pixel is whatever the row background
    // painted there, or transparent if nothing was.
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    list.paintRowBackground (g, row, 10, 10, selected);
    return image.getPixelAt (5, 5);
}

// The brightest pixel of a painted cell: its text colour on a black row.
juce::Colour inkOfCell (VynTableList& list, int row, int columnId, bool selected)
{
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    juce::Graphics g (image);
    list.paintCell (g, row, columnId, 200, 30, selected);
    // Stays the default transparent colour when no pixel is fully opaque, which the tests read as
    // nothing painted.
    juce::Colour ink;
    // Keeps the last fully opaque pixel in scan order; anti-aliased edges are partly transparent
    // and don't count.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getAlpha() == 0xFF)
                ink = image.getPixelAt (x, y);
    return ink;
}
} // namespace

TEST (VynTableList, CellsShowTheOwnersTextAndAreReused)
{
    TableFixture f;
    ASSERT_NE (f.cell (2, 0), nullptr);
    // Default cell text is the row, an x, then the column ID: row 0 of column 2 reads 0x2, and row
    // 4 of column 3 reads 4x3.
    EXPECT_EQ (f.cell (2, 0)->getText(), "0x2");
    EXPECT_EQ (f.cell (3, 4)->getText(), "4x3");
    EXPECT_EQ (f.cell (1, 0), nullptr); // painted

    f.list.getCellText = [] (int column, int row) { return "r" + juce::String (row) + "c" + juce::String (column); };
    auto* before = f.cell (2, 1);
    f.list.setNumRows (5);
    // With a text callback set, the refresh reuses the same component and only renews its text.
    EXPECT_EQ (f.cell (2, 1), before);
    EXPECT_EQ (before->getText(), "r1c2");
    // Handing an existing component back rebinds it to the new row and fetches the text again,
    // here r3c2 for row 3.
    EXPECT_EQ (f.list.refreshComponentForCell (3, 2, false, before), before);
    EXPECT_EQ (before->row, 3);
    EXPECT_EQ (before->getText(), "r3c2");

    // The tooltip comes from the column's last addColumn argument; the Value column's empty one
    // leaves none.
    EXPECT_EQ (f.cell (3, 0)->getTooltip(), "the CC number");
    EXPECT_EQ (f.cell (2, 0)->getTooltip(), "");

    // An owner that empties the callbacks gets the default text and no report.
    f.list.getCellText = nullptr;
    f.list.onCellEdited = nullptr;
    f.list.setNumRows (5);
    EXPECT_EQ (f.cell (2, 3)->getText(), "3x2");
    f.cell (2, 3)->showEditor();
    f.cell (2, 3)->getCurrentTextEditor()->setText ("12");
    f.cell (2, 3)->hideEditor (false);
    EXPECT_EQ (inkOfCell (f.list, 0, 1, false), juce::Colour());
}

TEST (VynTableList, RowsAndTextFollowTheBackground)
{
    struct Case
    {
        juce::uint32 background;
        int selectionMode;
        int row;
        bool selected;
        juce::uint32 rowColour, textColour;
    };
    // Only rows 0 and 1 are checked. On black, row 0 gets 0xFF212121 and row 1 the background
    // itself; text is white on black and black on white or 0xFF808080.
    const Case cases[] = {
        { 0xFF000000, 0, 0, false, 0xFF212121, 0xFFFFFFFF },
        { 0xFF000000, 0, 1, false, 0xFF000000, 0xFFFFFFFF },
        { 0xFF000000, 0, 1, true, 0xFF000000, 0xFFFFFFFF },  // no selection: painted like any row
        { 0xFF000000, 1, 1, true, 0xFFD8D8D8, 0xFF000000 },  // highlighted; text in the background's colour
        { 0xFFFFFFFF, 0, 1, false, 0xFFFFFFFF, 0xFF000000 },
        { 0xFF808080, 0, 1, false, 0xFF808080, 0xFF000000 }, // brightness 0.5 or more: black text
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) c.background) + " row " + juce::String (c.row));
        TableFixture f (c.selectionMode);
        f.list.table.setColour (juce::ListBox::backgroundColourId, juce::Colour (c.background));
        if (c.selected)
            f.list.table.selectRow (c.row);

        // For a highlighted row the expectation is computed with contrasting (0.85f), not taken
        // from rowColour; the table's 0xFFD8D8D8 is that value for black.
        const auto expectedRow = c.selected && c.selectionMode != 0 ? juce::Colour (c.background).contrasting (0.85f)
                                                                     : juce::Colour (c.rowColour);
        EXPECT_EQ (pixelOfRowBackground (f.list, c.row, c.selected), expectedRow);
        // The text colour depends on the mode too: a selected row keeps white text on black in
        // mode 0 and turns black in mode 1.
        EXPECT_EQ (f.list.textColourFor (c.selected), juce::Colour (c.textColour));
        // Refreshes the cells so they take the new background. The row is selected again
        // afterwards so the cell is read in its selected state.
        f.list.setNumRows (5);
        if (c.selected)
            f.list.table.selectRow (c.row);
        EXPECT_EQ (f.cell (2, c.row)->findColour (juce::Label::textColourId), juce::Colour (c.textColour));
    }

    TableFixture f;
    EXPECT_EQ (inkOfCell (f.list, 0, 1, false), juce::Colour (0xFFFFFFFF));
    // Rows run from 0 to 4, so row 5 paints no text.
    EXPECT_EQ (inkOfCell (f.list, 5, 1, false), juce::Colour()); // beyond the rows
}

TEST (VynTableList, ClicksSelectionAndCallbacks)
{
    for (const int mode : { 0, 1 })
    {
        SCOPED_TRACE (mode);
        TableFixture f (mode);
        std::vector<int> selections, doubleClicks, popups;
        f.list.onSelectionChanged = [&] (int row) { selections.push_back (row); };
        f.list.onDoubleClick = [&] (int row) { doubleClicks.push_back (row); };
        f.list.onPopupClick = [&] (int row) { popups.push_back (row); };

        click (*f.cell (2, 2));
        EXPECT_EQ (f.list.table.isRowSelected (2), mode != 0);
        press (*f.cell (2, 0), 1000); // held still for a second: a click all the same
        EXPECT_EQ (f.list.table.isRowSelected (0), mode != 0);
        click (*f.cell (2, 3), {}, leftButton, 1, true); // released after a drag
        EXPECT_FALSE (f.list.table.isRowSelected (3));

        // The popup reports the selected row, not the clicked one. That is row 0 in mode 1, where
        // the press above selected it, and -1 in mode 0, where nothing is selected.
        f.list.mouseUp (mouseAt (*f.cell (2, 1), {}, rightButton));
        f.list.table.selectRow (4);
        // Ctrl with the left button counts as a popup click and reports row 4, selected just
        // before.
        f.list.mouseUp (mouseAt (*f.cell (2, 1), {}, ctrlLeftButton));
        f.list.mouseUp (mouseAt (*f.cell (2, 1), { 10.0f, 0.0f }, rightButton, true)); // released after a drag
        f.list.mouseUp (mouseAt (*f.cell (2, 1), {}, rightButton, true, {}, 1, 1000)); // held still
        // A plain left release reports nothing, so three popups remain: the right click, the ctrl
        // click and the held right button.
        f.list.mouseUp (mouseAt (*f.cell (2, 1), {}));
        EXPECT_EQ (popups, std::vector<int> ({ mode != 0 ? 0 : -1, 4, 4 }));

        // Only the double click on column 1 is reported; the one on column 2 is not.
        f.list.cellDoubleClicked (3, 1, mouseAt (f.list, {}));
        f.list.cellDoubleClicked (3, 2, mouseAt (f.list, {}));
        EXPECT_EQ (doubleClicks, std::vector<int> ({ 3 }));
        // The programmatic selectRow (4) also reaches onSelectionChanged, in both modes.
        EXPECT_EQ (selections.back(), 4);
    }
}

TEST (VynTableList, InPlaceEditingReportsChangedText)
{
    TableFixture f;
    std::vector<std::tuple<int, int, juce::String>> edits;
    f.list.onCellEdited = [&] (int column, int row, juce::String text) { edits.emplace_back (column, row, text); };

    auto* cell = f.cell (3, 2);
    EXPECT_TRUE (cell->isEditableOnDoubleClick());
    EXPECT_FALSE (cell->isEditableOnSingleClick());

    cell->showEditor();
    auto* editor = cell->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // Editor colours follow the black background: white text on black, black highlighted text, and
    // a highlight of the background contrasting by 0.8.
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colour (0xFFFFFFFF));
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (editor->findColour (juce::TextEditor::highlightedTextColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId), juce::Colour (0xFF000000).contrasting (0.8f));
    cell->hideEditor (false); // unchanged
    // Closing with unchanged text reports nothing.
    EXPECT_TRUE (edits.empty());

    cell->showEditor();
    cell->getCurrentTextEditor()->setText ("64");
    cell->hideEditor (false);
    // Changed text is reported once as column, row and text, and the cell keeps it.
    ASSERT_EQ (edits.size(), 1u);
    EXPECT_EQ (edits[0], std::make_tuple (3, 2, juce::String ("64")));
    EXPECT_EQ (cell->getText(), "64");
}

TEST (VynTableList, ReadOnlyCellsLetClicksThrough)
{
    TableFixture f (1);
    f.list.table.selectRow (1);
    f.list.setReadOnly (true);
    // Turning read-only on clears the selected row.
    EXPECT_FALSE (f.list.table.isRowSelected (1));

    bool self = true, children = true;
    // Read-only cells take no clicks themselves and pass none to children.
    f.cell (2, 0)->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (VynTableList, ColumnsHaveFixedWidthsAndReportSorting)
{
    TableFixture f;
    auto& header = f.list.table.getHeader();
    EXPECT_EQ (f.list.numColumns, 3);
    EXPECT_EQ (header.getColumnName (2), "Value");
    EXPECT_EQ (header.getColumnWidth (3), 80);
    EXPECT_FALSE (header.isPopupMenuActive());

    std::vector<std::pair<int, bool>> sorts;
    f.list.onSortChanged = [&] (int column, bool forwards) { sorts.emplace_back (column, forwards); };
    header.setSortColumnId (2, false);
    // The sort change reaches onSortChanged only once posted messages are handled, as column 2
    // descending.
    pumpPostedMessages();
    EXPECT_EQ (sorts, (std::vector<std::pair<int, bool>> { { 2, false } }));

    // Fixed width: the header's resize stays put.
    header.setColumnWidth (2, 300);
    EXPECT_EQ (header.getColumnWidth (2), 100);
}

TEST (VynTableList, RowHeightSetsTheFonts)
{
    struct Case
    {
        int rowHeight, expectedRow;
        float expectedFont;
    };
    // The cases pin the rule. Rows of 30 and 8 get fonts six pixels smaller (24 and 2), rows of 7
    // and 0 get an 8-pixel font, and a row height of 0 becomes 1.
    for (const auto& c : { Case { 30, 30, 24.0f }, Case { 8, 8, 2.0f }, Case { 7, 7, 8.0f }, Case { 0, 1, 8.0f } })
    {
        VynTableList list;
        list.setRowHeight (c.rowHeight);
        EXPECT_EQ (list.table.getRowHeight(), c.expectedRow);
        EXPECT_EQ (list.font.getHeight(), c.expectedFont);
    }
}

TEST (VynTableList, OwnersMayWriteTheRowCountAndRefreshTheTable)
{
    VynTableList list;
    list.setBounds (0, 0, 300, 200);
    list.setRowHeight (20);
    list.addColumn ("Name", 100, false, {});
    list.addColumn ("File", 100, false, {});

    // Writing numRows directly skips setNumRows, so the test gives the table its model and calls
    // updateContent itself. Three rows give cells for rows 0 to 2 only.
    list.numRows = 3;
    list.table.setModel (&list);
    list.table.updateContent();
    list.table.deselectAllRows();
    EXPECT_EQ (list.table.getNumRows(), 3);
    ASSERT_NE (list.table.getCellComponent (2, 2), nullptr);
    EXPECT_EQ (dynamic_cast<juce::Label*> (list.table.getCellComponent (2, 2))->getText(), "2x2");
    EXPECT_EQ (list.table.getCellComponent (2, 3), nullptr);
}

TEST (VynTableList, MobileCellsEditThroughTheOverlay)
{
    TableFixture f (1, true);
    // Column 1 yields the name used in the overlay's title; other columns give ten times the row,
    // so row 2 of column 3 reads 20.
    f.list.getCellText = [] (int column, int row) { return column == 1 ? "Cutoff " + juce::String (row) : juce::String (row * 10); };
    f.list.setNumRows (5);
    std::vector<std::tuple<int, int, juce::String>> edits;
    f.list.onCellEdited = [&] (int column, int row, juce::String text) { edits.emplace_back (column, row, text); };

    auto& overlay = *f.list.mobileEditor;
    // The overlay covers the table exactly, and its background is the black table background at
    // alpha 0xF2.
    EXPECT_EQ (overlay.getBounds(), f.list.table.getBounds());
    EXPECT_EQ (overlay.findColour (juce::Label::backgroundColourId), juce::Colour (0xF2000000));
    auto* cell = f.cell (3, 2);
    EXPECT_FALSE (cell->isEditableOnDoubleClick());

    click (*cell, {}, leftButton, 1, true); // released after a drag
    // The dragged and triple clicks leave the overlay shut, though the triple click still selects
    // row 2.
    click (*cell, {}, leftButton, 3);       // a triple click
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (f.list.table.isRowSelected (2));

    click (*cell, {}, leftButton, 2);
    EXPECT_TRUE (overlay.isVisible());
    // The title joins column 1's text for the row, a dash, the edited column's name and a colon.
    EXPECT_EQ (overlay.titleLabel.getText(), "Cutoff 2 - CC: ");
    EXPECT_EQ (overlay.editor.getText(), "20");
    EXPECT_EQ (overlay.editor.getWidth(), 100);
    EXPECT_EQ (overlay.editor.getHeight(), 30);

    overlay.ConfirmChange(); // unchanged text is reported too
    EXPECT_EQ (edits, (std::vector<std::tuple<int, int, juce::String>> { { 3, 2, "20" } }));
    EXPECT_EQ (cell->getText(), "20"); // the owner refreshes, not the list

    // Without the owner's callbacks the title falls back to the default text.
    f.list.getCellText = nullptr;
    f.list.onCellEdited = nullptr;
    // Column 7 doesn't exist, so the title falls back to 4x1 for row 4 with an empty column name.
    f.list.ShowEditField (7, 4, "x");
    EXPECT_EQ (overlay.titleLabel.getText(), "4x1 - : ");
    EXPECT_EQ (overlay.editor.getWidth(), 20);
    overlay.ConfirmChange();
    // Waits until the desktop animator is idle before the colour checks.
    EXPECT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));

    f.list.table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xFF7070E0));
    f.list.setColour (juce::Label::textColourId, juce::Colours::red); // any colour change of the list
    // The background follows the table's, darker and at alpha 0xF2: each channel of 0x7070E0 is
    // scaled by 4/7, giving 0x404080.
    EXPECT_EQ (overlay.findColour (juce::Label::backgroundColourId), juce::Colour (0xF2404080));

    f.list.setMobileStyle (false);
    // Leaving mobile style deletes the overlay.
    EXPECT_EQ (f.list.mobileEditor, nullptr);
}

TEST (VynTableList, CellEditorsTakeOnlyWhatTheOwnerAllowsTypedOverTheCellsText)
{
    // Sends each character to the editor as a key press and returns the text it then holds.
    const auto type = [] (juce::TextEditor& editor, const juce::String& keys)
    {
        for (auto key : keys)
            editor.keyPressed (juce::KeyPress ((int) key, {}, key));
        return editor.getText();
    };

    TableFixture inPlace;
    inPlace.list.setCellInputRestriction (3, "0123456789");
    auto* cell = inPlace.cell (3, 2);
    cell->showEditor();
    ASSERT_NE (cell->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (type (*cell->getCurrentTextEditor(), "x"), "2x3"); // a refused key leaves the text
    // Digits replace the selected cell text and letters are dropped, leaving 456.
    EXPECT_EQ (type (*cell->getCurrentTextEditor(), "4a56x7"), "456");
    cell->hideEditor (true);

    // Set while the overlay exists, and kept for the overlay made when mobile style comes again.
    TableFixture mobile (0, true);
    mobile.list.setCellInputRestriction (3, "0123456789");
    // The second round uses the overlay rebuilt by switching mobile style off and on, so the
    // restriction must survive that.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        mobile.list.ShowEditField (3, 2, "OFF");
        EXPECT_EQ (type (mobile.list.mobileEditor->editor, "x"), "OFF");
        EXPECT_EQ (type (mobile.list.mobileEditor->editor, "4a56x7"), "456");
        mobile.list.setMobileStyle (false);
        mobile.list.setMobileStyle (true);
    }
}

TEST (VynTableList, HandlersMayReplaceTheirOwnCallbacks)
{
    TableFixture f (1);
    auto& list = f.list;
    juce::StringArray log;

    // Each model event reaches its callback through a copy.
    const std::pair<const char*, std::function<void()>> events[] = {
        { "selection", [&] { list.selectedRowsChanged (1); } },
        { "sort", [&] { list.sortOrderChanged (2, true); } },
        { "double click", [&] { list.cellDoubleClicked (1, 1, mouseAt (list, {})); } },
        { "delete key", [&] { list.deleteKeyPressed (1); } },
        { "popup click", [&] { list.mouseUp (mouseAt (list, {}, rightButton)); } },
        { "edit", [&] { list.reportCellEdited (2, 1, "x"); } },
        { "cell text", [&] { list.cellText (2, 1); } },
        { "custom cell", [&] { delete list.refreshComponentForCell (1, 3, false, nullptr); } },
    };
    installSelfReplacingHandler (list.onSelectionChanged, log, "selection");
    installSelfReplacingHandler (list.onSortChanged, log, "sort");
    installSelfReplacingHandler (list.onDoubleClick, log, "double click");
    installSelfReplacingHandler (list.onDeleteKey, log, "delete key");
    installSelfReplacingHandler (list.onPopupClick, log, "popup click");
    installSelfReplacingHandler (list.onCellEdited, log, "edit");
    installSelfReplacingHandler (list.getCellText, log, "cell text");
    // A custom component for column 3 with no factory yet; the handler installed next becomes its
    // factory.
    list.customColumns.add ({ 3, {} });
    installSelfReplacingHandler (list.customColumns.getReference (0).createComponent, log, "custom cell");

    // Each event must add exactly one log entry, in the listed order: "replaced" with its name.
    juce::StringArray expected;
    for (const auto& [name, event] : events)
    {
        event();
        expected.add ("replaced " + juce::String (name));
    }
    EXPECT_EQ (log, expected);

    // The update of an existing custom cell.
    juce::Label existing;
    installSelfReplacingHandler (list.onCustomComponentUpdate, log, "custom update");
    // Refreshing with an existing component goes to onCustomComponentUpdate and returns that same
    // component.
    EXPECT_EQ (list.refreshComponentForCell (1, 3, false, &existing), &existing);
    EXPECT_EQ (log[log.size() - 1], "replaced custom update");
}
