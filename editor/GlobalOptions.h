#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/midi/KeyboardMidiInput.h"
#include "editor/settings/SettingsFile.h"
#include "widgets/VynDialogWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The stored settings and what they set up: the settings file and the optional MIDI
// keyboard input that the bottom bar's list chooses, whose messages the link passes on to
// the module. The only key the editor writes is "KeyboardMidiInput", the name of that
// input (empty: none). A save of the file that fails is told in the dialog. Message thread
// only.
class GlobalOptions
{
public:
    static inline const juce::String keyboardInputKey { "KeyboardMidiInput" };

    // What the user is told when the input chosen in the list does not play.
    static juce::String notOpenedText (const juce::String& inputName);
    // What the user is told when the settings file could not be written.
    static juce::String notSavedText (const juce::File& file, const SettingsFile::SaveFailure& failure);

    // `keyboardList` lists "OFF" first, then the MIDI inputs by name; it and `dialog` outlive this.
    GlobalOptions (MidiPorts& ports, LinkAccess& link, juce::ComboBox& keyboardList, VynDialogWindow& dialog);
    ~GlobalOptions();

    // Reads the file again and applies every stored pair in stored order.
    void applyStoredSettings();

    // Applies and stores one setting.
    void SetGlobalOption (const juce::String& key, const juce::String& value);

    // Opens the input of that name as the keyboard input and, if `save`, stores the choice.
    void SetMidiKeyboard (const juce::String& name, bool save);

    // The list's change handler, also when an input is chosen again: All Notes Off, then the
    // chosen input (or none), opened anew; an input that is gone or will not open is reported.
    void HandleKeyboardInputChanged();

    SettingsFile& getSettingsFile() noexcept             { return settingsFile; }
    const KeyboardMidiInput& getKeyboardInput() const    { return keyboardInput; }

private:
    void selectKeyboardItem (const juce::String& name);

    LinkAccess& link;
    juce::ComboBox& keyboardList;
    VynDialogWindow& dialog;
    SettingsFile settingsFile;
    KeyboardMidiInput keyboardInput;

    JUCE_DECLARE_NON_COPYABLE (GlobalOptions)
};
