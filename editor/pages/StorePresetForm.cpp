#include "editor/pages/StorePresetForm.h"
#include "editor/NotSentDialog.h"
#include "editor/protocol/ProtocolEncoding.h"
#include "widgets/CallbackCopy.h"
#include "widgets/TextFieldWithLabel.h"

#include <cstdlib>

namespace
{
    const juce::String nameRow { "Name" }, descriptionRow { "Desc" }, locationRow { "Location" };
    const juce::String locationCaption { "Preset Destination #:" };
    const juce::String presetsTabName { "Presets" };
    constexpr int numberDigits = 3;

    juce::String presetNumberText (int preset)
    {
        return juce::String::formatted ("%03d", preset);
    }

    juce::String locationText (int preset, const juce::String& name)
    {
        return presetNumberText (preset) + ": " + name;
    }

    // The preset a destination's text names: an item's text begins with its three digits
    // (the C library's reading: 0 where there are none).
    int presetOfLocation (const juce::String& location)
    {
        return std::atoi (location.substring (0, numberDigits).toRawUTF8());
    }

    juce::ComponentAnimator& animator()  { return juce::Desktop::getInstance().getAnimator(); }
}

StorePresetForm::StorePresetForm (PluginUI& ui, LinkAccess& l, VynDialogWindow& d)
    : storeForm (std::make_unique<MobileTextForm>()), link (l), dialog (d)
{
    storeForm->addField (nameRow, "Name:");
    storeForm->addField (descriptionRow, "Description:");

    auto* location = new VynCustomComboBox (locationAnimationMs, true);
    location->setComponentID (locationRow);
    storeForm->addAndMakeVisible (location);
    storeForm->fields.add (location);
    auto* caption = new juce::Label (locationCaption, locationCaption);
    // In the type of the captions above it.
    if (auto* nameField = findField (nameRow))
        caption->setFont (nameField->label->getFont());
    caption->attachToComponent (location, true);
    storeForm->addAndMakeVisible (caption);
    storeForm->captions.add (caption);

    storeForm->onCancel = [this] { CancelStoreForm(); };
    storeForm->onSubmit = [this] (const juce::HashMap<juce::String, juce::String>& values) { SubmitStoreForm (values); };

    if (auto* page = ui.tabs->getTabContentComponentByTabName (presetsTabName))
    {
        const auto bounds = page->getBounds();
        storeForm->setBounds (bounds.withHeight (juce::jmax (0, bounds.getHeight() - pageHeightLess)));
        page->addChildComponent (*storeForm);
    }
}

StorePresetForm::~StorePresetForm()
{
    animator().cancelAnimation (storeForm.get(), false);
}

void StorePresetForm::addControlRoutes (ControlRoutes& routes)
{
    routes.add ("btn_PresetStore", [this] (double)
    {
        if (link.getData().getNumPresetNames() > 0)
            ShowStoreForm();
    });
}

TextFieldWithLabel* StorePresetForm::findField (const juce::String& name) const
{
    for (auto* row : storeForm->fields)
        if (row->getComponentID() == name)
            if (auto* field = dynamic_cast<TextFieldWithLabel*> (row))
                return field;
    return nullptr;
}

VynCustomComboBox* StorePresetForm::findLocation() const
{
    for (auto* row : storeForm->fields)
        if (row->getComponentID() == locationRow)
            if (auto* box = dynamic_cast<VynCustomComboBox*> (row))
                return box;
    return nullptr;
}

void StorePresetForm::ShowStoreForm()
{
    const auto played = PlayedPreset::of (link);
    fill (played, false);
    seenByUser.see (played);
    animator().fadeIn (storeForm.get(), fadeMs);
    storeForm->toFront (true);
}

void StorePresetForm::fill (const PlayedPreset& played, bool keepUserInput)
{
    filledFrom = played;

    const auto fillField = [keepUserInput] (TextFieldWithLabel* field, juce::String& filled, const juce::String& text)
    {
        if (field != nullptr && (! keepUserInput || field->editor->getText() == filled))
            field->editor->setText (text, true);
        filled = text;
    };
    fillField (findField (nameRow), filledName, played.name);
    fillField (findField (descriptionRow), filledDescription, played.description);

    if (auto* location = findLocation())
    {
        const bool chosenByUser = keepUserInput && location->selectedId != filledLocationId;
        const int selected = chosenByUser ? location->selectedId : played.preset + 1;
        filledLocationId = played.preset + 1;

        const auto names = link.getData().getPresetNames();
        location->Hide();
        location->clear();
        for (int i = 0; i < names.size(); ++i)
            location->addItem (locationText (i, names[i]), i + 1, true, juce::Colour());
        // Without a current preset there is no default destination: the one shown before
        // may be of another preset.
        if (selected <= 0)
            location->selectedText = {};
        location->setSelectedId (selected);
    }
}

void StorePresetForm::follow()
{
    if (! storeForm->isVisible())
        return;

    const auto played = PlayedPreset::of (link);
    if (played.isKnown() && played != filledFrom)
        fill (played, true);
}

bool StorePresetForm::userHasSeenWhatIsPlayed()
{
    follow();
    const auto played = PlayedPreset::of (link);
    switch (seenByUser.check (played))
    {
        case SeenPreset::Verdict::asSeen:
            return true;

        case SeenPreset::Verdict::notReported:
            dialog.Open (VynDialogWindow::messageType, notStoredTitle, notReportedText (played.dsp), nullptr);
            return false;

        case SeenPreset::Verdict::changed:
            break;
    }

    // The form shows the new preset from now on; the user is told so once.
    int storedAs = PresetSelection::none;
    juce::String storedName;
    if (auto* location = findLocation(); location != nullptr && location->selectedText.isNotEmpty())
        storedAs = presetOfLocation (location->selectedText);
    if (auto* field = findField (nameRow))
        storedName = field->editor->getText();
    dialog.Open (VynDialogWindow::messageType, notStoredTitle,
                 changedText (played.dsp, played.preset, played.name, storedAs, storedName), nullptr);
    return false;
}

