#include "widgets/HeldKeys.h"

#include <algorithm>

#if JUCE_LINUX
 #include <X11/keysym.h>
#endif

namespace
{
#if JUCE_LINUX
// The keys that JUCE on X reports under the code of another that acts on a press: the
// keypad's Enter as Return, and the keypad's Space (by its character) as Space. Asked whether
// Return or Space is down, JUCE looks only at the main key. Escape comes from the one key.
struct ReportedAs
{
    int code;
    int keysym;
};

const ReportedAs keypadKeys[] = {
    { juce::KeyPress::returnKey, XK_KP_Enter },
    { juce::KeyPress::spaceKey,  XK_KP_Space },
};

// JUCE's key state is asked about a key outside Latin-1 by its keysym's low byte under JUCE's
// extended-key flag, which its keypad codes carry (numberPad0 is XK_KP_0's low byte with it).
int codeAskingFor (int keysym)
{
    const int extendedKeyFlag = juce::KeyPress::numberPad0 & ~0xff;
    jassert ((extendedKeyFlag | (XK_KP_0 & 0xff)) == juce::KeyPress::numberPad0);
    return extendedKeyFlag | (keysym & 0xff);
}
#endif
} // namespace

bool HeldKeys::isDown (int keyCode)
{
    if (juce::KeyPress::isKeyCurrentlyDown (keyCode))
        return true;

   #if JUCE_LINUX
    for (const auto& key : keypadKeys)
        if (key.code == keyCode && juce::KeyPress::isKeyCurrentlyDown (codeAskingFor (key.keysym)))
            return true;
   #endif
    return false;
}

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
    held.erase (std::remove_if (held.begin(), held.end(), [] (int code) { return ! isDown (code); }), held.end());
}
