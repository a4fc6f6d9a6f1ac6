/*
 * Builds the host's tabbed pages and controls from a layout document. read checks the Product
 * root, takes the product code and size, and hands each Panel under MainWindow to readPanel, which
 * adds a tab page with an optional background picture and passes each Parameter to readParameter.
 * That step drops restricted controls, fills a LayoutControlSpec and either builds a Group itself
 * or calls the builder for the Type. Everything built is appended to the host's arrays; nothing is
 * cleared first.
 */
#include "layout/LayoutReader.h"

#include "layout/LayoutRestriction.h"
#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"
#include "layout/ProcessingInstructions.h"
#include "layout/types/LayoutTypeBuilders.h"

using namespace LayoutValues;

LayoutReader::Platform LayoutReader::Platform::current()
{
    const bool standalone = juce::JUCEApplicationBase::isStandaloneApp();
    return { standalone, LayoutRestriction::platformString (standalone, juce::SystemStats::getOperatingSystemType()) };
}

LayoutReader::LayoutReader (PluginUI& hostToFill, Platform platformToBuildFor)
    : host (hostToFill), platform (std::move (platformToBuildFor))
{
}

void LayoutReader::read (const juce::String& xmlText)
{
    const auto document = juce::XmlDocument::parse (withoutProcessingInstructions (xmlText));
    // Malformed text gives null; in that case, and for a root of any other name, the host is left
    // untouched.
    if (document == nullptr || ! tagNameMatches (*document, "Product"))
        return;

    host.productCode = document->getStringAttribute ("Code");
    host.setSize (extentAttribute (*document, "Width"), extentAttribute (*document, "Height"));

    const auto* mainWindow = findChildIgnoringCase (*document, "MainWindow");
    if (mainWindow == nullptr)
        return;

    // Panel and Parameter tags match with exact case, unlike Product and MainWindow.
    for (auto* panel : mainWindow->getChildIterator())
        if (panel->getTagName() == "Panel")
            readPanel (*panel);

    // A single page shows without a tab bar.
    if (host.panels.size() == 1)
        host.tabs->setTabBarDepth (0);
}

void LayoutReader::readPanel (const juce::XmlElement& panel)
{
    if (panel.getStringAttribute ("SpecialFunction") == "AudioMidiSettings" && ! platform.isStandaloneApp)
        return;

    const auto id = panel.getStringAttribute ("ID");
    const auto name = panel.getStringAttribute ("Name");

    // The framework refuses a tab without a name but would keep the page, so every later
    // tab would show the wrong page: such a panel is named by its ID, or skipped.
    const auto tabName = name.isNotEmpty() ? name : id;
    if (tabName.isEmpty())
        return;

    auto& page = *host.panels.add (new juce::Component (id));
    page.setDescription ("Panel: " + name);
    // The false argument leaves deleting the page to host.panels, which owns it.
    host.tabs->addTab (tabName, colourAttribute (panel, "Color"), &page, false);

    const auto backgroundName = panel.getStringAttribute ("Background");
    // An empty or unknown Background name finds no resource, so the page gets no picture.
    if (findResource (backgroundName).isFound())
    {
        // Data that does not decode leaves an empty 0 x 0 background.
        const auto background = loadImage (backgroundName);
        auto& picture = *host.imageComponents.add (new juce::ImageComponent());
        picture.setImage (background);
        picture.setBounds (0, 0, background.getWidth(), background.getHeight());
        page.addAndMakeVisible (picture, 0);
    }

    for (auto* parameter : panel.getChildIterator())
        if (parameter->getTagName() == "Parameter")
            readParameter (page, *parameter);
}

bool LayoutReader::isRestrictedAway (const juce::XmlElement& parameter) const
{
    const auto* restriction = findChildIgnoringCase (parameter, "Restriction");
    // Without a Restriction the Parameter is built; with one, an empty ShowIf hides it, as
    // isHidden starts from hidden.
    if (restriction == nullptr)
        return false;
    return LayoutRestriction::isHidden (restriction->getStringAttribute ("ShowIf"),
                                        restriction->getStringAttribute ("HideIf"),
                                        platform.restrictionWords);
}

void LayoutReader::readParameter (juce::Component& page, const juce::XmlElement& parameter)
{
    if (isRestrictedAway (parameter))
        return;

    const auto type = parameter.getStringAttribute ("Type");

    // spec refers to this element, so spec is valid only within this call.
    const juce::XmlElement noTypeElement ("_");
    // The Type's settings sit in a child named after the Type value, matched ignoring case; the
    // first such child wins.
    const auto* typeElement = findChildIgnoringCase (parameter, type);

    LayoutControlSpec spec { host, page, parameter, typeElement != nullptr ? *typeElement : noTypeElement };
    spec.id = parameter.getStringAttribute ("ID");
    spec.label = parameter.getStringAttribute ("Label");
    spec.type = type;
    spec.posX = positionAttribute (parameter, "PosX");
    spec.posY = positionAttribute (parameter, "PosY");
    spec.width = extentAttribute (parameter, "Width");
    spec.height = extentAttribute (parameter, "Height");

    if (type == "Group")
    {
        auto& group = *host.groups.add (new juce::GroupComponent (spec.id, spec.label));
        group.setVisible (true);
        page.addAndMakeVisible (group);
        group.setBounds (spec.bounds());
        return;
    }

    // Absent values give 0.0, so a slider without Min and Max gets 0 ... 1 from setSliderRange.
    spec.min = realAttribute (parameter, "Min");
    spec.max = realAttribute (parameter, "Max");
    spec.step = realAttribute (parameter, "Step");
    spec.defaultValue = realAttribute (parameter, "Default");

    // An unknown Type has no builder and builds nothing.
    if (const auto build = findLayoutTypeBuilder (type))
        build (spec);
}
