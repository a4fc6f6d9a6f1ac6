/*
 * Tests the upload form's field filters and its two buttons. Text typed into a field passes that
 * field's character filter and length cap, while text set with setText bypasses the filter. The
 * upload button hands the three trimmed texts to onUpload, and the cancel button calls onCancel.
 */
#include "exchange/CloudUploadForm.h"
#include "tests/support/GuiTestSupport.h"

#include <optional>

using testsupport::click;

namespace
{
// Holds the three strings handed to onUpload, so the test can check them after each click.
struct Upload
{
    juce::String userName, fileName, description;
};
} // namespace

TEST (CloudUploadForm, TypedTextKeepsOnlyEachFieldsCharactersUpToItsLimit)
{
    CloudUploadForm form;
    const auto thirtyFive = juce::String::repeatedString ("a", 35);
    const auto seventy = juce::String::repeatedString ("b", 70);
    // Each row types text into one field and gives the text it must keep. User names keep letters,
    // digits and the blank, and drop '_', '-', '!' and the non-ASCII letter. File names keep '_',
    // '-' and '.' and drop '#' and '/'. Descriptions drop '<', '>', '&' and '"'. The caps are 32,
    // 32 and 64 characters.
    const struct
    {
        TextFieldWithLabel* field;
        juce::String typed;
        juce::String kept;
    } rows[] = {
        { form.userName.get(), juce::String::fromUTF8 ("Ann_Bob-2 \xc3\xa9!"), "AnnBob2 " },
        { form.userName.get(), thirtyFive, thirtyFive.substring (0, 32) },
        { form.fileName.get(), "Pad_1-b.x #2/3", "Pad_1-b.x 23" },
        { form.fileName.get(), thirtyFive, thirtyFive.substring (0, 32) },
        { form.fileDescription.get(), "Warm, soft: yes! 'a'/b* <c> & \"d\"", "Warm, soft: yes! 'a'/b* c  d" },
        { form.fileDescription.get(), seventy, seventy.substring (0, 64) },
    };

    for (const auto& row : rows)
    {
        // Rows reuse the same editors, so each field is cleared first to keep one row's text out
        // of the next.
        row.field->editor->clear();
        // insertTextAtCaret goes through the editor's input filter, as typing does.
        row.field->editor->insertTextAtCaret (row.typed);
        EXPECT_EQ (row.field->editor->getText(), row.kept) << row.field->getComponentID() << ": " << row.typed;
    }

    // Text that the editor puts in itself is not filtered.
    const auto presetName = juce::String::fromUTF8 ("Pad #1 \xc3\xa9");
    form.fileName->editor->setText (presetName, true);
    EXPECT_EQ (form.fileName->editor->getText(), presetName);
}

TEST (CloudUploadForm, ButtonsHandOverTheTrimmedTextsOrCancel)
{
    CloudUploadForm form;
    form.setSize (1400, 700);
    // Pins the component IDs that the first test prints to name a failing field.
    EXPECT_EQ (form.userName->getComponentID(), "fldUserName");
    EXPECT_EQ (form.fileName->getComponentID(), "fldFileName");
    EXPECT_EQ (form.fileDescription->getComponentID(), "fldFileDesc");

    std::optional<Upload> upload;
    int cancels = 0;
    form.onUpload = [&] (juce::String user, juce::String file, juce::String description) { upload = Upload { user, file, description }; };
    form.onCancel = [&] { ++cancels; };

    // With every field empty the click still calls onUpload, with three empty strings, so the form
    // does no emptiness check of its own.
    click (*form.uploadButton);
    ASSERT_TRUE (upload.has_value());
    EXPECT_EQ (upload->userName, "");
    EXPECT_EQ (upload->fileName, "");
    EXPECT_EQ (upload->description, "");

    // These blanks are set without the filter. Only leading and trailing ones are trimmed before
    // hand-over, so the inner blank of "Warm Pad" stays.
    form.userName->editor->setText ("  Ann ", false);
    form.fileName->editor->setText ("Warm Pad  ", false);
    form.fileDescription->editor->setText (" Soft strings", false);
    click (*form.uploadButton);
    EXPECT_EQ (upload->userName, "Ann");
    EXPECT_EQ (upload->fileName, "Warm Pad");
    EXPECT_EQ (upload->description, "Soft strings");
    // Uploading never calls onCancel.
    EXPECT_EQ (cancels, 0);

    click (*form.cancelButton);
    EXPECT_EQ (cancels, 1);
}
