#pragma once

#include "editor/protocol/ModuleCommand.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <optional>

// Builders of every message the editor sends to the module, byte for byte. A builder
// given a number outside what its bytes can carry (a value outside 0..127, a 14-bit
// number outside 0..16383, a ParamValue operation other than 0..2) returns nothing, so
// no invalid frame can reach the module.
namespace ModuleRequest
{
    using Frame = std::optional<juce::MidiMessage>;

    Frame SelectDsp (int dsp);
    Frame SelectPreset (int activeDsp, int preset);
    Frame GetGlobal (int type);
    Frame SetGlobal (int type, int value);
    Frame GetCurrentPreset();
    Frame GetPresetName (int preset);
    Frame GetPresetDescription (int preset);
    Frame StorePreset (int preset, const juce::String& name, const juce::String& description);
    Frame InitPreset (int preset);
    Frame GetSoundCount();
    Frame GetSoundEntry (int position);
    Frame GetCurrentSound();
    Frame SelectSound (int soundNumber);
    Frame GetEngineParamRange (int currentSound);
    Frame GetEffectParamRange();
    Frame GetParamSpec (int position);
    Frame ParamValue (ParamValueOp op, int paramIndex, int value = 0);
    Frame GetParamCount();
    Frame SetMidiMapCc (int cc, int slot);

    // SystemCommand and its sub-commands.
    Frame FirmwareUpdate();
    Frame ExportBank();
    Frame ListBankFiles();
    Frame ImportBank (const juce::String& fileName);
    Frame ExportPreset (int preset);
    Frame ListPresetFiles();
    Frame ImportPreset (int preset, const juce::String& fileName);
    Frame ListExpansionFiles();
    Frame InstallExpansion (const juce::String& fileName);
    Frame ListInstalledExpansions();
    Frame UninstallExpansion (const juce::String& fileName);
    Frame GetDeviceInfo (int item);

    // Control change Bn 7B 00 for channel 1..16: sent to the module when the keyboard input changes.
    Frame AllNotesOff (int channel);
}
