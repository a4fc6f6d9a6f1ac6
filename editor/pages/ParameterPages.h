#pragma once

#include "editor/pages/EditorPage.h"
#include "editor/pages/ParameterPage.h"

// The "Edit Engine" and "Edit Effects" tabs and when they follow the module: the effect
// page is built when the download completes and its values read whenever its tab is
// selected; the engine page is built for the current sound's engine when its tab is
// selected and again, while it is shown, when the engine or the engine range the module
// reports is not the one it was built for, and the values it shows are read after every
// engine range the module reports. On each tick the values the module reported reach the
// sliders of both pages.
class ParameterPages : public EditorPage
{
public:
    static constexpr const char* engineTabName = "Edit Engine";
    static constexpr const char* effectsTabName = "Edit Effects";

    static inline const juce::Colour engineHeadingText { 0xfffbd67d };
    // The framework's dark grey, written out: juce::Colours lives in another file, whose
    // statics may not be made yet when this one is.
    static inline const juce::Colour engineHeadingBackground { 0xff555555 };

    ParameterPages (PluginUI& ui, LinkAccess& link, const ModuleVocabulary& vocabulary,
                    MobileStyleTextEditor& valueEntryOverlay, juce::Label* engineNameLabel);

    // Rebuild the Edit Engine page for the current sound's engine range, and the Edit
    // Effects page for the effect range; ranges are cut to the downloaded list.
    void MakeSynthParameters();
    void MakeEffectParameters();

    // The sound buttons followed a newly reported sound or engine range: while the Edit
    // Engine tab is shown its page is rebuilt if the engine changed, and its values read.
    void followCurrentSound();

    void linkWasReset() override;
    void downloadCompleted() override;
    void refresh() override;
    void tabShown (int tabIndex, const juce::String& tabName) override;

    // Made before the pages and gone after them: their sliders tell it when they go.
    ParameterValueEntry valueEntry;
    ParameterPage engine, effects;

private:
    // What the Edit Engine page stands for: the current sound's engine and the range reported.
    struct EngineSource
    {
        int engine;
        AtomicIndexPair::Pair range;

        bool operator== (const EngineSource& o) const noexcept  { return engine == o.engine && range == o.range; }
        bool operator!= (const EngineSource& o) const noexcept  { return ! operator== (o); }
    };

    bool isLinkUp() const;
    EngineSource currentEngineSource() const;

    LinkAccess& link;
    const ModuleVocabulary& vocabulary;
    juce::Label* engineNameLabel;
    bool engineShown = false;
    std::optional<EngineSource> engineBuiltFor; // none: not built since the last reset

    JUCE_DECLARE_NON_COPYABLE (ParameterPages)
};
