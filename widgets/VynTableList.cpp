/*
 * Wraps a TableListBox and acts as its model: the table asks this component for the row count, row
 * backgrounds and cells, and each model event (selection, sort, double click on column 1, delete
 * key, popup click, cell edit) goes to the matching function object of the owner. Column 1 gets no
 * component and shows only what paintCell draws; columns listed in customColumns get components
 * from their factories; every other column gets an EditableTextCustomComponent that the table
 * rebinds as rows scroll. In mobile style a double click on a cell opens the MobileStyleTextEditor
 * overlay instead of the label's own editor. The table has no model until the first setNumRows
 * call.
 */
#include "widgets/VynTableList.h"

#include "widgets/CallbackCopy.h"
#include "widgets/ContrastingColour.h"
#include "widgets/PopupClick.h"
#include "widgets/PressMovement.h"
#include "widgets/RestrictedTextEditor.h"

namespace
{
constexpr juce::uint32 scrollThumbColour = 0xFFA0A0A0;
constexpr juce::uint32 tableBackgroundColour = 0xFF000000;
constexpr juce::uint32 tableOutlineColour = 0xFF202020;
constexpr int outlineThickness = 2;
constexpr int scrollBarThickness = 10;

constexpr int cellFontShrink = 6;
constexpr int minRowHeightForShrunkFont = 8;
constexpr float smallestCellFont = 8.0f;
constexpr int cellTextInset = 2;

constexpr float selectedRowContrast = 0.85f;
constexpr float evenRowBrightening = 0.15f;
constexpr float editorHighlightContrast = 0.8f;

// The overlay is the table's background darkened to 4/7 (the framework's darker by 0.75:
// each channel times 1 / 1.75), slightly transparent.
constexpr float overlayDarkening = 0.75f;
constexpr juce::uint8 overlayAlpha = 0xF2;
constexpr int overlayExtraWidth = 20;

} // namespace

//==============================================================================
VynTableList::EditableTextCustomComponent::EditableTextCustomComponent (VynTableList& ownerList)
    : owner (ownerList)
{
    // In mobile style the overlay edits the cell instead of the label itself.
    setEditable (false, ! owner.mobileStyle, false);
    // Sized from the table's row height when the cell is made, 30 giving 24; setRowHeight later
    // changes only the font of the painted column, not of cells already made.
    setFont (juce::Font ((float) (owner.table.getRowHeight() - cellFontShrink)));
}

VynTableList::EditableTextCustomComponent::~EditableTextCustomComponent() = default;

void VynTableList::EditableTextCustomComponent::setRowAndColumn (int newRow, int newColumnId)
{
    row = newRow;
    columnId = newColumnId;
    // Re-read on every rebinding, because the same component shows other rows as the table
    // scrolls.
    setText (owner.cellText (columnId, row), juce::dontSendNotification);

    // columnToolTips holds one entry per addColumn call, so at most one entry matches, and an
    // empty tip leaves the tooltip unchanged.
    for (const auto& entry : owner.columnToolTips)
    {
        if (entry.columnId == columnId && entry.toolTip.isNotEmpty())
        {
            toolTip = entry.toolTip;
            setTooltip (toolTip);
            break;
        }
    }
}

void VynTableList::EditableTextCustomComponent::mouseDown (const juce::MouseEvent& e)
{
    // Capped at maxClicksCounted (4), so the count never grows past what clicksSinceEditFieldShown
    // can compare with.
    owner.cellPressesSinceEditFieldShown = juce::jmin (owner.cellPressesSinceEditFieldShown + 1, maxClicksCounted);
    juce::Label::mouseDown (e);
}

void VynTableList::EditableTextCustomComponent::mouseUp (const juce::MouseEvent& e)
{
    // The viewport scrolls on any drag, so a press that pressWasDragged reports neither selects
    // nor opens the overlay.
    if (pressWasDragged (e))
        return;

    // Example: the overlay opened and set the count to 0; two quick presses make it 2, and even if
    // the framework reports 4 clicks, the smaller value 2 opens the edit.
    if (owner.mobileStyle && owner.clicksSinceEditFieldShown (e) == 2)
        owner.ShowEditField (columnId, row, getText());
    else if (owner.allowSelection)
        owner.table.selectRowsBasedOnModifierKeys (row, e.mods, false);
}

