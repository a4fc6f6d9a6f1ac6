#pragma once

#include "editor/midi/MidiPorts.h"

// Where the keyboard input's messages go on their way to the module: the callback its port
// delivers to, and the gate that names the one input whose messages may pass. The system's
// MIDI layer (JUCE's ALSA input) does not wait for a delivery under way when an input stops,
// so the gate, not the stop, ends an input's part: the gate and the passing share one lock,
// and once passOnlyFrom returns nothing of another input goes out.
class KeyboardThru : public MidiInputPortCallback
{
public:
    // The input whose messages pass from now on; null: none. Message thread.
    virtual void passOnlyFrom (const MidiInputPort* input) = 0;
};
