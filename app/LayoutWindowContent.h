#pragma once

#include "layout/PluginUI.h"

// The window's content until the editor core is assembled: the layout host with the
// embedded layout loaded.
class LayoutWindowContent : public juce::Component
{
public:
    LayoutWindowContent();

    void resized() override;

    PluginUI pluginUI;

private:
    static constexpr int windowWidth = 1440;
    static constexpr int windowHeight = 920;
    static constexpr int tabBarDepth = 50;
};
