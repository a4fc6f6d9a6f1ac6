/*
 * Maps each layout Type name to the function that builds it. The table is built on the first call
 * and shared by every later call, and an unknown name gives null. Names are compared as whole
 * strings, so "vuMeter" matches but "VuMeter" does not.
 */
#include "layout/types/LayoutTypeBuilders.h"

#include <map>

LayoutTypeBuilder findLayoutTypeBuilder (const juce::String& type)
{
    // Type values are matched exactly, case included.
    static const std::map<juce::String, LayoutTypeBuilder> builders {
        { "Slider",       buildSlider },
        { "ComboBox",     buildComboBox },
        { "ToggleButton", buildToggleButton },
        { "TextButton",   buildTextButton },
        { "Label",        buildLabel },
        { "TextEditor",   buildTextEditor },
        { "HtmlView",     buildHtmlView },
        { "TextField",    buildTextField },
        { "ImgKnob",          buildImgKnob },
        { "ImgSlider",        buildImgSlider },
        { "ImgAnimation",     buildImgAnimation },
        { "ImgSlideSelector", buildImgSlideSelector },
        { "SlideMenu",        buildSlideMenu },
        { "vuMeter",          buildVuMeter },
        { "NeedleVuMeter",    buildNeedleVuMeter },
        { "Keyboard",         buildKeyboard },
        { "PadXY",            buildPadXY },
        { "ImgButton",        buildImgButton },
        { "SingleImgButton",  buildSingleImgButton },
        { "RockerSwitch",     buildRockerSwitch },
        { "CustomComboBox",   buildCustomComboBox },
        { "TableList",        buildTableList },
    };

    // An unknown Type finds the end of the table, which becomes null for the caller.
    const auto found = builders.find (type);
    return found != builders.end() ? found->second : nullptr;
}
