#pragma once

#include <juce_core/juce_core.h>
#include <vector>

using FrameBytes = std::vector<juce::uint8>;

// Builds the module's frames: F0 75 26 10, the command, the data bytes, F7. The module
// only sends what fits: numbers are kept to 7 and 14 bits, and a character that cannot
// travel as a 7-bit byte goes out as '?'.
class ModuleFrameWriter
{
public:
    explicit ModuleFrameWriter (int command);

    ModuleFrameWriter& byte (int value);
    ModuleFrameWriter& number14 (int value);

    // One byte per character, then 00.
    ModuleFrameWriter& text (const juce::String& text);

    // Two bytes per character (high, low), then the character count as the last data byte:
    // the layout of preset names and descriptions.
    ModuleFrameWriter& wideTextWithCount (const juce::String& text);

    FrameBytes finish();

private:
    FrameBytes bytes;
};

// A frame the module received: its command and data bytes (between the command and F7).
struct ReceivedRequest
{
    int command = -1;
    FrameBytes data;

    // A frame from the editor: F0, the module's header, a command, and F7 at the end.
    static bool parse (const FrameBytes& message, ReceivedRequest& request);

    int byteAt (int n) const                { return n < (int) data.size() ? data[(size_t) n] : -1; }
    int number14At (int n) const;           // -1 when the frame is too short
    juce::String textAt (int n, int& next) const;
};
