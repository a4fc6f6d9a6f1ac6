#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/MobileStyleTextEditor.h"

#include <functional>
#include <memory>

// The kit's table: wraps a TableListBox, acts as its model and hands every model event to
// a function object of its owner. Column 1 is a painted name column; every other column
// shows an editable text cell.
class VynTableList : public juce::Component,
                     public juce::TableListBoxModel
{
public:
    // The component of every editable cell; the table reuses it for other rows.
    class EditableTextCustomComponent : public juce::Label
    {
    public:
        explicit EditableTextCustomComponent (VynTableList& owner);
        ~EditableTextCustomComponent() override;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void textWasEdited() override;
        void editorShown (juce::TextEditor* editor) override;
        juce::TextEditor* createEditorComponent() override;

        void setRowAndColumn (int newRow, int newColumnId);

        VynTableList& owner;
        int row = 0;
        int columnId = 0;
        juce::String toolTip;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableTextCustomComponent)
    };

    struct colToolTipStruct
    {
        int columnId;
        juce::String toolTip;
    };

    struct CustomColumnComponentStruct
    {
        int columnId;
        std::function<juce::Component* (int rowNumber)> createComponent;
    };

    VynTableList();
    ~VynTableList() override;

    void setMobileStyle (bool on);
    // The table's background colour, which the mobile-style overlay's fill follows.
    void setTableBackground (juce::Colour colour);
    void setRowHeight (int rowHeight);
    // 0 none, 1 single, 2 multiple.
    void setSelectionMode (int mode);
    void setReadOnly (bool shouldBeReadOnly);
    void addColumn (const juce::String& title, int width, bool sortable, const juce::String& toolTip);
    // The owner's content changed: refreshes the table, clears its selection and closes a
    // cell edit still open (its row may now hold something else).
    void setNumRows (int rows);
    // What typing and pasting may put into a cell being edited, from the next edit on: at most
    // maxLength characters (0 or less: any number), only those of allowedChars (empty: any).
    void setCellInputRestriction (int maxLength, const juce::String& allowedChars);
    // Opens the overlay over the table to edit one cell (mobile style only), its text selected.
    void ShowEditField (int columnId, int rowNumber, const juce::String& text);

    // The text of a cell as the owner gives it, or the default text when the owner left
    // getCellText empty.
    juce::String cellText (int columnId, int rowNumber) const;
    // Reports an edit to the owner, if it listens.
    void reportCellEdited (int columnId, int rowNumber, const juce::String& newText);
    // The clicks of a multiple click on a cell that came after the overlay last opened.
    int clicksSinceEditFieldShown (const juce::MouseEvent& e) const;

    // The row's colour for text: the table's background on a highlighted row, else the
    // colour that contrasts with that background.
    juce::Colour textColourFor (bool rowIsSelected) const;
    juce::Colour tableBackground() const;

    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;
    void colourChanged() override;
    int getNumRows() override;
    void selectedRowsChanged (int lastRowSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent& e) override;
    void deleteKeyPressed (int lastRowSelected) override;

    static juce::String defaultCellText (int columnId, int rowNumber);

    std::function<void (juce::Component* component, int columnId, int rowNumber)> onCustomComponentUpdate;
    std::function<juce::String (int columnId, int rowNumber)> getCellText;
    std::function<void (int columnId, int rowNumber, juce::String newText)> onCellEdited;
    std::function<void (int lastRowSelected)> onSelectionChanged;
    std::function<void (int rowNumber)> onDoubleClick;
    std::function<void (int rowNumber)> onPopupClick;
    std::function<void (int lastRowSelected)> onDeleteKey;
    std::function<void (int columnId, bool isForwards)> onSortChanged;

    // The overlay that edits cells in mobile style; exists exactly while mobileStyle is on.
    std::unique_ptr<MobileStyleTextEditor> mobileEditor;
    juce::TableListBox table { {}, nullptr };
    juce::Font font { defaultFontHeight };
    int numRows = 0;
    int numColumns = 0;
    bool allowSelection = true;
    bool mobileStyle = false;
    bool readOnly = false;
    // Presses on the cells since the overlay last opened, up to the most the framework counts
    // as one multiple click; that most until it first opens.
    int cellPressesSinceEditFieldShown = maxClicksCounted;
    int cellInputMaxLength = 0;
    juce::String cellInputAllowedChars;
    juce::LookAndFeel_V4 tableLookAndFeel;
    juce::Array<colToolTipStruct> columnToolTips;
    juce::Array<CustomColumnComponentStruct> customColumns;

    static constexpr float defaultFontHeight = 14.0f;
    static constexpr int maxClicksCounted = 4;

private:
    void updateOverlayColour();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynTableList)
};
