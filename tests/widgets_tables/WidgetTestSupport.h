#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events built by hand, for calling a component's handlers directly.
namespace TestMouse
{
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys ctrlLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

juce::MouseEvent event (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods = left,
                        int clicks = 1, bool dragged = false);

// mouseDown then mouseUp on the component itself.
void click (juce::Component& component, juce::Point<int> position = {}, juce::ModifierKeys mods = left, int clicks = 1,
            bool dragged = false);
}

// A top-level window on the (virtual) display, for tests that need the framework's own
// mouse dispatch or keyboard focus. hasDisplay() is false without a display.
struct TestWindow
{
    explicit TestWindow (juce::Component& content);
    ~TestWindow();

    static bool hasDisplay();

    // A press and release at a position inside the window, through the window's peer.
    void click (juce::Point<int> position, int pauseMs = 0);

    juce::Component& content;
};

// The film strip of frameCount frames of w x h, frame k filled with frameColour (k).
juce::Image makeFilmStrip (int frameCount, int w, int h);
juce::Colour frameColour (int frame);

// The component painted into an image of its own size.
juce::Image paintToImage (juce::Component& component);

void pump (int milliseconds = 20);
