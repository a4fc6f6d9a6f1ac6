#pragma once

#include "editor/link/LinkAccess.h"

// The preset the module plays, as the editor shows it: the DSP, the preset (none while the
// module has not reported it, or while a download refills the lists) and that preset's texts
// as the editor holds them.
struct PlayedPreset
{
    int dsp = PresetSelection::none;
    int preset = PresetSelection::none;
    juce::String name, description;

    static PlayedPreset of (const LinkAccess& link);

    bool isKnown() const noexcept  { return preset >= 0; }
    bool operator== (const PlayedPreset& o) const
    {
        return dsp == o.dsp && preset == o.preset && name == o.name && description == o.description;
    }
    bool operator!= (const PlayedPreset& o) const  { return ! operator== (o); }

    // What a view that covered the grid says when the module came to play this preset while
    // it was open (`openView`: "form", "list"), and what was therefore not done.
    juce::String changedWhileOpenText (const juce::String& openView, const juce::String& whatWasNotDone) const;
};

// What the user last saw the module play, kept by a view that covers the preset grid while it
// is open and acts on the preset played (the store form, the preset file list): it acts only
// on what the user saw, and after a change it refuses once and tells what is played now.
class SeenPreset
{
public:
    enum class Verdict
    {
        asSeen,
        notReported, // changed, and the module has not yet reported what it plays now
        changed      // the user is to be told; what is played counts as seen from then on
    };

    void see (const PlayedPreset& played)  { seen = played; }
    // The editor gave the preset new texts (a store it sent): what the user saw changes with them.
    void texts (int preset, const juce::String& name, const juce::String& description);
    Verdict check (const PlayedPreset& played);

private:
    PlayedPreset seen;
};