void VynTableList::EditableTextCustomComponent::textWasEdited()
{
    // Reports with the row and column the cell is bound to now.
    owner.reportCellEdited (columnId, row, getText());
}

juce::TextEditor* VynTableList::EditableTextCustomComponent::createEditorComponent()
{
    // The framework label's editor, made as the framework makes it, but one on which a key
    // the cell refuses leaves the selected text in place.
    auto* editor = new RestrictedTextEditor (getName());
    editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*editor);

    // Only colours that the label or its look-and-feel specifies are copied, so the editor keeps
    // its own defaults for the others.
    const auto copyIfSpecified = [this, editor] (int colourId, int editorColourId)
    {
        if (isColourSpecified (colourId) || getLookAndFeel().isColourSpecified (colourId))
            editor->setColour (editorColourId, findColour (colourId));
    };
    copyIfSpecified (textWhenEditingColourId, juce::TextEditor::textColourId);
    copyIfSpecified (backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId);
    copyIfSpecified (outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId);
    return editor;
}

void VynTableList::EditableTextCustomComponent::editorShown (juce::TextEditor* editor)
{
    // Runs once the editor exists, so these colours replace the ones copied in
    // createEditorComponent: text contrasting with the table's background, and selected text in
    // the background colour over a contrasting highlight.
    const auto background = owner.tableBackground();
    editor->setColour (juce::TextEditor::textColourId, contrastingColour (background));
    editor->applyColourToAllText (contrastingColour (background));
    editor->setColour (juce::TextEditor::highlightedTextColourId, background);
    editor->setColour (juce::TextEditor::highlightColourId, background.contrasting (editorHighlightContrast));
    editor->setColour (juce::TextEditor::backgroundColourId, background);
    // Read from the owner at every edit, so setCellInputRestriction applies from the next editor
    // shown.
    editor->setInputRestrictions (owner.cellInputMaxLength, owner.cellInputAllowedChars);
}

//==============================================================================
VynTableList::VynTableList()
{
    addAndMakeVisible (table);
    // Also receives the mouse events of every child, so mouseUp below sees popup clicks made on
    // the rows and cells.
    addMouseListener (this, true);

    tableLookAndFeel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (scrollThumbColour));
    // tableLookAndFeel is declared after table and is destroyed first, so the destructor detaches
    // it before that.
    table.setLookAndFeel (&tableLookAndFeel);

    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (tableBackgroundColour));
    table.setColour (juce::ListBox::outlineColourId, juce::Colour (tableOutlineColour));
    table.setOutlineThickness (outlineThickness);
    table.getHeader().setPopupMenuActive (false);

    auto* viewport = table.getViewport();
    // A vertical bar when needed, never a horizontal one, and vertical scrolling stays possible
    // while the bar is hidden.
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollBarThickness (scrollBarThickness);
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    // Defaults so that cells show text and edits go somewhere before the owner sets its own
    // functions.
    getCellText = defaultCellText;
    onCellEdited = [] (int, int, juce::String) {};
}

VynTableList::~VynTableList()
{
    removeMouseListener (this);
    table.setLookAndFeel (nullptr);
}

juce::String VynTableList::defaultCellText (int columnId, int rowNumber)
{
    // Example: row 3, column 2 gives "3x2".
    return juce::String (rowNumber) + "x" + juce::String (columnId);
}

juce::String VynTableList::cellText (int columnId, int rowNumber) const
{
    return getCellText ? callCopyOf (getCellText, columnId, rowNumber) : defaultCellText (columnId, rowNumber);
}

void VynTableList::reportCellEdited (int columnId, int rowNumber, const juce::String& newText)
{
    callCopyOf (onCellEdited, columnId, rowNumber, newText);
}

int VynTableList::clicksSinceEditFieldShown (const juce::MouseEvent& e) const
{
    // The framework counts a click into a multiple click up to 800 ms back, so the double
    // click that opens the next edit soon after the last one was typed and confirmed would
    // count 3 or 4 and open nothing. The clicks that opened the last edit are not this one's.
    return juce::jmin (e.getNumberOfClicks(), cellPressesSinceEditFieldShown);
}

juce::Colour VynTableList::tableBackground() const
{
    return table.findColour (juce::ListBox::backgroundColourId);
}

