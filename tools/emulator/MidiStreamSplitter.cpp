/*
 * Cuts MIDI bytes arriving in any chunking into whole messages for the callback, keeping a partly
 * read message in the members between feed calls. Real-time bytes pass at once without disturbing
 * the message under way, and system exclusive longer than maxFrameSize is dropped whole.
 */
#include "tools/emulator/MidiStreamSplitter.h"

namespace
{
    // Length including the status byte; 0 means no data follows, so data bytes after such a status
    // are discarded.
    int sizeForStatus (juce::uint8 status)
    {
        if (status < 0xf0)
            return ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) ? 2 : 3;
        if (status == 0xf1 || status == 0xf3)
            return 2;
        if (status == 0xf2)
            return 3;
        return status == 0xf6 ? 1 : 0;
    }
}

void MidiStreamSplitter::feed (const juce::uint8* bytes, size_t size, const std::function<void (const FrameBytes&)>& onMessage)
{
    for (size_t i = 0; i < size; ++i)
    {
        const auto b = bytes[i];

        if (b >= 0xf8)
        {
            onMessage (FrameBytes { b });
            continue;
        }

        if (b & 0x80)
        {
            if (inSysEx && b == 0xf7)
            {
                current.push_back (b);
                if (current.size() <= maxFrameSize)
                    onMessage (current);
                inSysEx = false;
                current.clear();
                continue;
            }

            // Any new status abandons a partial message, unfinished system exclusive included;
            // system statuses clear running status.
            inSysEx = b == 0xf0;
            current.assign (1, b);
            running = b < 0xf0 ? b : 0;
            expected = inSysEx ? 0 : sizeForStatus (b);
            if (expected == 1)
            {
                onMessage (current);
                expected = 0;
            }
            continue;
        }

        if (inSysEx)
        {
            if (current.size() <= maxFrameSize)
                current.push_back (b);
            continue;
        }

        // Running status: 90 3C 40 3E 40 yields 90 3C 40 and then 90 3E 40.
        if (expected == 0)
        {
            if (running == 0)
                continue;
            current.assign (1, running);
            expected = sizeForStatus (running);
        }

        current.push_back (b);
        if ((int) current.size() == expected)
        {
            onMessage (current);
            expected = 0;
        }
    }
}
