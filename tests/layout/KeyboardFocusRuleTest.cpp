// The keyboard-focus rule over a layout of every Type: whatever the layout builds and the mouse
// works refuses the keyboard focus, whether the rule came before the layout or after it, and so
// does what such a control adds to itself later; the text entries keep it, and the focus that
// moves on finds none of them that the user has not aimed at.
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "layout/LayoutValues.h"
#include "tests/support/LayoutTestSupport.h"
#include "widgets/KeyboardFocusRule.h"

#include <typeinfo>

namespace
{
juce::String parameter (const juce::String& id, const juce::String& type, const juce::String& typeElement = {})
{
    return "<Parameter ID=\"" + id + "\" Label=\"" + id + "\" Type=\"" + type + "\" Min=\"0\" Max=\"10\" Step=\"1\" "
           "Width=\"120\" Height=\"30\">" + typeElement + "</Parameter>";
}

juce::String everyType (const juce::String& picture)
{
    const auto image = [&picture] (const char* element, const juce::String& attributes)
    {
        return "<" + juce::String (element) + " " + attributes + "=\"" + picture + "\" Frames=\"2\"/>";
    };
    return parameter ("text", "TextButton", "<TextButton/>")
         + parameter ("toggle", "ToggleButton")
         + parameter ("incdec", "Slider", "<Slider Orientation=\"IncDec\"/>")
         + parameter ("slider", "Slider", "<Slider Orientation=\"Horizontal\"/>")
         + parameter ("combo", "ComboBox", "<ComboBox><Item ID=\"1\" Text=\"one\"/></ComboBox>")
         + parameter ("custom", "CustomComboBox", "<CustomComboBox><Item ID=\"1\" Text=\"one\"/></CustomComboBox>")
         + parameter ("latch", "ImgButton", "<ImgButton ButtonImage=\"" + picture + "\" ButtonType=\"Latch\" Frames=\"2\"/>")
         + parameter ("momentary", "ImgButton", image ("ImgButton", "ButtonImage"))
         + parameter ("single", "SingleImgButton", image ("SingleImgButton", "ButtonImage"))
         + parameter ("rocker", "RockerSwitch", "<RockerSwitch/>")
         + parameter ("selector", "ImgSlideSelector", image ("ImgSlideSelector", "SlideImage"))
         + parameter ("menu", "SlideMenu", "<SlideMenu><Item ID=\"1\" Text=\"a\"/></SlideMenu>")
         + parameter ("table", "TableList", "<TableList RowHeight=\"20\"><Column Title=\"A\" Width=\"50\"/>"
                                            "<Column Title=\"B\" Width=\"50\"/></TableList>")
         + parameter ("knob", "ImgKnob", image ("ImgKnob", "KnobImage"))
         + parameter ("fader", "ImgSlider", image ("ImgSlider", "SliderImage"))
         + parameter ("pad", "PadXY", image ("PadXY", "KnobImage"))
         + parameter ("keys", "Keyboard", "<Keyboard/>")
         + parameter ("label", "Label", "<Label Mouse=\"true\"/>")
         + parameter ("help", "HtmlView", "<HtmlView/>")
         + parameter ("readOnly", "TextEditor", "<TextEditor ReadOnly=\"true\"/>")
         + parameter ("field", "TextField", "<TextField LabelWidth=\"40\"/>")
         + parameter ("editor", "TextEditor", "<TextEditor/>");
}

bool isWorkedByMouse (const juce::Component& c)
{
    return dynamic_cast<const juce::Button*> (&c) != nullptr || dynamic_cast<const juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<const juce::ListBox*> (&c) != nullptr || dynamic_cast<const juce::Viewport*> (&c) != nullptr;
}

// The controls below the root the mouse works that still want the focus, and the text entries
// that no longer want it.
juce::StringArray breaches (juce::Component& root)
{
    juce::StringArray found;
    std::function<void (juce::Component&, const juce::String&)> walk = [&] (juce::Component& c, const juce::String& path)
    {
        const auto here = path + "/" + juce::String (typeid (c).name()) + " " + c.getComponentID();
        if (isWorkedByMouse (c) && c.getWantsKeyboardFocus())
            found.add ("wants the focus: " + here);
        if (dynamic_cast<juce::TextEditor*> (&c) != nullptr && ! c.getWantsKeyboardFocus())
            found.add ("refuses the focus: " + here);
        for (auto* child : c.getChildren())
            walk (*child, here);
    };
    walk (root, {});
    return found;
}
} // namespace

TEST (KeyboardFocusRuleOverALayout, WhatTheMouseWorksRefusesTheFocusAndTheTextEntriesKeepIt)
{
    const auto picture = anyEmbeddedPicture();
    if (picture.isEmpty())
        GTEST_SKIP() << "the program embeds no picture";

    for (const bool ruleFirst : { true, false })
    {
        SCOPED_TRACE (ruleFirst ? "the rule before the layout" : "the rule after the layout");
        juce::Component root;
        root.setSize (1000, 800);
        auto host = std::make_unique<PluginUI>();
        root.addAndMakeVisible (*host);
        host->tabs->setTabBarDepth (50);

        std::unique_ptr<KeyboardFocusRule> rule;
        if (ruleFirst)
            rule = std::make_unique<KeyboardFocusRule> (root);
        host->ParseXmlUI (layoutWithParameters (everyType (picture)));
        if (! ruleFirst)
            rule = std::make_unique<KeyboardFocusRule> (root);

        // What the controls add to themselves once built: table rows with their cells, the
        // custom box's list, a table's edit overlay with its OK button.
        auto& table = *findByID (host->tableLists, "table");
        table.setNumRows (3);
        findByID (host->customComboBoxes, "custom")->Show();
        table.setMobileStyle (true);
        table.ShowEditField (2, 0, "x");
        pumpPostedMessages();

        ASSERT_EQ (host->slideSelectors.size(), 1);
        ASSERT_EQ (host->keyboards.size(), 1);
        EXPECT_EQ (breaches (root).joinIntoString ("\n"), "");
        // A cell that edits gives the focus to its editor, not to itself.
        ASSERT_NE (table.table.getCellComponent (2, 0), nullptr);
        EXPECT_FALSE (table.table.getCellComponent (2, 0)->getWantsKeyboardFocus());

        // The focus that moves on goes to no text entry the user has not aimed at, however
        // many the page shows (the overlay's, the field): it goes to the root.
        auto* page = host->tabs->getTabContentComponentByTabName ("Main");
        EXPECT_EQ (rule->createTraverser()->getDefaultComponent (page), nullptr);

        host.reset();
    }
}
