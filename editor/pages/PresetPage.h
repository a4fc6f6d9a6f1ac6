#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/EditorPage.h"
#include "layout/PluginUI.h"
#include "widgets/SquareButton.h"

// The "Presets" tab: the module's preset memories as a grid of buttons, eight to a row,
// each with its number and name and the preset's description under it. A click selects
// the preset on the active DSP; the mark follows what the module reports, not the click.
// A preset initialised or imported shows the texts the module reports for it afterwards.
class PresetPage : public EditorPage
{
public:
    static constexpr const char* tabName = "Presets";
    static constexpr int columns = 8;
    static constexpr int rowHeight = 120;
    static constexpr int buttonHeight = 60;
    static constexpr int descriptionHeight = 20;
    static constexpr int fadeInMs = 350;

    PresetPage (PluginUI& ui, LinkAccess& link);
    ~PresetPage() override;

    // Rebuilds the page from the downloaded names and descriptions.
    void FillPresetList();

    // Selects the preset at a grid position on the DSP the user chose last (also before the
    // module has answered that switch), while connected and once a DSP is known.
    void HandlePresetClick (int position);

    // A stored preset's new texts on its button and label, where the page has them.
    void ShowPresetTexts (int preset, const juce::String& name, const juce::String& description);

    void linkWasReset() override;
    void downloadCompleted() override;
    void refresh() override;

    // Laid out in this order: the content goes after the widgets it holds.
    juce::Component presetsContent;
    juce::Viewport presetsViewport;
    juce::OwnedArray<SquareButton> presetButtons;
    juce::OwnedArray<juce::Label> presetDescriptionLabels;

private:
    PluginUI& ui;
    LinkAccess& link;
    int shownPreset = -2; // the preset last marked; -2 before any

    JUCE_DECLARE_NON_COPYABLE (PresetPage)
};
