#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/SingleFrameImgButton.h"

#include <functional>
#include <memory>

// A panel-sized form of labelled one-line fields with OK and Cancel icons at its top
// right; OK hands the owner each field's text by the field's component ID.
class MobileTextForm : public juce::Component
{
public:
    // The kind of a field; every kind is a one-line text entry.
    enum class FieldType
    {
        text
    };

    MobileTextForm();
    ~MobileTextForm() override;

    // A text row keyed by name in the submitted map, with a caption left of its entry.
    void addField (const juce::String& name, const juce::String& label, FieldType type = FieldType::text, int unused = 0);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (const juce::HashMap<juce::String, juce::String>&)> onSubmit;
    std::function<void()> onCancel;
    std::unique_ptr<SingleFrameImgButton> okButton;
    std::unique_ptr<SingleFrameImgButton> cancelButton;
    juce::OwnedArray<juce::Component> fields;
    juce::OwnedArray<juce::Label> captions;

    static constexpr int maxFieldLength = 64;
    static constexpr const char* allowedFieldCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.,;:!?'/* ";

private:
    void submit();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MobileTextForm)
};
