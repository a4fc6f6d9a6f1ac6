#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/EditorPage.h"
#include "editor/vocabulary/ModuleVocabulary.h"
#include "layout/PluginUI.h"
#include "widgets/SquareButton.h"

// The "Sounds" tab: the module's sound list as a grid of buttons, six to a row, each with
// the sound's name and the icon of the engine that plays it. A click selects the sound;
// the mark follows what the module reports.
class SoundPage : public EditorPage
{
public:
    static constexpr const char* tabName = "Sounds";
    static constexpr int columns = 6;
    static constexpr int rowHeight = 65;
    static constexpr int buttonHeight = 60;

    SoundPage (PluginUI& ui, LinkAccess& link, const ModuleVocabulary& vocabulary);
    ~SoundPage() override;

    // Rebuilds the page from the downloaded sound list.
    void FillSoundList();

    // Selects the sound by its own number (not its position), while connected.
    void HandleSoundClick (const SoundSpecsStruct& sound);

    void linkWasReset() override;
    void downloadCompleted() override;
    void refresh() override;

    // After the marks followed a newly reported sound (or a newly reported engine range):
    // where the Edit Engine page follows the current sound.
    std::function<void()> onCurrentSoundShown;

    juce::Component soundsContent;
    juce::Viewport soundsViewport;
    juce::OwnedArray<SquareButton> soundButtons;

private:
    PluginUI& ui;
    LinkAccess& link;
    const ModuleVocabulary& vocabulary;
    bool marksPending = false; // new buttons, not yet marked

    JUCE_DECLARE_NON_COPYABLE (SoundPage)
};
