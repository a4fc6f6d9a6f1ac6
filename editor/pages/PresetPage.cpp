/*
 * Builds the Presets tab's grid from the downloaded names and descriptions, and keeps its texts
 * and mark in step with the link. downloadCompleted rebuilds the grid and linkWasReset empties it.
 * On each tick, refresh applies the text changes taken from the link, and then re-marks the
 * buttons only when the current preset differs from shownPreset.
 */
#include "editor/pages/PresetPage.h"
#include "editor/pages/PageViewport.h"

namespace
{
    // 16 rows of 8 columns give 128 positions; at 120 per row the content is 1920 high.
    constexpr int contentHeight = 16 * PresetPage::rowHeight; // 128 presets, whatever arrived
    constexpr int viewportTop = 60;
    constexpr int viewportHeightLess = 160;
    constexpr int firstColumnX = 10;
    constexpr int columnGap = 5;
    constexpr int columnSpare = 55;

    juce::String buttonText (int preset, const juce::String& name)
    {
        return juce::String::formatted ("%03d: ", preset) + name;
    }
}

PresetPage::PresetPage (PluginUI& u, LinkAccess& l) : ui (u), link (l)
{
}

// The buttons and labels are deleted while presetsContent, which holds them, still exists.
PresetPage::~PresetPage()
{
    presetButtons.clear();
    presetDescriptionLabels.clear();
}

void PresetPage::FillPresetList()
{
    auto* page = ui.tabs->getTabContentComponentByTabName (tabName);
    if (page == nullptr)
        return;

    // Hidden during the rebuild. It is shown again at the end only if its tab is selected.
    page->setVisible (false);
    const int width = page->getWidth(), height = page->getHeight();
    // For example, with a width of 1000 each column is (1000 - 55) / 8 = 118 wide. Preset 9 then
    // sits at x = 1 * 123 + 10 = 133 and y = (9 / 8) * 120 = 120.
    const int columnWidth = (width - columnSpare) / columns;
    const auto columnX = [columnWidth] (int position) { return (position % columns) * (columnWidth + columnGap) + firstColumnX; };

    // The old children are removed before the arrays that own them are cleared, so the content
    // never holds a deleted component.
    for (int i = presetsContent.getNumChildComponents(); --i >= 0;)
        presetsContent.removeChildComponent (i);
    presetsContent.setBounds (0, 0, width, contentHeight);
    placePageViewport (presetsViewport, presetsContent, *page, { 0, viewportTop, width, height - viewportHeightLess });

    const auto& data = link.getData();
    const auto names = data.getPresetNames();
    presetButtons.clear();
    for (int i = 0; i < names.size(); ++i)
    {
        // A button's index is both the number it shows and the position its click selects.
        auto* button = presetButtons.add (std::make_unique<SquareButton> (buttonText (i, names[i]), 0));
        button->onClick = [this, i] (const juce::MouseEvent&) { HandlePresetClick (i); };
        presetsContent.addAndMakeVisible (*button);
        button->setBounds (columnX (i), (i / columns) * rowHeight, columnWidth, buttonHeight);
    }

    const auto descriptions = data.getPresetDescriptions();
    presetDescriptionLabels.clear();
    for (int i = 0; i < descriptions.size(); ++i)
    {
        // The label gets the description as both its component name and its text.
        auto* label = presetDescriptionLabels.add (std::make_unique<juce::Label> (descriptions[i], descriptions[i]));
        presetsContent.addAndMakeVisible (*label);
        label->setBounds (columnX (i), (i / columns) * rowHeight + buttonHeight, columnWidth, descriptionHeight);
    }

    // New buttons carry no mark: the next tick marks the current preset even when it is
    // the one marked before the page was rebuilt.
    shownPreset = -2;

    // Fading in a tab that is not selected would lay it over the selected one; the tabs
    // show it when it is selected.
    if (ui.tabs->getCurrentTabName() == tabName)
        juce::Desktop::getInstance().getAnimator().fadeIn (page, fadeInMs);
}

void PresetPage::HandlePresetClick (int position)
{
    link.selectPreset (position);
}

void PresetPage::ShowPresetTexts (int preset, const juce::String& name, const juce::String& description)
{
    // OwnedArray's operator[] yields nullptr out of range, so a preset past the grid changes
    // nothing.
    if (auto* button = presetButtons[preset])
        button->setText (buttonText (preset, name));
    if (auto* label = presetDescriptionLabels[preset])
        label->setText (description, juce::dontSendNotification);
}

void PresetPage::linkWasReset()
{
    presetButtons.clear();
    presetDescriptionLabels.clear();
}

void PresetPage::downloadCompleted()
{
    FillPresetList();
}

void PresetPage::refresh()
{
    // Texts the module reported again (after an initialisation or an import).
    for (const auto& texts : link.takePresetTextChanges())
        ShowPresetTexts (texts.preset, texts.name, texts.description);

    const int current = link.getState().currentPreset();
    // An empty grid has nothing to mark. An unchanged current preset leaves the marks as they are.
    if (presetButtons.isEmpty() || shownPreset == current)
        return;

    shownPreset = current;
    // A current preset that matches no index leaves every button unmarked.
    for (int i = 0; i < presetButtons.size(); ++i)
        presetButtons[i]->setOnState (i == current);
}