juce::String StorePresetForm::notReportedText (int dsp)
{
    const auto where = dsp >= 0 ? " on DSP " + juce::String (dsp + 1) : juce::String();
    return "The Kestal has not reported yet which preset it now plays" + where + ", so nothing was stored. "
           "Once it has, this form shows that preset: please check it and press OK again.";
}

juce::String StorePresetForm::changedText (int dsp, int preset, const juce::String& presetName, int storedAs,
                                           const juce::String& storedName)
{
    const auto text = PlayedPreset { dsp, preset, presetName, {} }.changedWhileOpenText ("form", "stored");
    if (storedAs < 0 || storedAs > 127 || storedName.isEmpty())
        return text + "Please check the form and press OK again.";
    return text + "Press OK again to store what it plays now as preset " + presetNumberText (storedAs)
           + " \"" + storedName + "\".";
}

juce::String StorePresetForm::unansweredText (int preset, const juce::String& name, bool formStillOpen)
{
    const auto text = "The Kestal has not answered in " + juce::String (storeAnswerLimitMs / 1000)
                    + " seconds: the preset may not be stored (" + locationText (preset, name) + ").";
    return formStillOpen ? text + " Press OK to store it again." : text;
}

juce::String StorePresetForm::awaitingText (int preset, const juce::String& name)
{
    return "The Kestal is still storing the preset (" + locationText (preset, name)
           + "), so nothing more was sent. Its answer closes this form while it holds what was stored.";
}

void StorePresetForm::SubmitStoreForm (const juce::HashMap<juce::String, juce::String>& values)
{
    // One confirmation, one store: a second click, a double click or a held Return while the
    // module has not answered sends nothing more, and says why.
    if (const auto* out = awaitedStores.find ([this] (const SentStore& store) { return store.opening == opening; }))
        return showStillWaiting (dialog, awaitingText (out->preset, out->name));

    const auto name = values[nameRow];
    const auto description = values[descriptionRow];
    const auto location = values[locationRow];
    const int preset = presetOfLocation (location);

    const auto refuse = [this] (const juce::String& text) { dialog.Open (VynDialogWindow::errorType, errorTitle, text, nullptr); };
    if (name.isEmpty())
        return refuse (nameError);
    if (description.isEmpty())
        return refuse (descriptionError);
    if (location.isEmpty() || preset < 0 || preset > 127)
        return refuse (locationError);

    // Only a store that goes out may change what the editor shows; the form stays open
    // until the module answers.
    if (! link.getState().isConnected)
        return showNotSent (dialog);

    // The module stores what it plays: never under a number and name the user saw for
    // another preset.
    if (! userHasSeenWhatIsPlayed())
        return;

    // An answer not yet taken while no store is awaited belongs to none sent from now on.
    if (awaitedStores.isEmpty())
        link.takeStoreAnswers();
    if (! link.sendRequest (ModuleRequest::StorePreset (preset, name, description)))
        return showNotSent (dialog);

    // What the module stores, which the next download brings: a character it cannot take
    // goes out as another.
    const auto storedName = ProtocolEncoding::textAsSent (name);
    const auto storedDescription = ProtocolEncoding::textAsSent (description);
    awaitedStores.sent ({ opening, preset, storedName, fieldsShown() });
    link.setPresetTexts (preset, storedName, storedDescription);
    // The editor changed the texts of what the module plays, not the module: the user has seen
    // the change (the form shows it on the next tick).
    seenByUser.texts (preset, storedName, storedDescription);
    callCopyOf (onPresetStored, preset, storedName, storedDescription);
}

juce::StringArray StorePresetForm::fieldsShown() const
{
    juce::StringArray shown;
    for (const auto& row : { nameRow, descriptionRow })
        shown.add (findField (row) != nullptr ? findField (row)->editor->getText() : juce::String());
    shown.add (findLocation() != nullptr ? juce::String (findLocation()->selectedId) : juce::String());
    return shown;
}

void StorePresetForm::CancelStoreForm()
{
    close();
}

void StorePresetForm::close()
{
    // Stores sent so far belong to an opening that is over: their answers close nothing.
    ++opening;
    // Fades a picture of the form when it shows; hides the form itself at once.
    animator().fadeOut (storeForm.get(), fadeMs);
}

void StorePresetForm::refresh()
{
    // The answer closes the form that sent the store while it holds what was stored: after a
    // Cancel, or once typed into again, the form holds what the user has yet to store.
    for (const auto& store : awaitedStores.answered (link.takeStoreAnswers()))
        if (store.opening == opening && storeForm->isVisible() && store.fields == fieldsShown())
            close();

    // Told also when the form that sent it was cancelled: the grid shows the store's texts.
    for (const auto& store : awaitedStores.tick())
        dialog.Open (VynDialogWindow::errorType, errorTitle,
                     unansweredText (store.preset, store.name, store.opening == opening), nullptr);

    follow();
}

void StorePresetForm::linkWasReset()
{
    // No answer comes on a link that was dropped; one that still does answers none sent later.
    awaitedStores.clear();
    link.takeStoreAnswers();
}
