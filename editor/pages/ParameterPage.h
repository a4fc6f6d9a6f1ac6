#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/ParameterFlow.h"
#include "editor/pages/ParameterValueEntry.h"
#include "editor/pages/VynKestalParamSlider.h"
#include "editor/vocabulary/ModuleVocabulary.h"
#include "layout/PluginUI.h"

#include <unordered_map>

// One of the two parameter tabs: a slider per parameter under its group's heading, in the
// flow of ParameterFlow, in a viewport that scrolls by dragging. A moved slider sends its
// value to the module at once; a double click on a 0..127 parameter's text opens the value
// entry. Between builds, reported values reach the sliders through showReportedValues.
class ParameterPage
{
public:
    struct Look
    {
        const char* tabName;
        int viewportTop;
        int viewportHeightLess;      // the viewport is the page's height less this
        ParameterFlow::Bands bands;
    };

    // How a page colours a heading and a slider by the parameter it stands for.
    struct PartColours
    {
        juce::Colour headingText, headingBackground;
        std::optional<juce::Colour> bar; // none: the slider's own
    };
    // Asked with the group's first parameter for a heading, with the parameter for a slider.
    using Colouring = std::function<PartColours (const ParamSpecsStruct& parameter)>;

    static constexpr int rowHeight = 65;
    static constexpr int headingHeight = 55;
    static constexpr float headingFontHeight = 22.0f;
    static constexpr int firstColumnX = 10;
    static constexpr int columnGap = 10;
    static constexpr int columnSpare = 60;

    ParameterPage (PluginUI& ui, LinkAccess& link, const ModuleVocabulary& vocabulary, ParameterValueEntry& valueEntry,
                   Look look, Colouring colouring);
    ~ParameterPage();

    // Rebuilds the page from these parameters (a range of the downloaded list), with
    // their values and texts as the list holds them. False when the layout lacks the tab.
    bool build (const juce::Array<ParamSpecsStruct>& parameters);

    // Deletes every slider and heading; a value entry open for one of them closes.
    void clear();

    // Shows the values the module reported; only sliders whose value or text changed repaint.
    void showReportedValues (const juce::Array<ParamSpecsStruct>& changed);

    // The first slider of the page with this parameter index, or null.
    VynKestalParamSlider* findSlider (int paramIndex) const;

    static int columnWidthFor (int pageWidth) noexcept   { return (pageWidth - columnSpare) / ParameterFlow::columns; }

    const Look look;
    juce::OwnedArray<VynKestalParamSlider> sliders;
    juce::OwnedArray<juce::Label> groupLabels;
    juce::Component content;
    juce::Viewport viewport;

private:
    void sendValue (VynKestalParamSlider& slider, int paramIndex);

    PluginUI& ui;
    LinkAccess& link;
    const ModuleVocabulary& vocabulary;
    ParameterValueEntry& valueEntry;
    const Colouring colouring;
    std::unordered_map<int, VynKestalParamSlider*> sliderByIndex;

    JUCE_DECLARE_NON_COPYABLE (ParameterPage)
};