juce::Colour VynTableList::textColourFor (bool rowIsSelected) const
{
    const auto background = tableBackground();
    // With selection off, a selected row is painted as unselected, so its text keeps the normal
    // contrasting colour.
    return rowIsSelected && allowSelection ? background : contrastingColour (background);
}

void VynTableList::setMobileStyle (bool on)
{
    mobileStyle = on;
    if (! on)
    {
        mobileEditor.reset();
        return;
    }

    // Turning the style on again replaces any earlier overlay; the new one starts with the current
    // input restriction.
    mobileEditor = std::make_unique<MobileStyleTextEditor> (cellInputMaxLength, cellInputAllowedChars);
    addChildComponent (*mobileEditor);
    // The overlay is made after the last layout, so it needs its fill and bounds at once.
    updateOverlayColour();
    resized();
}

void VynTableList::setCellInputRestriction (int maxLength, const juce::String& allowedChars)
{
    cellInputMaxLength = maxLength;
    cellInputAllowedChars = allowedChars;
    // An overlay that already exists follows the new restriction as well.
    if (mobileEditor != nullptr)
        mobileEditor->setInputRestriction (maxLength, allowedChars);
}

void VynTableList::setRowHeight (int rowHeight)
{
    // The height is kept at 1 or more; the painted font is the height minus 6 (20 gives 14), or 8
    // for heights below 8.
    table.setRowHeight (juce::jmax (rowHeight, 1));
    font = juce::Font (rowHeight >= minRowHeightForShrunkFont ? (float) (rowHeight - cellFontShrink) : smallestCellFont);
}

void VynTableList::setSelectionMode (int mode)
{
    // Any nonzero mode other than 2 behaves as single selection.
    allowSelection = mode != 0;
    table.setRowSelectedOnMouseDown (mode != 0);
    table.setMultipleSelectionEnabled (mode == 2);
}

void VynTableList::setReadOnly (bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;
    // Refreshing rebuilds the cells, so refreshComponentForCell applies the new click interception
    // to each.
    table.updateContent();
    table.deselectAllRows();
}

void VynTableList::addColumn (const juce::String& title, int width, bool sortable, const juce::String& toolTip)
{
    // Column IDs start at 1 and follow the order of the calls, so the first column added is the
    // painted column 1; the width is also its minimum and maximum, which fixes it.
    ++numColumns;
    int flags = juce::TableHeaderComponent::visible;
    if (sortable)
        flags |= juce::TableHeaderComponent::sortable;
    table.getHeader().addColumn (title, numColumns, width, width, width, flags);
    columnToolTips.add ({ numColumns, toolTip });
}

void VynTableList::setNumRows (int rows)
{
    // The rows are the owner's new content: a cell edit opened on the old one closes, and
    // nothing confirmed afterwards reaches the row that now stands at its place.
    if (mobileEditor != nullptr)
    {
        mobileEditor->onConfirm = nullptr;
        mobileEditor->ShowHide (false, {}, {}, 0, 0);
    }

    numRows = rows;
    // Only the first call sets the model; later calls just refresh.
    if (table.getModel() != this)
        table.setModel (this);
    table.updateContent();
    table.deselectAllRows();
}

void VynTableList::ShowEditField (int columnId, int rowNumber, const juce::String& text)
{
    if (mobileEditor == nullptr)
        return;

    // The press count restarts here, so the next double click is counted from this opening.
    cellPressesSinceEditFieldShown = 0;
    auto& header = table.getHeader();
    // The caption joins the row's column 1 text and the column's name, such as "Name - Level: ",
    // and the overlay is 20 wider than the column.
    const auto title = cellText (1, rowNumber) + " - " + header.getColumnName (columnId) + ": ";
    mobileEditor->ShowHide (true, title, text, header.getColumnWidth (columnId) + overlayExtraWidth, table.getRowHeight());
    // The column and row are captured by value, so a later rebinding of the cell component to
    // another row does not change where this edit goes.
    mobileEditor->onConfirm = [this, columnId, rowNumber] (const juce::String& confirmed)
    {
        reportCellEdited (columnId, rowNumber, confirmed);
    };
}

