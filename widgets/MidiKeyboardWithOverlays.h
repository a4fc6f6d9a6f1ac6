#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <functional>

// The framework's MIDI keyboard with coloured key overlays, optional note numbers, a velocity
// read-out bubble, and a popup click that reports the key instead of playing it.
class MidiKeyboardWithOverlays : public juce::MidiKeyboardComponent
{
public:
    struct KeyOverlay
    {
        int note = 0;
        juce::Rectangle<float> area;
        juce::Colour colour; // transparent black: the default colour of the key's kind
    };

    MidiKeyboardWithOverlays (juce::MidiKeyboardState& state, Orientation orientation);
    ~MidiKeyboardWithOverlays() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                        bool isDown, bool isOver, juce::Colour noteFillColour) override;

    // The read-out for the mouse at y over a key of the given height: (y x 127) / (height - 1).
    // Returns false, and no read-out, for a key too short to divide by.
    static bool velocityReadOut (int mouseY, float keyHeight, int& readOut);

    std::function<void (int note)> onPopupClick;
    juce::Array<KeyOverlay> overlays;
    juce::Colour whiteKeyOverlayColour { 0x80FF0000 };
    juce::Colour blackKeyOverlayColour { 0x80FFFF00 };
    bool showNoteNumbers = false;
    bool showVelocity = false;
    juce::BubbleMessageComponent velocityBubble { bubbleFadeOutMs };

private:
    static constexpr int bubbleFadeOutMs = 150;

    const KeyOverlay* findOverlay (int note) const;
    void showVelocityFor (const juce::MouseEvent& e);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiKeyboardWithOverlays)
};
