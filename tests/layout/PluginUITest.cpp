#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"

TEST (PluginUI, ConstructionColoursAndPaint)
{
    PluginUI host;
    EXPECT_EQ (host.getWidth(), 0);
    EXPECT_EQ (&host.getLookAndFeel(), &host.lookAndFeel);
    EXPECT_EQ (host.tabs->getParentComponent(), &host);
    EXPECT_EQ (host.tabs->findColour (juce::TabbedComponent::outlineColourId), juce::Colour (0x00000000));

    const struct { int id; juce::uint32 argb; } overrides[] = {
        { juce::ScrollBar::thumbColourId, 0xFFA0A0A8 },       { juce::TextButton::buttonColourId, 0xFF000000 },
        { juce::ComboBox::backgroundColourId, 0xFA101010 },   { juce::PopupMenu::backgroundColourId, 0xFA101010 },
        { juce::TooltipWindow::outlineColourId, 0xFF2D0F02 }, { juce::TooltipWindow::backgroundColourId, 0xFFE2DD20 },
        { juce::TooltipWindow::textColourId, 0xFF101010 },
    };
    for (const auto& o : overrides)
        EXPECT_EQ (host.lookAndFeel.findColour (o.id).getARGB(), o.argb) << std::hex << o.id;

    host.setSize (10, 10);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    host.paint (g);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xFF000000));
}

TEST (PluginUI, TabCallbacksOnlyAfterInstallation)
{
    LoadedLayout layout ("<Product><MainWindow><Panel Name=\"Presets\"/><Panel Name=\"Presets\"/>"
                         "<Panel Name=\"Sounds\"/></MainWindow></Product>");
    auto& host = layout.host;
    EXPECT_EQ (host.tabs->getCurrentTabIndex(), 0); // selected while reading, reported to nobody

    std::vector<std::pair<int, juce::String>> changes;
    host.onTabChanged = [&] (int index, const juce::String& name) { changes.emplace_back (index, name); };
    host.tabs->setCurrentTabIndex (2);
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].first, 2);
    EXPECT_EQ (changes[0].second, "Sounds");

    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("Presets"), host.panels[0]);
    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("presets"), nullptr);
    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("Sound"), nullptr);
}

TEST (PluginUI, HiddenHostKeepsItsTabsWhereTheyWere)
{
    LoadedLayout layout ("<Product Width=\"300\" Height=\"200\"><MainWindow><Panel Name=\"A\"/><Panel Name=\"B\"/></MainWindow></Product>");
    auto& host = layout.host;
    host.setVisible (false);
    host.setSize (500, 400);
    EXPECT_EQ (host.tabs->getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    host.setVisible (true);
    host.setSize (600, 450);
    EXPECT_EQ (host.tabs->getBounds(), juce::Rectangle<int> (0, 0, 600, 450));
}

TEST (PluginUI, ValueChangesWithoutCallbackAreDropped)
{
    LoadedLayout layout (layoutWithParameters ("<Parameter ID=\"s\" Type=\"Slider\" Max=\"10\"><Slider/></Parameter>"));
    layout.host.sliders[0]->setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (layout.host.sliders[0]->getValue(), 3.0);
}

TEST (PluginUI, ControlsAreFoundByTheirExactID)
{
    LoadedLayout layout (shippedLayoutText());
    auto& host = layout.host;

    EXPECT_EQ (host.getLabelByID ("lbl_EngineName"), findByID (host.labels, "lbl_EngineName"));
    EXPECT_EQ (host.getTableByID ("table_MidiMap"), findByID (host.tableLists, "table_MidiMap"));
    EXPECT_EQ (host.getSliderByID ("sld_Tuning"), findByID (host.sliders, "sld_Tuning"));
    for (const auto* id : { "lbl_enginename", "lbl_EngineName ", "table_", "sld_DSP3_Channel" })
    {
        EXPECT_EQ (host.getLabelByID (id), nullptr) << id;
        EXPECT_EQ (host.getTableByID (id), nullptr) << id;
        EXPECT_EQ (host.getSliderByID (id), nullptr) << id;
    }

    // A rotary knob is found when no plain slider has the ID; the first of each kind wins.
    auto* knob = host.imgKnobs.add (new ImgRotaryKnob ({}, 1));
    knob->setComponentID ("sld_Tuning");
    EXPECT_EQ (host.getSliderByID ("sld_Tuning"), findByID (host.sliders, "sld_Tuning"));
    knob->setComponentID ("knb_Cutoff");
    host.imgKnobs.add (new ImgRotaryKnob ({}, 1))->setComponentID ("knb_Cutoff");
    EXPECT_EQ (host.getSliderByID ("knb_Cutoff"), knob);
}

TEST (PluginUI, HandlersMayReplaceTheirOwnCallbacks)
{
    LoadedLayout layout (layoutWithParameters ("<Parameter ID=\"s\" Type=\"Slider\" Max=\"10\"><Slider/></Parameter>"
                                               "<Parameter ID=\"k\" Type=\"Label\"><Label Mouse=\"1\"/>k</Parameter>"));
    auto& host = layout.host;
    juce::StringArray log;

    installSelfReplacingHandler (host.onValueChanged, log, "value from a slider");
    host.sliders[0]->setValue (3.0, juce::sendNotificationSync);
    installSelfReplacingHandler (host.onValueChanged, log, "value from a label");
    auto* label = dynamic_cast<PluginUI::ClickableLabel*> (findByID (host.labels, "k"));
    ASSERT_NE (label, nullptr);
    label->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, label, label, juce::Time(), {}, juce::Time(), 1, false));
    installSelfReplacingHandler (host.onTabChanged, log, "tab");
    host.tabs->setCurrentTabIndex (1);
    installSelfReplacingHandler (host.onMidiMessage, log, "note");
    host.handleNoteOn (&host.keyboardState, 1, 60, 1.0f);

    EXPECT_EQ (log, juce::StringArray ({ "replaced value from a slider", "replaced value from a label", "replaced tab",
                                         "replaced note" }));
}
