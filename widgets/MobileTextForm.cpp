/*
 * Lays out a dark form of labelled text rows, with OK and Cancel image buttons at its top right.
 * addField appends a filtered text field whose Return, like the OK button, runs submit. submit
 * collects each field's text, or a combo box's selected text, into a map keyed by component ID and
 * passes it to onSubmit. resized shares the upper half of the height among the rows.
 */
#include "widgets/MobileTextForm.h"
#include "widgets/CallbackCopy.h"

#include "BinaryData.h"
#include "widgets/TextFieldWithLabel.h"
#include "widgets/VynCustomComboBox.h"

namespace
{
constexpr int fieldLabelWidth = 100;
constexpr int fieldEditorWidth = 200;
constexpr int fieldHeight = 25;

constexpr int margin = 10;
constexpr int maxRowHeight = 50;
constexpr int rowGap = 10;
constexpr float editorFontPerHeight = 0.75f;
constexpr float minEditorFont = 18.0f;

constexpr int buttonSize = 64;
constexpr int buttonRightInset = 80;
constexpr int okButtonY = 10;
constexpr int cancelButtonY = 100;

constexpr juce::uint32 formColour = 0xFA000000;

juce::Image embeddedImage (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

MobileTextForm::MobileTextForm()
    : okButton (std::make_unique<SingleFrameImgButton> (embeddedImage (BinaryData::ok_png, BinaryData::ok_pngSize), 1.0f)),
      cancelButton (std::make_unique<SingleFrameImgButton> (embeddedImage (BinaryData::cancel_png, BinaryData::cancel_pngSize), 1.0f))
{
    addAndMakeVisible (*okButton);
    addAndMakeVisible (*cancelButton);
    okButton->onClick = [this] { submit(); };
    cancelButton->onClick = [this] { callCopyOf (onCancel); };
    // A form: given the keyboard, it hands it to its first field, and a click inside it
    // leaves the keyboard in the field that holds it.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

MobileTextForm::~MobileTextForm() = default;

void MobileTextForm::addField (const juce::String& name, const juce::String& label, FieldType, int)
{
    auto* field = new TextFieldWithLabel (name, label, {}, fieldLabelWidth, fieldEditorWidth, fieldHeight);
    fields.add (field);
    addAndMakeVisible (*field);
    // Each field takes at most maxFieldLength characters, all from allowedFieldCharacters; the
    // caption is attached on the editor's left.
    field->editor->setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maxFieldLength, allowedFieldCharacters), true);
    field->label->attachToComponent (field->editor.get(), true);
    // Return in a field is the OK icon's click, as in any form.
    field->onReturn = [this] { submit(); };
}

void MobileTextForm::submit()
{
    // With no onSubmit set, the fields are not read at all.
    if (! onSubmit)
        return;

    juce::HashMap<juce::String, juce::String> values;
    for (auto* component : fields)
    {
        // Components of any other type are left out of the map.
        if (auto* field = dynamic_cast<TextFieldWithLabel*> (component))
            values.set (field->getComponentID(), field->editor->getText());
        else if (auto* box = dynamic_cast<VynCustomComboBox*> (component))
            values.set (box->getComponentID(), box->selectedText);
    }
    callCopyOf (onSubmit, values);
}

void MobileTextForm::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (formColour));
}

void MobileTextForm::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int n = fields.size();

    // With no fields, the row height would divide by zero; only the buttons are placed then.
    if (n > 0)
    {
        // Rows share the upper half, each at most 50 high, with 10 between entries. h = 400 with
        // three fields gives rows of 50 and entries of 40 with a 30 point font. h = 200 with five
        // fields gives rows of 20 and entries of 10, at the 18 point floor.
        const int rowHeight = juce::jmin ((h / 2) / n, maxRowHeight);
        const int entryHeight = rowHeight - rowGap;
        const int entryX = w / 4;
        const int entryWidth = w / 2;
        int row = 0;

        for (auto* component : fields)
        {
            // Only fields and combo boxes advance the row, so rows stay packed whatever else the
            // array holds.
            const int y = row * rowHeight + margin;
            if (auto* field = dynamic_cast<TextFieldWithLabel*> (component))
            {
                // The field reaches to the editor's right end, so the editor shows whole.
                field->setBounds (margin, y, entryX + entryWidth, entryHeight);
                field->editor->setBounds (entryX, 0, entryWidth, entryHeight);
                field->editor->setFont (juce::Font (juce::jmax (editorFontPerHeight * (float) entryHeight, minEditorFont)));
                ++row;
            }
            else if (auto* box = dynamic_cast<VynCustomComboBox*> (component))
            {
                // The box's x adds margin because the box sits in the form directly, where a
                // field's editor lies at margin plus entryX.
                box->setBounds (entryX + margin, y, entryWidth, entryHeight);
                ++row;
            }
        }
    }

    // The buttons are 64 square and 80 from the right edge, one at y 10 and one at y 100.
    okButton->setBounds (w - buttonRightInset, okButtonY, buttonSize, buttonSize);
    cancelButton->setBounds (w - buttonRightInset, cancelButtonY, buttonSize, buttonSize);
}
