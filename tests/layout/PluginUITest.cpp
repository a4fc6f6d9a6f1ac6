/*
 * Tests of the PluginUI host. A bare host is checked for its colours and its black paint. The
 * other hosts are built by LoadedLayout from layout XML and check several things: tab callbacks
 * fire only once installed, a hidden host leaves its tabs where they were, and controls are found
 * only by their exact ID. Handlers may replace themselves while running, and deleting a host sends
 * nothing through onValueChanged, onTabChanged or onMidiMessage. Callbacks are assigned to host
 * members after the layout is read, so anything that happens while reading is not reported.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"

TEST (PluginUI, ConstructionColoursAndPaint)
{
    // A default-constructed host has no size yet, uses its own lookAndFeel member rather than a
    // shared one, owns tabs as a child, and gives the tab outline full transparency.
    PluginUI host;
    EXPECT_EQ (host.getWidth(), 0);
    EXPECT_EQ (&host.getLookAndFeel(), &host.lookAndFeel);
    EXPECT_EQ (host.tabs->getParentComponent(), &host);
    EXPECT_EQ (host.tabs->findColour (juce::TabbedComponent::outlineColourId), juce::Colour (0x00000000));

    // Each entry pairs a colour ID with the exact ARGB the host's look-and-feel must return; the
    // ID is streamed in hex so a failure names the entry.
    const struct { int id; juce::uint32 argb; } overrides[] = {
        { juce::ScrollBar::thumbColourId, 0xFFA0A0A8 },       { juce::TextButton::buttonColourId, 0xFF000000 },
        { juce::ComboBox::backgroundColourId, 0xFA101010 },   { juce::PopupMenu::backgroundColourId, 0xFA101010 },
        { juce::TooltipWindow::outlineColourId, 0xFF2D0F02 }, { juce::TooltipWindow::backgroundColourId, 0xFFE2DD20 },
        { juce::TooltipWindow::textColourId, 0xFF101010 },
    };
    for (const auto& o : overrides)
        EXPECT_EQ (host.lookAndFeel.findColour (o.id).getARGB(), o.argb) << std::hex << o.id;

    // The image starts cleared to transparent, so an opaque black centre pixel shows that paint
    // filled the host itself.
    host.setSize (10, 10);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    host.paint (g);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xFF000000));
}

TEST (PluginUI, TabCallbacksOnlyAfterInstallation)
{
    // Two panels share the name "Presets", so there are three tabs and index 2 is "Sounds".
    LoadedLayout layout ("<Product><MainWindow><Panel Name=\"Presets\"/><Panel Name=\"Presets\"/>"
                         "<Panel Name=\"Sounds\"/></MainWindow></Product>");
    auto& host = layout.host;
    EXPECT_EQ (host.tabs->getCurrentTabIndex(), 0); // selected while reading, reported to nobody

    std::vector<std::pair<int, juce::String>> changes;
    host.onTabChanged = [&] (int index, const juce::String& name) { changes.emplace_back (index, name); };
    // With the callback installed, moving to tab 2 gives exactly one report carrying both the
    // index and the tab's name.
    host.tabs->setCurrentTabIndex (2);
    ASSERT_EQ (changes.size(), 1u);
    EXPECT_EQ (changes[0].first, 2);
    EXPECT_EQ (changes[0].second, "Sounds");

    // Name lookup is exact and case-sensitive, and with duplicate names it returns the first
    // panel.
    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("Presets"), host.panels[0]);
    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("presets"), nullptr);
    EXPECT_EQ (host.tabs->getTabContentComponentByTabName ("Sound"), nullptr);
}

TEST (PluginUI, HiddenHostKeepsItsTabsWhereTheyWere)
{
    // The layout sizes the host to 300x200; resizing while hidden must not move the tabs, and once
    // visible they fill the new size.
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
    // No onValueChanged is set, so the synchronous notification has nowhere to go; the value must
    // still be kept.
    LoadedLayout layout (layoutWithParameters ("<Parameter ID=\"s\" Type=\"Slider\" Max=\"10\"><Slider/></Parameter>"));
    layout.host.sliders[0]->setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (layout.host.sliders[0]->getValue(), 3.0);
}

TEST (PluginUI, ControlsAreFoundByTheirExactID)
{
    LoadedLayout layout (shippedLayoutText());
    auto& host = layout.host;

    // Each getter must return the same control that findByID finds in the matching collection.
    EXPECT_EQ (host.getLabelByID ("lbl_EngineName"), findByID (host.labels, "lbl_EngineName"));
    EXPECT_EQ (host.getTableByID ("table_MidiMap"), findByID (host.tableLists, "table_MidiMap"));
    EXPECT_EQ (host.getSliderByID ("sld_Tuning"), findByID (host.sliders, "sld_Tuning"));
    // A different case, a trailing space, a bare prefix and an ID absent from the layout must all
    // miss in every getter.
    for (const auto* id : { "lbl_enginename", "lbl_EngineName ", "table_", "sld_DSP3_Channel" })
    {
        EXPECT_EQ (host.getLabelByID (id), nullptr) << id;
        EXPECT_EQ (host.getTableByID (id), nullptr) << id;
        EXPECT_EQ (host.getSliderByID (id), nullptr) << id;
    }

    // A rotary knob is found when no plain slider has the ID; the first of each kind wins.
    auto* knob = host.imgKnobs.add (new ImgRotaryKnob ({}, 1));
    // The knob shares the plain slider's ID, and the plain slider is still returned.
    knob->setComponentID ("sld_Tuning");
    EXPECT_EQ (host.getSliderByID ("sld_Tuning"), findByID (host.sliders, "sld_Tuning"));
    knob->setComponentID ("knb_Cutoff");
    // A second knob with the same ID as the first: the earlier one wins.
    host.imgKnobs.add (new ImgRotaryKnob ({}, 1))->setComponentID ("knb_Cutoff");
    EXPECT_EQ (host.getSliderByID ("knb_Cutoff"), knob);
}

TEST (PluginUI, HandlersMayReplaceTheirOwnCallbacks)
{
    LoadedLayout layout (layoutWithParameters ("<Parameter ID=\"s\" Type=\"Slider\" Max=\"10\"><Slider/></Parameter>"
                                               "<Parameter ID=\"k\" Type=\"Label\"><Label Mouse=\"1\"/>k</Parameter>"));
    auto& host = layout.host;
    juce::StringArray log;

    // Each handler is installed just before the event that triggers it; the log must end with one
    // "replaced" entry per event, in firing order.
    installSelfReplacingHandler (host.onValueChanged, log, "value from a slider");
    host.sliders[0]->setValue (3.0, juce::sendNotificationSync);
    installSelfReplacingHandler (host.onValueChanged, log, "value from a label");
    auto* label = dynamic_cast<PluginUI::ClickableLabel*> (findByID (host.labels, "k"));
    ASSERT_NE (label, nullptr);
    // mouseUp is called directly with a built single-click event, so the label's handler runs
    // synchronously without going through the desktop.
    label->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, label, label, juce::Time(), {}, juce::Time(), 1, false));
    installSelfReplacingHandler (host.onTabChanged, log, "tab");
    host.tabs->setCurrentTabIndex (1);
    installSelfReplacingHandler (host.onMidiMessage, log, "note");
    // The host is called as a keyboard-state listener for channel 1, note 60, full velocity.
    host.handleNoteOn (&host.keyboardState, 1, 60, 1.0f);

    EXPECT_EQ (log, juce::StringArray ({ "replaced value from a slider", "replaced value from a label", "replaced tab",
                                         "replaced note" }));
}

// The host's callbacks reach the editor, which may be gone when the host goes: nothing that
// happens as its controls are deleted is reported. Here the first control to go changes the
// tab, moves a slider and lets go of a key as it goes.
TEST (PluginUI, AHostThatGoesReportsNothing)
{
    // Held in a unique_ptr so reset() destroys the layout at a chosen point while the listener
    // below is still alive.
    auto layout = std::make_unique<LoadedLayout> (layoutWithParameters (
        "<Parameter ID=\"sld\" Type=\"Slider\" Max=\"10\"><Slider/></Parameter>"
        "<Parameter ID=\"kb\" Type=\"Keyboard\" Width=\"300\" Height=\"80\"><Keyboard/></Parameter>"
        "<Parameter ID=\"menu\" Type=\"SlideMenu\" Width=\"200\" Height=\"200\"/>"));
    auto& host = layout->host;
    // A note is held before deletion so that letting go of it during deletion would produce a MIDI
    // message.
    host.keyboardState.noteOn (1, 60, 1.0f);

    // Shared so the lambdas that the host copies never point at a dead array, whenever the host
    // drops them.
    auto reports = std::make_shared<juce::StringArray>();
    host.onValueChanged = [reports] (const juce::String&, const juce::String& id, double) { reports->add ("value of " + id); };
    host.onTabChanged = [reports] (int, const juce::String& name) { reports->add ("tab " + name); };
    host.onMidiMessage = [reports] (const juce::MidiMessage& m) { reports->add (m.getDescription()); };

    // The slide menus go first, while every other control is still there.
    struct FirstToGo : public juce::ComponentListener
    {
        explicit FirstToGo (PluginUI& h) : host (h) {}

        // Runs as the slide menu is deleted and tries all three kinds of reportable change.
        void componentBeingDeleted (juce::Component&) override
        {
            host.tabs->setCurrentTabIndex (1);
            host.sliders[0]->setValue (7.0, juce::sendNotificationSync);
            host.keyboardState.noteOff (1, 60, 0.0f);
        }

        PluginUI& host;
    } firstToGo (host);
    // The only slide menu carries the listener, so it fires on the first control to go.
    ASSERT_EQ (host.slideMenus.size(), 1);
    host.slideMenus[0]->addComponentListener (&firstToGo);

    // Destroying the layout deletes the host and its controls and triggers the listener.
    layout.reset();
    // On failure, the unexpected reports are printed joined.
    EXPECT_EQ (*reports, juce::StringArray()) << reports->joinIntoString (", ");
}
