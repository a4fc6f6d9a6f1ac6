#include "editor/link/PlayedPreset.h"

PlayedPreset PlayedPreset::of (const LinkAccess& link)
{
    const auto selection = link.getState().presetSelection.load();
    PlayedPreset played;
    played.dsp = selection.chosenDsp();
    // Between a change and the module's report of it, and while a download refills the
    // lists, what the module plays is not known.
    if (selection.isSwitching() || selection.preset == PresetSelection::none
        || link.getState().syncState.load() != LinkState::running)
        return played;

    played.preset = selection.preset;
    const auto& data = link.getData();
    // StringArray gives the empty text for a preset outside the list.
    played.name = data.getPresetNames()[played.preset];
    played.description = data.getPresetDescriptions()[played.preset];
    return played;
}

juce::String PlayedPreset::changedWhileOpenText (const juce::String& openView, const juce::String& whatWasNotDone) const
{
    return "While this " + openView + " was open, what the Kestal plays changed: it now plays preset "
           + juce::String::formatted ("%03d", preset) + " \"" + name + "\" on DSP " + juce::String (dsp + 1)
           + ", so nothing was " + whatWasNotDone + ". ";
}

void SeenPreset::texts (int preset, const juce::String& name, const juce::String& description)
{
    if (seen.preset == preset)
    {
        seen.name = name;
        seen.description = description;
    }
}

SeenPreset::Verdict SeenPreset::check (const PlayedPreset& played)
{
    // A change that ended where it began changed nothing the user saw.
    if (played == seen)
        return Verdict::asSeen;
    if (! played.isKnown())
        return Verdict::notReported;

    seen = played;
    return Verdict::changed;
}
