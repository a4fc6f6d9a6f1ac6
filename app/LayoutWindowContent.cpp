/*
 * Loads the embedded XML layout into the layout host, sizes the window and keeps the host at its
 * top left.
 */
#include "app/LayoutWindowContent.h"

#include "BinaryData.h"

LayoutWindowContent::LayoutWindowContent()
{
    addAndMakeVisible (pluginUI);
    pluginUI.tabs->setTabBarDepth (tabBarDepth);

    int size = 0;
    // The length stops at the first zero byte within the resource, if it has one.
    if (const auto* layout = BinaryData::getNamedResource ("KestalEditor_xml", size))
        pluginUI.ParseXmlUI (juce::String::fromUTF8 (layout, (int) strnlen (layout, (size_t) size)));

    setSize (windowWidth, windowHeight);
}

void LayoutWindowContent::resized()
{
    pluginUI.setTopLeftPosition (0, 0);
}
