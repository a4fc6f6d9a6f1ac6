// libFuzzer target: any text, read as a layout document by a host set up as the editor window
// sets it up, builds without a fault. No display is needed: nothing goes on screen.
#include "layout/PluginUI.h"

#include <cstdint>

namespace
{
constexpr int editorTabBarDepth = 50;

juce::String latin1 (const uint8_t* data, size_t size)
{
    juce::Array<juce::juce_wchar> characters;

    for (size_t i = 0; i < size && data[i] != 0; ++i)
        characters.add (data[i]);

    return juce::String (juce::CharPointer_UTF32 (characters.begin()), (size_t) characters.size());
}

// Valid UTF-8 as such, so characters past Latin-1 are covered; anything else byte by byte.
juce::String textOf (const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);
    return juce::CharPointer_UTF8::isValidString (text, (int) size) ? juce::String::fromUTF8 (text, (int) size)
                                                                    : latin1 (data, size);
}

// Runs every message posted so far. Messages of components that are gone stay queued until
// dispatched, so without this the queue grows with every input.
void dispatchPendingMessages()
{
    bool reached = false;
    juce::MessageManager::callAsync ([&reached] { reached = true; });
    while (! reached)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The calling thread becomes the message thread, which the components require. JUCE is
    // never shut down: libFuzzer ends the process with exit(), after statics that the
    // shutdown would use are gone.
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    {
        juce::Component parent;
        PluginUI host;
        parent.addAndMakeVisible (host);
        host.tabs->setTabBarDepth (editorTabBarDepth);
        host.ParseXmlUI (textOf (data, size));
    }

    dispatchPendingMessages();
    return 0;
}