void VynTableList::resized()
{
    table.setBounds (getLocalBounds());
    // The overlay covers the whole table.
    if (mobileEditor != nullptr)
        mobileEditor->setBounds (table.getBounds());
}

void VynTableList::colourChanged()
{
    updateOverlayColour();
}

void VynTableList::setTableBackground (juce::Colour colour)
{
    table.setColour (juce::ListBox::backgroundColourId, colour);
    updateOverlayColour();
}

void VynTableList::updateOverlayColour()
{
    if (mobileEditor == nullptr)
        return;

    // Example: a background channel of 70 becomes 40 (70 / 1.75).
    mobileEditor->setColour (juce::Label::backgroundColourId, tableBackground().darker (overlayDarkening).withAlpha (overlayAlpha));
}

int VynTableList::getNumRows()
{
    return numRows;
}

void VynTableList::selectedRowsChanged (int lastRowSelected)
{
    callCopyOf (onSelectionChanged, lastRowSelected);
}

void VynTableList::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    callCopyOf (onSortChanged, newSortColumnId, isForwards);
}

void VynTableList::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    const auto background = tableBackground();
    // Odd rows get the plain background and even rows the brightened one, so row 0 is the lighter.
    if (rowIsSelected && allowSelection)
        g.fillAll (background.contrasting (selectedRowContrast));
    else if (rowNumber % 2 != 0)
        g.fillAll (background);
    else
        g.fillAll (background.brighter (evenRowBrightening));
}

void VynTableList::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    // Rows past numRows, and cells whose text is empty, keep only the row background.
    if (! getCellText || rowNumber >= numRows)
        return;

    const auto text = callCopyOf (getCellText, columnId, rowNumber);
    if (text.isEmpty())
        return;

    g.setColour (textColourFor (rowIsSelected));
    g.setFont (font);
    // The inset of 2 on each side leaves 96 of a 100-wide cell for the text; text too long for it
    // is cut with an ellipsis.
    g.drawText (text, cellTextInset, 0, width - 2 * cellTextInset, height, juce::Justification::centredLeft, true);
}

juce::Component* VynTableList::refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                        juce::Component* existingComponentToUpdate)
{
    // Column 1 is painted.
    if (columnId == 1)
    {
        // The table owns the component it gets back, so the old one is deleted here and returning
        // null leaves the cell without one.
        delete existingComponentToUpdate;
        return nullptr;
    }

    for (const auto& custom : customColumns)
    {
        if (custom.columnId != columnId)
            continue;

        // A custom column keeps the component it already has; the factory runs only when there is
        // none and may return null, in which case no update is reported.
        auto* component = existingComponentToUpdate;
        if (component == nullptr)
            component = callCopyOf (custom.createComponent, rowNumber);
        if (component != nullptr)
            callCopyOf (onCustomComponentUpdate, component, columnId, rowNumber);
        return component;
    }

    // Reuse the row's cell: only re-bind and recolour it.
    auto* cell = dynamic_cast<EditableTextCustomComponent*> (existingComponentToUpdate);
    // Anything that is not an EditableTextCustomComponent is deleted and replaced by a new cell.
    if (cell == nullptr)
    {
        delete existingComponentToUpdate;
        cell = new EditableTextCustomComponent (*this);
    }
    cell->setColour (juce::Label::textColourId, textColourFor (isRowSelected));
    cell->setRowAndColumn (rowNumber, columnId);
    // In read-only mode the cell and its children take no clicks, so they neither select nor edit.
    cell->setInterceptsMouseClicks (! readOnly, ! readOnly);
    return cell;
}

void VynTableList::cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&)
{
    // Only column 1 reports double clicks to the owner.
    if (columnId == 1)
        callCopyOf (onDoubleClick, rowNumber);
}

void VynTableList::deleteKeyPressed (int lastRowSelected)
{
    callCopyOf (onDeleteKey, lastRowSelected);
}

void VynTableList::mouseUp (const juce::MouseEvent& e)
{
    // Only a popup click that was not dragged, and only while the owner listens.
    if (! isPopupClick (e) || pressWasDragged (e) || ! onPopupClick)
        return;

    const int last = table.getLastRowSelected();
    // With no row selected the last selected row is -1, which isRowSelected rejects, so the owner
    // gets -1.
    callCopyOf (onPopupClick, table.isRowSelected (last) ? last : -1);
}
