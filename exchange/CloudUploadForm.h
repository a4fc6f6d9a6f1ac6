#pragma once

#include "widgets/SingleFrameImgButton.h"
#include "widgets/TextFieldWithLabel.h"

#include <functional>
#include <memory>

// The exchange panel's page on which the user names a program before it is uploaded: user
// name, file name and description, each restricted to its own characters, and the upload
// and cancel buttons. It only collects the texts; the panel checks them and uploads.
class CloudUploadForm : public juce::Component
{
public:
    CloudUploadForm();
    ~CloudUploadForm() override;

    void resized() override;

    // The three texts, trimmed.
    std::function<void (juce::String userName, juce::String fileName, juce::String description)> onUpload;
    std::function<void()> onCancel;

    std::unique_ptr<TextFieldWithLabel> userName;
    std::unique_ptr<TextFieldWithLabel> fileName;
    std::unique_ptr<TextFieldWithLabel> fileDescription;
    std::unique_ptr<SingleFrameImgButton> uploadButton;
    std::unique_ptr<SingleFrameImgButton> cancelButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudUploadForm)
};
