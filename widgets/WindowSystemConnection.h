#pragma once

// The framework's own connection to the window system: X on Linux, where JUCE reads the
// server's events only when the connection turns readable. Elsewhere every call does nothing.
// Message thread only.
namespace WindowSystemConnection
{
// Whether events already read from the server wait in Xlib's queue, unhandled: a round trip
// of JUCE's own reads whatever came before its reply, and the connection stays quiet after.
bool hasUnhandledEvents();

// Has JUCE handle those events, through the very call it makes when the connection turns
// readable, so each is handled exactly as JUCE handles it.
void handleUnhandledEvents();

// Asks the server to repeat a held key as presses alone, without the release it otherwise
// sends before each one: JUCE then sees the key down from its press to its release, however
// the repeats arrive. Once per connection.
void repeatHeldKeysWithoutReleases();

// Whether the window system draws through OpenGL: on X whether the server offers GLX, asked
// of the server alone, without loading any OpenGL driver. Elsewhere always.
bool offersOpenGL();
} // namespace WindowSystemConnection
