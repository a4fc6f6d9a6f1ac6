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

    juce::String locationText (int preset, const juce::String& name)
    {
        return juce::String::formatted ("%03d: ", preset) + name;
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
    fillFromCurrentPreset();
    animator().fadeIn (storeForm.get(), fadeMs);
    storeForm->toFront (true);
}

void StorePresetForm::fillFromCurrentPreset()
{
    const auto selection = link.getState().presetSelection.load();
    const int preset = selection.preset;
    filledForDsp = selection.chosenDsp();
    const auto& data = link.getData();
    const auto names = data.getPresetNames();
    const auto descriptions = data.getPresetDescriptions();

    // StringArray gives the empty text for a preset outside the list (none reported: -1).
    if (auto* field = findField (nameRow))
        field->editor->setText (names[preset], true);
    if (auto* field = findField (descriptionRow))
        field->editor->setText (descriptions[preset], true);

    if (auto* location = findLocation())
    {
        location->Hide();
        location->clear();
        for (int i = 0; i < names.size(); ++i)
            location->addItem (locationText (i, names[i]), i + 1, true, juce::Colour());
        // Without a current preset (none reported yet, or a DSP switch unanswered) there is
        // no default destination: the one shown before may be of the DSP just left.
        if (preset < 0)
            location->selectedText = {};
        location->setSelectedId (preset + 1);
    }
}

void StorePresetForm::followDsp()
{
    // The form names a preset of the DSP it was filled for; once the module has reported
    // what another DSP plays, it shows that one's.
    const auto selection = link.getState().presetSelection.load();
    if (! storeForm->isVisible() || selection.chosenDsp() == filledForDsp
        || selection.isSwitching() || selection.preset == PresetSelection::none)
        return;

    fillFromCurrentPreset();
}

void StorePresetForm::SubmitStoreForm (const juce::HashMap<juce::String, juce::String>& values)
{
    const auto name = values[nameRow];
    const auto description = values[descriptionRow];
    const auto location = values[locationRow];
    // The item's text begins with the preset's three digits.
    const int preset = std::atoi (location.substring (0, numberDigits).toRawUTF8());

    const auto refuse = [this] (const juce::String& text) { dialog.Open (VynDialogWindow::errorType, errorTitle, text, nullptr); };
    if (name.isEmpty())
        return refuse (nameError);
    if (description.isEmpty())
        return refuse (descriptionError);
    if (location.isEmpty() || preset < 0 || preset > 127)
        return refuse (locationError);

    // The module stores what the chosen DSP plays: never under the number and name taken
    // from the preset of another.
    if (link.getState().presetSelection.load().chosenDsp() != filledForDsp)
    {
        refuse (dspChangedError);
        followDsp();
        return;
    }

    // Only a store that went out may change what the editor shows; the form stays open
    // until the module answers.
    if (! link.sendRequest (ModuleRequest::StorePreset (preset, name, description)))
    {
        showNotSent (dialog);
        return;
    }

    // What the module stores, which the next download brings: a character it cannot take
    // goes out as another.
    const auto storedName = ProtocolEncoding::textAsSent (name);
    const auto storedDescription = ProtocolEncoding::textAsSent (description);
    link.setPresetTexts (preset, storedName, storedDescription);
    callCopyOf (onPresetStored, preset, storedName, storedDescription);
}

void StorePresetForm::CancelStoreForm()
{
    fadeOut();
}

void StorePresetForm::fadeOut()
{
    // Fades a picture of the form when it shows; hides the form itself at once.
    animator().fadeOut (storeForm.get(), fadeMs);
}

void StorePresetForm::refresh()
{
    if (link.takeStoreReplied())
        fadeOut();
    followDsp();
}
