#include "widgets/HeldKeys.h"

#include <algorithm>

bool HeldKeys::isRepeat (const juce::KeyPress& key)
{
    // JUCE marks a key down before it hands its press on, so the key pressed now stays
    // held here whether this is its first press or a repeat; a press that never went
    // through the window system (none marked down) is always a first one.
    forgetReleased();

    const auto code = key.getKeyCode();
    if (std::find (held.begin(), held.end(), code) != held.end())
        return true;

    held.push_back (code);
    return false;
}

void HeldKeys::forgetReleased()
{
    held.erase (std::remove_if (held.begin(), held.end(), [] (int code) { return ! juce::KeyPress::isKeyCurrentlyDown (code); }),
                held.end());
}
