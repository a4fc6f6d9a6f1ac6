/*
 * Builds the bottom strip's widgets as children of the host, placed relative to the editor's width
 * and height, and connects their clicks to the link. The DSP buttons select a DSP through the
 * link, Connect starts a sync, and Bluetooth asks for permission before opening the system's
 * pairing window. Every choice in the keyboard list, including a repeat of the chosen input, goes
 * to onKeyboardInputChanged. linkWasReset and downloadCompleted switch Connect's text and whether
 * it can be clicked, and refresh makes the DSP buttons show the link's active DSP.
 */
#include "editor/BottomBar.h"
#include "editor/EmbeddedImage.h"
#include "widgets/CallbackCopy.h"
#include "widgets/QuickLabel.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
    constexpr int dspButtonSide = 80;
    constexpr int margin = 10;
    // These offsets are subtracted from the height: for example, a height of 600 puts the DSP
    // buttons at y 510, and at 80 high they end at 590.
    constexpr int barTop = 90;         // above the bottom edge
    constexpr int dsp2X = 110;
    // Subtracted from the width: for example, a width of 1000 puts Connect and Bluetooth at x 870,
    // and at 120 wide they end at 990, leaving a 10-pixel margin.
    constexpr int rightColumn = 130;   // from the right edge
    constexpr int buttonWidth = 120;
    constexpr int bluetoothTop = 35;
    constexpr int keyboardX = 220;
    constexpr int comboTop = 65;
    constexpr int comboWidth = 300;
    constexpr int comboHeight = 25;
    constexpr int connectHeight = 50;
    constexpr int bluetoothHeight = 25;

    std::unique_ptr<SquareButton> makeButton (const juce::String& text, juce::Rectangle<int> bounds)
    {
        // Only sets the text and bounds; each caller then adds the image, the click handler and
        // the button to the host.
        auto button = std::make_unique<SquareButton> (text, 0);
        button->setBounds (bounds);
        return button;
    }
}

BottomBar::BottomBar (juce::Component& host, int width, int height, LinkAccess& l,
                      const juce::Array<juce::MidiDeviceInfo>& keyboardInputs)
    : link (l)
{
    dsp1Button = makeButton ({}, { margin, height - barTop, dspButtonSide, dspButtonSide });
    dsp1Button->setImage (getImageFromResourceFileName ("dsp1_80.png"));
    dsp1Button->onClick = [this] (const juce::MouseEvent& e) { HandleDsp1Click (e); };
    host.addAndMakeVisible (*dsp1Button);

    // DSP 2 starts at 110, so with DSP 1 at x 10 and 80 wide there is a 20-pixel gap between them.
    dsp2Button = makeButton ({}, { dsp2X, height - barTop, dspButtonSide, dspButtonSide });
    dsp2Button->setImage (getImageFromResourceFileName ("dsp2_80.png"));
    dsp2Button->onClick = [this] (const juce::MouseEvent& e) { HandleDsp2Click (e); };
    host.addAndMakeVisible (*dsp2Button);

    connectButton = makeButton (connectText, { width - rightColumn, height - barTop, buttonWidth, connectHeight });
    connectButton->onClick = [this] (const juce::MouseEvent& e) { HandleConnectClick (e); };
    host.addAndMakeVisible (*connectButton);

    bluetoothButton = makeButton ("Bluetooth", { width - rightColumn, height - bluetoothTop, buttonWidth, bluetoothHeight });
    host.addAndMakeVisible (*bluetoothButton);
    bluetoothButton->onClick = [this] (const juce::MouseEvent& e) { HandleBluetoothClick (e); };

    // captionLabels owns the label, and the host only shows it. The caption sits at barTop, above
    // the combo at comboTop.
    host.addAndMakeVisible (captionLabels.add (std::make_unique<QuickLabel> (keyboardCaption, keyboardX, height - barTop)));

    keyboardInputCombo = std::make_unique<ComboBoxReportingEveryChoice>();
    keyboardInputCombo->setBounds (keyboardX, height - comboTop, comboWidth, comboHeight);
    // "OFF" is added with ID 1 and selected without a notification, so building the bar does not
    // call onKeyboardInputChanged.
    keyboardInputCombo->clear (juce::dontSendNotification);
    keyboardInputCombo->addItem ("OFF", keyboardOffId);
    keyboardInputCombo->setSelectedId (keyboardOffId, juce::dontSendNotification);
    keyboardInputCombo->onChange = [this] { callCopyOf (onKeyboardInputChanged); };
    // An input chosen again is opened anew (a port unplugged and plugged in again comes back
    // only so); "OFF" again changes nothing.
    keyboardInputCombo->onChosenAgain = [this]
    {
        if (keyboardInputCombo->getSelectedId() != keyboardOffId)
            callCopyOf (onKeyboardInputChanged);
    };
    for (int i = 0; i < keyboardInputs.size(); ++i)
        keyboardInputCombo->addItem (keyboardInputs[i].name, i + firstKeyboardDeviceId);
    host.addAndMakeVisible (*keyboardInputCombo);
}

BottomBar::~BottomBar() = default;

void BottomBar::selectDsp (int dsp)
{
    // DSP 1 is number 0 and DSP 2 is number 1 for the link.
    link.selectDsp (dsp);
}

void BottomBar::HandleDsp1Click (const juce::MouseEvent&)  { selectDsp (0); }
void BottomBar::HandleDsp2Click (const juce::MouseEvent&)  { selectDsp (1); }

void BottomBar::HandleConnectClick (const juce::MouseEvent&)
{
    // Connect stays enabled until downloadCompleted disables it.
    link.SyncStart();
}

void BottomBar::HandleBluetoothClick (const juce::MouseEvent&)
{
    // The answer may arrive after the bar has been destroyed; the weak reference then turns the
    // callback into a no-op.
    juce::RuntimePermissions::request (juce::RuntimePermissions::bluetoothMidi,
                                       [weak = juce::WeakReference<BottomBar> (this)] (bool granted)
                                       {
                                           if (auto* bar = weak.get())
                                               bar->OpenBluetoothPairing (granted);
                                       });
}

bool BottomBar::OpenBluetoothPairing (bool permissionGranted)
{
    // Where the framework has no pairing window (Linux, Windows before 10) opening one
    // would do nothing useful or fail: ask first.
    if (! permissionGranted || ! juce::BluetoothMidiDevicePairingDialogue::isAvailable())
        return false;
    return juce::BluetoothMidiDevicePairingDialogue::open();
}

void BottomBar::linkWasReset()
{
    // Makes Connect clickable again so that a new sync can be started after a reset.
    connectButton->setText (connectText);
    connectButton->setEnabled (true);
}

void BottomBar::downloadCompleted()
{
    connectButton->setText (connectedText);
    connectButton->setEnabled (false);
}

void BottomBar::refresh()
{
    // Repainted only when the mark changes; what shows is the same.
    const int dsp = link.getState().activeDsp();
    // isOn is compared as nonzero. For example, if the active DSP changes to 1, DSP 1's button is
    // switched off and DSP 2's on, and a button that already matches is left alone.
    for (auto [button, number] : { std::pair { dsp1Button.get(), 0 }, std::pair { dsp2Button.get(), 1 } })
        if ((button->isOn != 0) != (dsp == number))
            button->setOnState (dsp == number);
}
