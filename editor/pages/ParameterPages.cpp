#include "editor/pages/ParameterPages.h"

namespace
{
    const ParameterPage::Look engineLook { ParameterPages::engineTabName, 60, 160, ParameterFlow::Bands::belowDeepestColumn };
    const ParameterPage::Look effectsLook { ParameterPages::effectsTabName, 10, 120, ParameterFlow::Bands::belowFirstColumn };
}

ParameterPages::ParameterPages (PluginUI& ui, LinkAccess& l, const ModuleVocabulary& v, MobileStyleTextEditor& entryOverlay,
                                juce::Label* nameLabel)
    : valueEntry (entryOverlay),
      engine (ui, l, v, valueEntry, engineLook,
              [] (const ParamSpecsStruct&) { return ParameterPage::PartColours { engineHeadingText, engineHeadingBackground, {} }; }),
      effects (ui, l, v, valueEntry, effectsLook,
               [&v] (const ParamSpecsStruct& p)
               {
                   // By the effect's module key; an unknown key gives transparent black.
                   const juce::Colour c (v.effectColours[p.id.substring (0, 3)]);
                   return ParameterPage::PartColours { c.withBrightness (0.0f), c, c };
               }),
      link (l),
      vocabulary (v),
      engineNameLabel (nameLabel)
{
}

bool ParameterPages::isLinkUp() const
{
    // While downloading, the lists and ranges are still those of no connection or a part.
    const auto& state = link.getState();
    return state.isConnected && state.syncState != LinkState::downloading;
}

ParameterPages::EngineSource ParameterPages::currentEngineSource() const
{
    // A sound outside the list counts as engine 0.
    const auto& state = link.getState();
    return { link.getData().getSoundEngine (state.currentSound).value_or (0), state.engineParamRange.load() };
}

void ParameterPages::MakeSynthParameters()
{
    const auto source = currentEngineSource();
    if (engineNameLabel != nullptr)
        engineNameLabel->setText (vocabulary.engineNames[source.engine], juce::dontSendNotification);

    const bool built = engine.build (link.getData().getParameters (source.range.first, source.range.last));
    engineBuiltFor = built ? std::optional<EngineSource> (source) : std::nullopt;
}

void ParameterPages::MakeEffectParameters()
{
    const auto range = link.getState().effectParamRange.load();
    effects.build (link.getData().getParameters (range.first, range.last));
}

void ParameterPages::followCurrentSound()
{
    if (! engineShown)
        return;

    // The engine's change and its range come in separate replies: after two quick sound
    // changes the change is taken on the tick of the first sound's range, and only the
    // second range shows that the page stands for the wrong parameters. After a reset the
    // page is empty even when the engine stayed the same.
    if (link.takeEngineChanged() || engineBuiltFor != currentEngineSource())
        MakeSynthParameters();

    const auto range = engineBuiltFor.has_value() ? engineBuiltFor->range : link.getState().engineParamRange.load();
    link.startValueRead (range.first, range.last, ValueReadPurpose::engine);
}

void ParameterPages::linkWasReset()
{
    engine.clear();
    effects.clear();
    engineBuiltFor.reset();
}

void ParameterPages::downloadCompleted()
{
    MakeEffectParameters();
}

void ParameterPages::refresh()
{
    const auto changed = link.takeParameterChanges();
    if (changed.isEmpty())
        return;

    engine.showReportedValues (changed);
    effects.showReportedValues (changed);
}

void ParameterPages::tabShown (int, const juce::String& tabName)
{
    engineShown = tabName == engineTabName;
    if (! isLinkUp())
        return;

    if (engineShown)
    {
        if (link.getData().getNumParameters() == 0)
            return;

        MakeSynthParameters();
        // Until the module has named its current sound there is no range to ask for.
        if (const int sound = link.getState().currentSound; sound >= 0)
            link.sendRequest (ModuleRequest::GetEngineParamRange (sound));
        return;
    }

    if (tabName == effectsTabName)
    {
        const auto range = link.getState().effectParamRange.load();
        link.startValueRead (range.first, range.last, ValueReadPurpose::effects);
    }
}
