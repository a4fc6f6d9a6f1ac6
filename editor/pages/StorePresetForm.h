#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/EditorPage.h"
#include "layout/PluginUI.h"
#include "widgets/MobileTextForm.h"
#include "widgets/VynCustomComboBox.h"
#include "widgets/VynDialogWindow.h"

// The form on the Presets page with which the module stores what it plays as a preset: a
// name, a description and the preset number to store to, prefilled from the current
// preset. OK checks the three and sends the store; the form closes on the tick after the
// module answers. The preset's texts change in the editor only once the store was sent.
// The form follows the DSP: when another DSP is chosen while it is open, it is filled anew
// once the module has reported that DSP's preset, and OK stores nothing until then.
class StorePresetForm : public EditorPage
{
public:
    static constexpr int fadeMs = 200;
    static constexpr int pageHeightLess = 160;
    static constexpr int locationAnimationMs = 150;
    static inline const juce::String errorTitle { "Error" };
    static inline const juce::String nameError { "You must provide a valid Preset name." };
    static inline const juce::String descriptionError { "You must provide a valid Preset description." };
    static inline const juce::String locationError { "You must provide a Preset number between 0 and 127." };
    static inline const juce::String dspChangedError {
        "The DSP changed while this form was open, so nothing was stored. The form is filled anew from "
        "the preset the Kestal now plays: please check it and press OK again." };

    // Builds the form, hidden, on the layout's "Presets" page.
    StorePresetForm (PluginUI& ui, LinkAccess& link, VynDialogWindow& dialog);
    ~StorePresetForm() override;

    // "STORE" opens the form once preset names have come.
    void addControlRoutes (ControlRoutes& routes);

    // Fills the form for the current preset and fades it in.
    void ShowStoreForm();
    // The form's OK: the values by row name ("Name", "Desc", "Location").
    void SubmitStoreForm (const juce::HashMap<juce::String, juce::String>& values);
    void CancelStoreForm();

    // Closes the form once the module answered a store; fills it anew after a DSP change.
    void refresh() override;

    // A store went out: the preset's texts are to show the new name and description.
    std::function<void (int preset, const juce::String& name, const juce::String& description)> onPresetStored;

    std::unique_ptr<MobileTextForm> storeForm;

private:
    TextFieldWithLabel* findField (const juce::String& name) const;
    VynCustomComboBox* findLocation() const;
    void fadeOut();
    void fillFromCurrentPreset();
    void followDsp();

    LinkAccess& link;
    VynDialogWindow& dialog;
    // The DSP whose preset the form was filled from (none: not known then).
    int filledForDsp = PresetSelection::none;

    JUCE_DECLARE_NON_COPYABLE (StorePresetForm)
};
