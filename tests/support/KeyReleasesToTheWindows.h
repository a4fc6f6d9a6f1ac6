#pragma once

namespace testsupport
{
// Counts the key releases that the display server sends to JUCE's windows (every release event
// that reaches JUCE's own connection, whatever JUCE then makes of it), while it lives. One at a
// time, on the message thread.
class KeyReleasesToTheWindows
{
public:
    KeyReleasesToTheWindows();
    ~KeyReleasesToTheWindows();

    int count() const;

    KeyReleasesToTheWindows (const KeyReleasesToTheWindows&) = delete;
    KeyReleasesToTheWindows& operator= (const KeyReleasesToTheWindows&) = delete;
};
} // namespace testsupport
