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
// preset. OK checks the three and sends the store, once: further confirmations send nothing
// until the module answers, and the form closes on the tick after that answer. The preset's
// texts change in the editor only once the store was sent.
//
// The form follows what the module plays: when the DSP or its preset changes while the form
// is open (a click, the module's own panel, a resynchronisation), the fields the user has not
// typed into or chosen show the new preset once the module has reported it, and the first OK
// after the change stores nothing but says what changed and what the next OK stores.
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

    // OK while the module has not yet reported what it plays after a change (dsp: 0 or 1,
    // none when not known).
    static juce::String notReportedText (int dsp);
    // The first OK after what the module plays changed: what it plays now, and what the next
    // OK stores (`storedAs` the number the form's destination shows, none when it shows none).
    static juce::String changedText (int dsp, int preset, const juce::String& presetName, int storedAs,
                                     const juce::String& storedName);

    // Builds the form, hidden, on the layout's "Presets" page.
    StorePresetForm (PluginUI& ui, LinkAccess& link, VynDialogWindow& dialog);
    ~StorePresetForm() override;

    // "STORE" opens the form once preset names have come.
    void addControlRoutes (ControlRoutes& routes);

    // Fills every field for the current preset and fades the form in.
    void ShowStoreForm();
    // The form's OK: the values by row name ("Name", "Desc", "Location").
    void SubmitStoreForm (const juce::HashMap<juce::String, juce::String>& values);
    void CancelStoreForm();

    // Closes the form once the module answered a store; follows what the module plays.
    void refresh() override;
    // No answer comes on a link that was dropped.
    void linkWasReset() override;

    // A store went out: the preset's texts are to show the new name and description.
    std::function<void (int preset, const juce::String& name, const juce::String& description)> onPresetStored;

    std::unique_ptr<MobileTextForm> storeForm;

private:
    // The preset the module plays, as the form shows it: the DSP, the preset (none while the
    // module has not reported it) and that preset's texts as the editor holds them.
    struct PlayedPreset
    {
        int dsp = -1;
        int preset = -1;
        juce::String name, description;

        bool isKnown() const noexcept { return preset >= 0; }
        bool operator== (const PlayedPreset& o) const
        {
            return dsp == o.dsp && preset == o.preset && name == o.name && description == o.description;
        }
        bool operator!= (const PlayedPreset& o) const { return ! operator== (o); }
    };

    PlayedPreset playedNow() const;
    TextFieldWithLabel* findField (const juce::String& name) const;
    VynCustomComboBox* findLocation() const;
    void fadeOut();
    // Puts the played preset into the fields; with `keepUserInput` only into those that still
    // show what the form last put there.
    void fill (const PlayedPreset& played, bool keepUserInput);
    void follow();
    // Whether OK may store now; if not, tells the user why.
    bool userHasSeenWhatIsPlayed();

    LinkAccess& link;
    VynDialogWindow& dialog;
    // What the fields were last filled from, and what the user last saw when the form opened
    // or an OK was refused for a change.
    PlayedPreset filledFrom, seenByUser;
    // What the form last put into each field: a field that shows something else was typed
    // into or chosen by the user.
    juce::String filledName, filledDescription;
    int filledLocationId = 0;
    // A store went out and the module has not answered it yet.
    bool storeAwaitingAnswer = false;

    JUCE_DECLARE_NON_COPYABLE (StorePresetForm)
};
