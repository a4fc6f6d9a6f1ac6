#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Tells the press of a key from the window system's repeats of it while it is held. A key is
// held from a press until JUCE's key state shows it up again; a press of a held key is a
// repeat. JUCE reports some keys under the code of another (on X the keypad's Enter as
// Return): a code is held while any key it stands for is down. Message thread only.
class HeldKeys
{
public:
    // Whether this press repeats one of the same key that is still held; if not, the key is
    // held from now on.
    bool isRepeat (const juce::KeyPress& key);

    // Forgets every key that JUCE's key state shows up: call it whenever a key goes up, or
    // whenever its release may have gone to another window.
    void forgetReleased();

    // Whether JUCE's key state shows down any key that JUCE reports under this code.
    static bool isDown (int keyCode);

private:
    std::vector<int> held;
};
