/*
 * Helpers for tests of the layout host: they set up a host the way the editor does, supply layout
 * text (the embedded one or a minimal document around given parameters), pick out controls on a
 * page, record value callbacks and find an embedded picture.
 */
#include "tests/support/LayoutTestSupport.h"

#include "BinaryData.h"
#include "layout/LayoutValues.h"

LoadedLayout::LoadedLayout (const juce::String& xmlText)
{
    parent.setSize (1600, 1000);
    parent.addAndMakeVisible (host);
    // The tab bar depth is set before ParseXmlUI, so the layout is read with the bar at its final
    // size.
    host.tabs->setTabBarDepth (50);
    host.ParseXmlUI (xmlText);
}

juce::String shippedLayoutText()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("KestalEditor_xml", size);
    return juce::String (data, (size_t) size);
}

juce::String layoutWithParameters (const juce::String& parameters)
{
    return "<Product Code=\"Qzed\" Width=\"800\" Height=\"600\"><MainWindow>"
           "<Panel ID=\"panel_main\" Name=\"Main\">" + parameters + "</Panel>"
           "<Panel ID=\"panel_other\" Name=\"Other\"/>"
           "</MainWindow></Product>";
}

juce::Array<juce::Component*> controlsOnPage (PluginUI& host, juce::Component& page)
{
    juce::Array<juce::Component*> controls;
    for (auto* child : page.getChildren())
    {
        // A child that is not an ImageComponent casts to null; a Label counts as a caption only
        // when it is attached to another component.
        const bool isBackground = host.imageComponents.contains (dynamic_cast<juce::ImageComponent*> (child));
        const auto* label = dynamic_cast<juce::Label*> (child);
        const bool isCaption = label != nullptr && label->getAttachedComponent() != nullptr;
        if (! isBackground && ! isCaption)
            controls.add (child);
    }
    return controls;
}

ValueRecorder::ValueRecorder (PluginUI& host)
{
    // The callback captures this, so the recorder has to outlive every call the host makes through
    // it.
    host.onValueChanged = [this] (const juce::String& code, const juce::String& id, double value)
    {
        calls.push_back ({ code, id, value });
    };
}


juce::String anyEmbeddedPicture()
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String fileName (BinaryData::originalFilenames[i]);
        // Returns the first .png resource that also loads as a valid image.
        if (fileName.endsWithIgnoreCase (".png") && LayoutValues::loadImage (fileName).isValid())
            return fileName;
    }
    return {};
}
