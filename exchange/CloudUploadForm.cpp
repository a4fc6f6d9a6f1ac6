/*
 * Builds the upload form: three labelled text fields, each limited in length and to its own set of
 * characters by an input filter, and upload and cancel buttons at fixed positions. Upload hands
 * the trimmed texts of all three fields to onUpload without checking them; cancel only calls
 * onCancel.
 */
#include "exchange/CloudUploadForm.h"
#include "widgets/CallbackCopy.h"

#include "BinaryData.h"

namespace
{
constexpr int labelWidth = 120;
constexpr int editorWidth = 360;
constexpr int fieldHeight = 32;

constexpr int margin = 10;
constexpr int rowHeight = 40;
constexpr int buttonSize = 50;
constexpr int buttonsTop = 70;
constexpr int uploadButtonX = 510;
constexpr int cancelButtonX = 580;

// Names take up to 32 characters and the description up to 64. The filter drops characters outside
// the allowed set and any beyond the length, whether typed or pasted.
constexpr int nameLength = 32;
constexpr int descriptionLength = 64;
const char* const userNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
const char* const fileNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-. ";
const char* const descriptionCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.,;:!?'/* ";

std::unique_ptr<TextFieldWithLabel> makeField (const char* name, const char* label, int maxLength, const char* allowed)
{
    auto field = std::make_unique<TextFieldWithLabel> (name, label, juce::String(), labelWidth, editorWidth, fieldHeight);
    // Passing true hands ownership of the filter to the editor.
    field->editor->setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maxLength, allowed), true);
    return field;
}

std::unique_ptr<SingleFrameImgButton> makeButton (const void* png, int size)
{
    return std::make_unique<SingleFrameImgButton> (juce::ImageCache::getFromMemory (png, size), 1.0f);
}

// Spaces at either end never leave the form, and a field of only spaces gives an empty text.
juce::String trimmedText (const TextFieldWithLabel& field)
{
    return field.editor->getText().trim();
}
} // namespace

CloudUploadForm::CloudUploadForm()
    : userName (makeField ("fldUserName", "User Name:", nameLength, userNameCharacters)),
      fileName (makeField ("fldFileName", "File Name:", nameLength, fileNameCharacters)),
      fileDescription (makeField ("fldFileDesc", "Description:", descriptionLength, descriptionCharacters)),
      uploadButton (makeButton (BinaryData::upload_png, BinaryData::upload_pngSize)),
      cancelButton (makeButton (BinaryData::close_circle_png, BinaryData::close_circle_pngSize))
{
    addAndMakeVisible (*userName);
    addAndMakeVisible (*fileName);
    addAndMakeVisible (*fileDescription);
    addAndMakeVisible (*uploadButton);
    addAndMakeVisible (*cancelButton);

    uploadButton->onClick = [this]
    {
        callCopyOf (onUpload, trimmedText (*userName), trimmedText (*fileName), trimmedText (*fileDescription));
    };
    cancelButton->onClick = [this] { callCopyOf (onCancel); };
    // A form: a click inside it leaves the keyboard in the field that holds it.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

CloudUploadForm::~CloudUploadForm() = default;

void CloudUploadForm::resized()
{
    // The fields stack 40 apart from a margin of 10, at y 10, 50 and 90, and stretch with the
    // width. The buttons stay at x 510 and 580 from y 70 whatever the size.
    const int width = getWidth() - 2 * margin;
    userName->setBounds (margin, margin, width, rowHeight);
    fileName->setBounds (margin, margin + rowHeight, width, rowHeight);
    fileDescription->setBounds (margin, margin + 2 * rowHeight, width, rowHeight);
    uploadButton->setBounds (uploadButtonX, buttonsTop, buttonSize, buttonSize);
    cancelButton->setBounds (cancelButtonX, buttonsTop, buttonSize, buttonSize);
}
