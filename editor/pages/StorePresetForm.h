#pragma once

#include "editor/link/AwaitedAnswers.h"
#include "editor/link/LinkAccess.h"
#include "editor/link/PlayedPreset.h"
#include "editor/pages/ControlRoutes.h"
#include "editor/pages/EditorPage.h"
#include "layout/PluginUI.h"
#include "widgets/MobileTextForm.h"
#include "widgets/VynCustomComboBox.h"
#include "widgets/VynDialogWindow.h"

// The form on the Presets page with which the module stores what it plays as a preset: a
// name, a description and the preset number to store to, prefilled from the current
// preset. OK checks the three and sends the store, once: further confirmations send nothing
// and say that the module's answer is awaited, until the module answers, the link drops or
// the answer is given up (the user is told). The module's answer, however late it comes,
// closes the form on the tick after it, but only the opening of the form that sent the store
// and only while it still holds what was stored: never one opened after a Cancel or typed
// into since, which holds what the user typed. The preset's texts change in the editor only
// once the store was sent.
//
// The form follows what the module plays: when the DSP or its preset changes while the form
// is open (a click, the module's own panel, a resynchronisation), the fields the user has not
// typed into or chosen show the new preset once the module has reported it, and the first OK
// after the change stores nothing but says what changed and what the next OK stores.
class StorePresetForm : public EditorPage
{
public:
    static constexpr int fadeMs = 200;
    // A module writing a preset into its memory takes seconds (up to 6 s were seen); an answer
    // later than this is given up, and OK stores again.
    static constexpr int storeAnswerLimitMs = 15000;
    static constexpr int pageHeightLess = 160;
    static constexpr int locationAnimationMs = 150;
    static inline const juce::String errorTitle { "Error" };
    // The OK held back until the user has seen what the module plays: information, not an error.
    static inline const juce::String notStoredTitle { "Nothing was stored" };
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
    // A store the module did not answer in time (to preset `preset` under `name`); while the
    // form that sent it is open, its OK works again.
    static juce::String unansweredText (int preset, const juce::String& name, bool formStillOpen);
    // OK while the form's store is out: nothing more is sent.
    static juce::String awaitingText (int preset, const juce::String& name);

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

    // Closes the form once the module answered the store it sent; tells of a store given up;
    // follows what the module plays.
    void refresh() override;
    // No answer comes on a link that was dropped.
    void linkWasReset() override;

    // A store went out: the preset's texts are to show the new name and description.
    std::function<void (int preset, const juce::String& name, const juce::String& description)> onPresetStored;

    std::unique_ptr<MobileTextForm> storeForm;

private:
    TextFieldWithLabel* findField (const juce::String& name) const;
    VynCustomComboBox* findLocation() const;
    // Cancel, or the module's answer: this opening of the form ends.
    void close();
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
    PlayedPreset filledFrom;
    SeenPreset seenByUser;
    // What the form last put into each field: a field that shows something else was typed
    // into or chosen by the user.
    juce::String filledName, filledDescription;
    int filledLocationId = 0;
    // Numbers the form's openings: a close ends one. An answer closes the form only while
    // the opening that sent its store lasts.
    int opening = 0;
    struct SentStore
    {
        int opening;
        int preset;
        juce::String name;
        // What the form held when the store went out.
        juce::StringArray fields;
    };
    // The name, the description and the destination the form holds.
    juce::StringArray fieldsShown() const;
    // Stores sent, this opening's and earlier ones', that the module has not answered yet.
    AwaitedAnswers<SentStore> awaitedStores { storeAnswerLimitMs / LinkAccess::tickMs };

    JUCE_DECLARE_NON_COPYABLE (StorePresetForm)
};
