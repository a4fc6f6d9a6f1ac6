/*
 * Relays a component's report that it showed anew in place to every listener added, through one
 * list shared by the whole program.
 */
#include "widgets/ShownAnew.h"

namespace
{
juce::ListenerList<ShownAnew::Listener>& listeners()
{
    // Built on first use, whatever order statics are made in.
    static juce::ListenerList<ShownAnew::Listener> list;
    return list;
}
} // namespace

void ShownAnew::tell (juce::Component& component)
{
    JUCE_ASSERT_MESSAGE_THREAD
    listeners().call ([&] (Listener& l) { l.shownAnew (component); });
}

void ShownAnew::add (Listener& listener)
{
    JUCE_ASSERT_MESSAGE_THREAD
    listeners().add (&listener);
}

void ShownAnew::remove (Listener& listener)
{
    JUCE_ASSERT_MESSAGE_THREAD
    listeners().remove (&listener);
}
