#include "editor/GlobalOptions.h"
#include "editor/BottomBar.h"
#include "editor/NotSentDialog.h"

GlobalOptions::GlobalOptions (MidiPorts& ports, LinkAccess& l, juce::ComboBox& list, VynDialogWindow& d)
    : link (l), keyboardList (list), dialog (d), keyboardInput (ports, link.getKeyboardInputCallback())
{
    // Told once for each kind of failure, not at every try: the file says again only after a
    // save that worked.
    settingsFile.onSaveFailed = [this] (const SettingsFile::SaveFailure& failure)
    {
        showNotPossible (dialog, notSavedText (settingsFile.getFile(), failure));
    };
}

juce::String GlobalOptions::notOpenedText (const juce::String& inputName)
{
    return "The MIDI input \"" + inputName + "\" could not be opened, so it does not play the Kestal. "
           "Please check that it is connected, then choose it again.";
}

juce::String GlobalOptions::notSavedText (const juce::File& file, const SettingsFile::SaveFailure& failure)
{
    const auto path = "\"" + file.getFullPathName() + "\"";
    // Trying again would not help: what others wrote into the file makes it too large, and
    // only the user can make it smaller.
    if (failure.kind == SettingsFile::SaveFailure::Kind::documentTooLarge)
        return "The settings could not be saved: written again, " + path + " would hold "
               + juce::String (failure.documentBytes) + " bytes, more than the " + juce::String (SettingsFile::maxFileBytes)
               + " the editor can read back, so it was left as it was. To keep your settings, quit the editor, "
                 "remove what you do not need from that file (or delete it), then choose them again.";

    return "The settings could not be saved to " + path + ": " + failure.what
           + ". The editor tries again at the next change, every minute and when it quits.";
}

GlobalOptions::~GlobalOptions() = default;

void GlobalOptions::applyStoredSettings()
{
    const auto stored = settingsFile.reload();
    for (int i = 0; i < stored.size(); ++i)
        SetGlobalOption (stored.getAllKeys()[i], stored.getAllValues()[i]);
}

void GlobalOptions::SetGlobalOption (const juce::String& key, const juce::String& value)
{
    if (key == keyboardInputKey)
    {
        selectKeyboardItem (value);
        SetMidiKeyboard (value, false);
    }
    settingsFile.setValue (key, value);
}

void GlobalOptions::selectKeyboardItem (const juce::String& name)
{
    // Two inputs of one name are one choice: the item shown stays when it has the name, or
    // choosing the second of them would select the first, whose notice selects again, and
    // so on without end. Otherwise the first item of that name; its change notice comes later.
    const int shown = keyboardList.getSelectedItemIndex();
    if (shown >= 0 && keyboardList.getItemText (shown) == name)
        return;

    for (int i = 0; i < keyboardList.getNumItems(); ++i)
    {
        if (keyboardList.getItemText (i) == name)
        {
            keyboardList.setSelectedId (keyboardList.getItemId (i), juce::sendNotificationAsync);
            return;
        }
    }
}

void GlobalOptions::SetMidiKeyboard (const juce::String& name, bool save)
{
    const auto listed = keyboardInput.open (name);
    if (listed && save)
        SetGlobalOption (keyboardInputKey, *listed);
}

void GlobalOptions::HandleKeyboardInputChanged()
{
    keyboardInput.stop();
    // Notes held on the input just left would otherwise sound on.
    link.sendAllNotesOff();

    const int index = keyboardList.getSelectedItemIndex();
    if (keyboardList.getSelectedId() <= BottomBar::keyboardOffId || index < 0)
        SetGlobalOption (keyboardInputKey, {});
    else
    {
        const auto name = keyboardList.getItemText (index);
        SetMidiKeyboard (name, true);
        // The list keeps the item chosen (and the file a listed input's name, so the next
        // start tries it again): the user must learn that it does not play.
        if (! keyboardInput.isPlaying())
            showNotPossible (dialog, notOpenedText (name));
    }
}
