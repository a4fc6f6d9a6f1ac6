#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Something that changes what it shows in place, without hiding and appearing again (a dialog
// opened anew while shown), says so here, so that whoever judges presses by what the screen
// showed (the click guard) treats it as just appeared. Message thread only.
class ShownAnew
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void shownAnew (juce::Component& component) = 0;
    };

    static void tell (juce::Component& component);
    static void add (Listener& listener);
    static void remove (Listener& listener);
};
