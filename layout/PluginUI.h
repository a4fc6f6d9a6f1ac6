#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ImgAnimation.h"
#include "widgets/ImgRotaryKnob.h"
#include "widgets/ImgToggleButton.h"
#include "widgets/ImgVerticalSlider.h"
#include "widgets/MidiKeyboardWithOverlays.h"
#include "widgets/NeedleVuMeter.h"
#include "widgets/SingleFrameImgButton.h"
#include "widgets/TextFieldWithLabel.h"
#include "widgets/VynCustomComboBox.h"
#include "widgets/VynHtmlTextEdit.h"
#include "widgets/VynImageSlideSelector.h"
#include "widgets/VynPadXY.h"
#include "widgets/VynSlideMenu.h"
#include "widgets/VynTableList.h"
#include "widgets/VynVuMeter2.h"

// The one component that holds the editor's whole tabbed user interface as the embedded
// layout describes it: the pages, every control the layout reader creates, the kit's
// look-and-feel and the value callback through which every control change is reported.
class PluginUI : public juce::Component,
                 public juce::Slider::Listener,
                 public juce::Button::Listener,
                 public juce::ComboBox::Listener,
                 public juce::MidiKeyboardState::Listener
{
public:
    // The tabbed pages; reports every change of the current tab.
    class VynTabbedComponent : public juce::TabbedComponent
    {
    public:
        VynTabbedComponent();
        ~VynTabbedComponent() override;

        void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

        // The page of the first tab whose name equals tabName exactly, or null.
        juce::Component* getTabContentComponentByTabName (const juce::String& tabName);

        std::function<void (int tabIndex, const juce::String& tabName)> onCurrentTabChanged;
    };

    // A layout label that reports a click.
    class ClickableLabel : public juce::Label
    {
    public:
        using juce::Label::Label;
        ~ClickableLabel() override;

        void mouseUp (const juce::MouseEvent& event) override;

        std::function<void (const juce::MouseEvent&)> onClick;
    };

    PluginUI();
    ~PluginUI() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void handleNoteOn (juce::MidiKeyboardState* source, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState* source, int midiChannel, int midiNoteNumber, float velocity) override;

    // Builds the pages and controls of a layout document (see LayoutReader).
    void ParseXmlUI (const juce::String& xmlText);

    // Sets every control whose component ID is controlID, without notification.
    void Update (const juce::String& controlID, double value);

    // Look-ups by control ID (exact): the first control of that kind whose component ID
    // equals controlID, or null. Labels include the controls' captions; a slider is looked
    // for among the sliders first, then among the rotary knobs.
    juce::Slider* getSliderByID (const juce::String& controlID) const;
    juce::Label* getLabelByID (const juce::String& controlID) const;
    VynTableList* getTableByID (const juce::String& controlID) const;

    // Calls onValueChanged, if set, with the product code and the given control ID.
    void reportValue (const juce::String& controlID, double value);

    // An XY pad's two values, each under the control ID the layout names for its axis.
    void ReportPadXYChange (const juce::String& controlIDX, const juce::String& controlIDY, float x, float y);

    // A slide selector's slide as 0 ... 1, first to last.
    void ReportSlideSelectorChange (const juce::String& controlID, const VynImageSlideSelector& selector);

    std::function<void (int tabIndex, const juce::String& tabName)> onTabChanged;
    std::function<void (const juce::String& productCode, const juce::String& controlID, double value)> onValueChanged;
    std::function<void (const juce::MidiMessage&)> onMidiMessage;

    juce::String productCode;
    std::unique_ptr<VynTabbedComponent> tabs;
    juce::LookAndFeel_V4 lookAndFeel;
    juce::MidiKeyboardState keyboardState;

    // Everything the reader creates, by kind, in layout order. Declaration order is
    // destruction order in reverse: controls go before the look-and-feel they use.
    juce::OwnedArray<juce::Component> panels;
    juce::OwnedArray<juce::GroupComponent> groups;
    juce::OwnedArray<ImgRotaryKnob> imgKnobs;
    juce::OwnedArray<ImgToggleButton> imgButtons;
    juce::OwnedArray<SingleFrameImgButton> singleImgButtons;
    juce::OwnedArray<ImgVerticalSlider> imgSliders;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::ComboBox> comboBoxes;
    juce::OwnedArray<VynCustomComboBox> customComboBoxes;
    juce::OwnedArray<juce::ToggleButton> toggleButtons;
    juce::OwnedArray<juce::TextButton> textButtons;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ImageComponent> imageComponents;
    juce::OwnedArray<VynPadXY> padsXY;
    juce::OwnedArray<NeedleVuMeter> needleVuMeters;
    juce::OwnedArray<VynHtmlTextEdit> htmlViews;
    juce::OwnedArray<VynTableList> tableLists;
    juce::OwnedArray<VynImageSlideSelector> slideSelectors;
    juce::OwnedArray<TextFieldWithLabel> textFields;
    juce::OwnedArray<juce::TextEditor> textEditors;
    juce::OwnedArray<MidiKeyboardWithOverlays> keyboards;
    juce::OwnedArray<VynVuMeter2> vuMeters;
    juce::OwnedArray<ImgAnimation> imgAnimations;
    juce::OwnedArray<VynSlideMenu> slideMenus;

    juce::TooltipWindow tooltipWindow { nullptr, tooltipDelayMs };

private:
    static constexpr int tooltipDelayMs = 700;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginUI)
};
