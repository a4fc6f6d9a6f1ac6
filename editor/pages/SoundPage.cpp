/*
 * Builds the Sounds tab's grid from the downloaded sound list, with one button per sound showing
 * its engine's icon, and marks the sound the module reports. refresh runs on each tick. It marks
 * after a report or after a rebuild. Only a reported sound calls onCurrentSoundShown.
 */
#include "editor/pages/SoundPage.h"
#include "editor/EmbeddedImage.h"
#include "editor/pages/PageViewport.h"
#include "widgets/CallbackCopy.h"

namespace
{
    constexpr int viewportTop = 10;
    constexpr int viewportHeightLess = 120;
    constexpr int firstColumnX = 10;
    constexpr int columnGap = 5;
    constexpr int columnSpare = 45;
}

SoundPage::SoundPage (PluginUI& u, LinkAccess& l, const ModuleVocabulary& v) : ui (u), link (l), vocabulary (v)
{
}

SoundPage::~SoundPage()
{
    soundButtons.clear();
}

void SoundPage::FillSoundList()
{
    auto* page = ui.tabs->getTabContentComponentByTabName (tabName);
    if (page == nullptr)
        return;

    const int width = page->getWidth(), height = page->getHeight();
    soundButtons.clear();

    const auto sounds = link.getData().getSoundList();
    // For example, with a width of 800 each column is (800 - 45) / 6 = 125 wide. Sound 7 then sits
    // at x = 1 * 130 + 10 = 140 and y = 65.
    const int columnWidth = (width - columnSpare) / columns;
    for (int i = 0; i < sounds.size(); ++i)
    {
        const auto sound = sounds[i];
        auto* button = soundButtons.add (std::make_unique<SquareButton> (sound.name, 0));
        // The sound is captured by value, so the click sends that entry's own number.
        button->onClick = [this, sound] (const juce::MouseEvent&) { HandleSoundClick (sound); };
        soundsContent.addAndMakeVisible (*button);
        button->setBounds ((i % columns) * (columnWidth + columnGap) + firstColumnX, (i / columns) * rowHeight,
                           columnWidth, buttonHeight);
        button->setImage (getImageFromResourceFileName (vocabulary.engineIcons[sound.engine]));
    }

    // One row more than the full rows. For 13 sounds this is 2 * 65 + 65 = 195, which holds the
    // third, partly filled row.
    soundsContent.setBounds (0, 0, width, (sounds.size() / columns) * rowHeight + rowHeight);
    placePageViewport (soundsViewport, soundsContent, *page, { 0, viewportTop, width, height - viewportHeightLess });

    // New buttons carry no mark: the next tick marks the current sound even when the
    // module reports nothing new.
    marksPending = true;
}

void SoundPage::HandleSoundClick (const SoundSpecsStruct& sound)
{
    // While disconnected, a click sends nothing and changes no mark.
    if (link.getState().isConnected)
        link.sendRequest (ModuleRequest::SelectSound (sound.number));
}

void SoundPage::linkWasReset()
{
    soundButtons.clear();
}

void SoundPage::downloadCompleted()
{
    FillSoundList();
}

void SoundPage::refresh()
{
    if (soundButtons.isEmpty())
        return;

    const auto reported = link.takeSoundToMark();
    if (! reported && ! marksPending)
        return;

    marksPending = false;
    // After a rebuild with no new report, the marks follow the state's current sound.
    const int current = reported.value_or (link.getState().currentSound.load());
    for (int i = 0; i < soundButtons.size(); ++i)
        soundButtons[i]->setOnState (i == current);

    // A mark redrawn only because of a rebuild does not call onCurrentSoundShown.
    if (reported)
        callCopyOf (onCurrentSoundShown);
}
