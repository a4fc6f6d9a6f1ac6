/*
 * Implements the host component of the layout. The constructor adds the tab container, links its
 * tab changes to onTabChanged and sets up the look-and-feel, which the destructor detaches again
 * after clearing the callbacks. As a listener, the host turns each slider, button and combo box
 * change into a value reported with the product code under the control's component ID, and each
 * keyboard note into a MIDI message for onMidiMessage. ParseXmlUI fills the pages through a
 * LayoutReader.
 */
#include "layout/PluginUI.h"
#include "widgets/CallbackCopy.h"

#include "layout/LayoutReader.h"

//==============================================================================
PluginUI::VynTabbedComponent::VynTabbedComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
}

PluginUI::VynTabbedComponent::~VynTabbedComponent() = default;

void PluginUI::VynTabbedComponent::currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    callCopyOf (onCurrentTabChanged, newCurrentTabIndex, newCurrentTabName);
}

juce::Component* PluginUI::VynTabbedComponent::getTabContentComponentByTabName (const juce::String& tabName)
{
    // The first exact, case-sensitive match wins, so a later tab of the same name is never found.
    const auto names = getTabNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == tabName)
            return getTabContentComponent (i);
    return nullptr;
}

//==============================================================================
PluginUI::ClickableLabel::~ClickableLabel() = default;

void PluginUI::ClickableLabel::mouseUp (const juce::MouseEvent& event)
{
    // Any mouse release reports, with no check that the pointer is still over the label.
    callCopyOf (onClick, event);
}

//==============================================================================
PluginUI::PluginUI()
{
    tabs = std::make_unique<VynTabbedComponent>();
    addAndMakeVisible (*tabs);
    tabs->setColour (juce::TabbedComponent::outlineColourId, juce::Colour (0x00000000));
    // The captured this stays valid as long as tabs does, since the host owns tabs.
    tabs->onCurrentTabChanged = [this] (int tabIndex, const juce::String& tabName)
    {
        callCopyOf (onTabChanged, tabIndex, tabName);
    };

    lookAndFeel.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFFA0A0A8));
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF000000));
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFA101010));
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFA101010));
    // Colours set later still apply, as only a pointer is kept; the tooltip window is not a child,
    // so it is set separately.
    setLookAndFeel (&lookAndFeel);
    lookAndFeel.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xFF2D0F02));
    lookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xFFE2DD20));
    lookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xFF101010));
    tooltipWindow.setLookAndFeel (&lookAndFeel);
}

PluginUI::~PluginUI()
{
    // What happens as the controls are deleted is nobody's change, and the owner of these
    // callbacks may be gone already. A control that can report as it goes clears its own.
    onTabChanged = nullptr;
    onValueChanged = nullptr;
    onMidiMessage = nullptr;

    setLookAndFeel (nullptr);
    // Clearing these pointers leaves no slider holding the member lookAndFeel while teardown goes
    // on.
    for (auto* slider : sliders)
        slider->setLookAndFeel (nullptr);
    tooltipWindow.setLookAndFeel (nullptr);
}

void PluginUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF000000));
}

void PluginUI::resized()
{
    // Laid out only while shown; a hidden host keeps its tabs where they were.
    if (isVisible())
        tabs->setBounds (getLocalBounds());
}

void PluginUI::ParseXmlUI (const juce::String& xmlText)
{
    // A new reader is made for each call, with the platform detected afresh; a second call adds to
    // the pages of the first.
    LayoutReader (*this, LayoutReader::Platform::current()).read (xmlText);
}

void PluginUI::reportValue (const juce::String& controlID, double value)
{
    // Copies: the handler may replace this callback, or rebuild the control that reported.
    const auto code = productCode;
    const auto id = controlID;
    callCopyOf (onValueChanged, code, id, value);
}

void PluginUI::sliderValueChanged (juce::Slider* slider)
{
    const auto controlID = slider->getComponentID();
    reportValue (controlID, slider->getValue());
}

void PluginUI::buttonClicked (juce::Button* button)
{
    const auto controlID = button->getComponentID();
    reportValue (controlID, button->getToggleState() ? 1.0 : 0.0);
}

void PluginUI::comboBoxChanged (juce::ComboBox* comboBox)
{
    const auto controlID = comboBox->getComponentID();
    // No selection gives ID 0, so 0.0 is reported.
    reportValue (controlID, (double) comboBox->getSelectedId());
}

namespace
{
// A note message whose bytes stay valid whatever the keyboard state is handed.
juce::MidiMessage noteMessage (int statusNibble, int midiChannel, int midiNoteNumber, float velocity)
{
    // Channels are clamped to 1 ... 16 and made 0-based: channel 3 with note on gives status 0x92.
    const auto channelBits = juce::jlimit (1, 16, midiChannel) - 1;
    // Velocity 1.0 gives 127; 0.5 gives 63, since the cast truncates 63.5.
    const auto velocityByte = (int) (juce::jlimit (0.0f, 1.0f, velocity) * 127.0f);
    return juce::MidiMessage (statusNibble + channelBits, juce::jlimit (0, 127, midiNoteNumber), velocityByte, 0.0);
}
} // namespace

void PluginUI::handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    callCopyOf (onMidiMessage, noteMessage (0x90, midiChannel, midiNoteNumber, velocity));
}

void PluginUI::handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity)
{
    // The note-off carries the release velocity rather than 0.
    callCopyOf (onMidiMessage, noteMessage (0x80, midiChannel, midiNoteNumber, velocity));
}
