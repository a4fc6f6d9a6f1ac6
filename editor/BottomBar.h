#pragma once

#include "editor/link/LinkAccess.h"
#include "editor/pages/EditorPage.h"
#include "widgets/ComboBoxReportingEveryChoice.h"
#include "widgets/SquareButton.h"

// The strip along the lower edge of the editor window that stays whichever tab is shown:
// the DSP 1 and DSP 2 selectors, Connect, Bluetooth and the optional MIDI keyboard input.
// Its widgets are children of the layout host, so they scale with it.
class BottomBar : public EditorPage
{
public:
    static inline const juce::String connectText { "Connect" };
    static inline const juce::String connectedText { "Connected" };
    static inline const juce::String keyboardCaption { "Optional MIDI Keyboard Input:" };
    static constexpr int keyboardOffId = 1;
    static constexpr int firstKeyboardDeviceId = 2;

    // Builds the widgets into `host` in their order, placed for an editor of width x height,
    // with the given MIDI inputs offered as keyboard inputs.
    BottomBar (juce::Component& host, int width, int height, LinkAccess& link,
               const juce::Array<juce::MidiDeviceInfo>& keyboardInputs);
    ~BottomBar() override;

    void HandleDsp1Click (const juce::MouseEvent&);
    void HandleDsp2Click (const juce::MouseEvent&);
    void HandleConnectClick (const juce::MouseEvent&);
    void HandleBluetoothClick (const juce::MouseEvent&);

    // The answer to the Bluetooth MIDI permission request: opens the system's pairing
    // window where there is one. Returns whether it opened.
    bool OpenBluetoothPairing (bool permissionGranted);

    void linkWasReset() override;
    void downloadCompleted() override;
    void refresh() override;

    // A choice in the keyboard-input list (its selected ID and text are the choice), also
    // of the input already chosen: choosing it again opens it anew.
    std::function<void()> onKeyboardInputChanged;

    std::unique_ptr<SquareButton> dsp1Button, dsp2Button, connectButton, bluetoothButton;
    juce::OwnedArray<juce::Label> captionLabels;
    std::unique_ptr<ComboBoxReportingEveryChoice> keyboardInputCombo;

private:
    void selectDsp (int dsp);

    LinkAccess& link;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BottomBar)
    JUCE_DECLARE_NON_COPYABLE (BottomBar)
};
