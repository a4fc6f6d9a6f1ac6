/*
 * Builds a parameter tab's group headings and sliders from a slice of the parameter list and keeps
 * them in step with the module. build asks ParameterFlow for grid cells and turns them into pixel
 * positions. It wires each slider to send its moved value and to open the value entry on a double
 * click. It also indexes the sliders by parameter index so that showReportedValues can find them.
 * The index map holds raw pointers into the owned sliders, so clear empties it before deleting
 * them.
 */
#include "editor/pages/ParameterPage.h"
#include "editor/pages/PageViewport.h"
#include "widgets/CallbackCopy.h"
#include "widgets/TruncatedInt.h"

ParameterPage::ParameterPage (PluginUI& u, LinkAccess& l, const ModuleVocabulary& v, ParameterValueEntry& entry,
                              Look lk, Colouring c)
    : look (lk), ui (u), link (l), vocabulary (v), valueEntry (entry), colouring (std::move (c))
{
}

ParameterPage::~ParameterPage()
{
    clear();
}

void ParameterPage::clear()
{
    // The map goes first so that it never points at deleted sliders.
    sliderByIndex.clear();
    sliders.clear();
    groupLabels.clear();
}

bool ParameterPage::build (const juce::Array<ParamSpecsStruct>& parameters)
{
    auto* page = ui.tabs->getTabContentComponentByTabName (look.tabName);
    if (page == nullptr)
        return false;

    // The old build is cleared only once the tab is known to exist; a missing tab leaves the
    // previous build standing.
    clear();

    const int width = page->getWidth(), height = page->getHeight();
    const int columnWidth = columnWidthFor (width);
    // For example, a page 1060 wide gives columns (1060-60)/5 = 200 wide, and column 2 starts at
    // 2*(200+10)+10 = 430.
    const auto columnX = [columnWidth] (int column) { return column * (columnWidth + columnGap) + firstColumnX; };

    juce::StringArray groups;
    groups.ensureStorageAllocated (parameters.size());
    for (const auto& p : parameters)
        groups.add (p.group);
    const auto flow = ParameterFlow::layOut (groups, look.bands);

    for (const auto& heading : flow.headings)
    {
        // firstParameter is a position in the list passed to layOut, which is built from
        // parameters in the same order.
        const auto& first = parameters.getReference (heading.firstParameter);
        const auto colours = colouring (first);
        // The group text holds the module key, "_" and the group code.
        const auto title = vocabulary.groupNames[first.group.substring (4, 7)];
        auto* label = groupLabels.add (std::make_unique<juce::Label> (juce::String(), title));
        label->setFont (juce::Font (headingFontHeight, juce::Font::plain));
        label->setColour (juce::Label::textColourId, colours.headingText);
        label->setColour (juce::Label::backgroundColourId, colours.headingBackground);
        label->setJustificationType (juce::Justification::centred);
        label->setBounds (columnX (heading.cell.column), heading.cell.row * rowHeight, columnWidth, headingHeight);
        content.addAndMakeVisible (*label);
    }

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& p = parameters.getReference (i);
        auto* slider = sliders.add (std::make_unique<VynKestalParamSlider> (columnWidth, p.maxValue, p.index, p.id, p.name));
        content.addAndMakeVisible (*slider);
        // The value is set without notification, so building sends nothing to the module.
        slider->setValue (p.value, juce::dontSendNotification);
        slider->shownValue = p.value;
        slider->valueText = p.valueText;

        const int index = p.index;
        // The raw slider pointer stays valid while the slider is in sliders, and clear deletes
        // both together.
        slider->onValueChange = [this, slider, index] { sendValue (*slider, index); };
        slider->onValueBoxDoubleClick = [this, slider] (int value, const juce::String& name) { valueEntry.open (*slider, value, name); };

        const auto cell = flow.parameters[(size_t) i];
        slider->setTopLeftPosition (columnX (cell.column), cell.row * rowHeight);
        if (const auto bar = colouring (p).bar)
        {
            slider->barColour = *bar;
            slider->repaint();
        }
        // emplace ignores later sliders with the same index, so findSlider and reported values
        // reach only the first one.
        sliderByIndex.emplace (index, slider); // the first slider of an index keeps it
    }

    // The content's height is rows times 65; for example, 4 rows give 260 pixels, and anything
    // taller than the viewport scrolls by dragging.
    content.setBounds (0, 0, width, flow.rows * rowHeight);
    placePageViewport (viewport, content, *page, { 0, look.viewportTop, width, height - look.viewportHeightLess });
    return true;
}

void ParameterPage::showReportedValues (const juce::Array<ParamSpecsStruct>& changed)
{
    for (const auto& p : changed)
        if (auto* slider = findSlider (p.index))
            slider->showReportedValue (p.value, p.valueText);
}

VynKestalParamSlider* ParameterPage::findSlider (int paramIndex) const
{
    const auto found = sliderByIndex.find (paramIndex);
    return found != sliderByIndex.end() ? found->second : nullptr;
}

void ParameterPage::sendValue (VynKestalParamSlider& slider, int paramIndex)
{
    // Only the module's report changes the downloaded value.
    const int value = truncatedToInt ((double) slider.getValueObject().getValue());
    // Offline moves change only the slider, and the next report or build overwrites them.
    if (link.getState().isConnected)
        link.sendRequest (ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, paramIndex, value));
}
