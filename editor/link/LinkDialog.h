/*
 * Describes a dialog the link asks to show: a kind, a title and a text, with no callback. The
 * factory functions build the link's fixed connection, timeout and disconnection errors, and the
 * module's dialog title.
 */
#pragma once

#include <juce_core/juce_core.h>

// A message the link wants shown to the user in the shared dialog, with no callback.
struct LinkDialog
{
    enum Type
    {
        message = 0,
        selfClosingMessage = 1,
        error = 2
    };

    // Holds a Type value as a plain int. The equality below compares the kind and both texts.
    int type = message;
    juce::String title;
    juce::String text;

    bool operator== (const LinkDialog& other) const
    {
        return type == other.type && title == other.title && text == other.text;
    }
};

namespace LinkDialogs
{
    inline LinkDialog connectionError()
    {
        return { LinkDialog::error, "Connection Error",
                 "Unable to connect to Kestal. Please make sure that your Kestal is connected." };
    }

    inline LinkDialog timeout()
    {
        return { LinkDialog::error, "TIMEOUT",
                 "There was a problem while downloading data from the KESTAL. Please check connection and retry." };
    }

    inline LinkDialog disconnection()
    {
        return { LinkDialog::error, "DISCONNECTION",
                 "Your KESTAL appears to be disconnected. Please check connection and retry." };
    }

    inline juce::String moduleTitle()  { return "Kestal says..."; }
}
