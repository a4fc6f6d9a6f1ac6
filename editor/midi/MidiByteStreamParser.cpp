/*
 * Splits a raw MIDI byte stream into whole juce::MidiMessage objects handed to the caller's
 * handler. feed sorts each byte into real-time, status or data. handleStatus and handleData keep
 * the sysEx buffer, the running status and the partly gathered message in pending across calls, so
 * a message may be split over any number of feeds. reset drops whatever is half gathered.
 */
#include "editor/midi/MidiByteStreamParser.h"

namespace
{
    constexpr juce::uint8 sysExStart = 0xf0, sysExEnd = 0xf7, firstRealTime = 0xf8;
    constexpr juce::uint8 undefinedRealTimeF9 = 0xf9, undefinedRealTimeFD = 0xfd;

    // Size of a message, status byte included, by its status; 0 for F4, F5 and F7 outside
    // a system-exclusive message, which are dropped.
    int messageSize (juce::uint8 status) noexcept
    {
        if (status < 0xf0)
        {
            const auto kind = status & 0xf0;
            return (kind == 0xc0 || kind == 0xd0) ? 2 : 3;
        }

        switch (status)
        {
            case 0xf1: case 0xf3: return 2;
            case 0xf2:            return 3;
            case 0xf6:            return 1;
            default:              return 0;
        }
    }
}

void MidiByteStreamParser::reset() noexcept
{
    sysEx.clear();
    inSysEx = false;
    sysExOverflow = false;
    runningStatus = 0;
    pendingSize = 0;
    expectedSize = 0;
}

void MidiByteStreamParser::feed (const juce::uint8* bytes, size_t size, const MessageHandler& handler)
{
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = bytes[i];

        // Tested before the status check, since F8..FF also have the top bit set; these bytes go
        // out alone and leave pending, sysEx and the running status as they were.
        if (byte >= firstRealTime)
        {
            if (byte != undefinedRealTimeF9 && byte != undefinedRealTimeFD)
                emit (&byte, 1, handler);
        }
        else if (byte & 0x80)
            handleStatus (byte, handler);
        else
            handleData (byte, handler);
    }
}

void MidiByteStreamParser::handleStatus (juce::uint8 status, const MessageHandler& handler)
{
    if (inSysEx)
    {
        inSysEx = false;

        if (status == sysExEnd)
        {
            sysEx.push_back (sysExEnd);
            if (! sysExOverflow)
                emit (sysEx.data(), (int) sysEx.size(), handler);
            sysEx.clear();
            return;
        }

        // Any other status ends the message unfinished: it is dropped.
        sysEx.clear();
    }

    pendingSize = 0;
    expectedSize = 0;

    if (status == sysExStart)
    {
        runningStatus = 0;
        inSysEx = true;
        sysExOverflow = false;
        sysEx.clear();
        sysEx.push_back (sysExStart);
        return;
    }

    if (status < 0xf0)
        runningStatus = status;
    else
        runningStatus = 0; // system common messages cancel running status

    const int size = messageSize (status);
    if (size == 0)
        return;

    pending[0] = status;
    pendingSize = 1;
    expectedSize = size;

    // F6 has no data bytes, so it goes out on its status alone.
    if (size == 1)
    {
        emit (pending, 1, handler);
        pendingSize = 0;
        expectedSize = 0;
    }
}

void MidiByteStreamParser::handleData (juce::uint8 data, const MessageHandler& handler)
{
    if (inSysEx)
    {
        // The limit counts the leading F0; once it is reached the rest is skipped, and the flag
        // drops the whole message when F7 comes.
        if (sysEx.size() < maxSysExSize)
            sysEx.push_back (data);
        else
            sysExOverflow = true;
        return;
    }

    // Running status: after 90 3C 40, the bytes 3E 40 arrive with expectedSize 0 and are emitted
    // as 90 3E 40.
    if (expectedSize == 0)
    {
        if (runningStatus == 0)
            return; // stray data byte

        pending[0] = runningStatus;
        pendingSize = 1;
        expectedSize = messageSize (runningStatus);
    }

    pending[pendingSize++] = data;

    if (pendingSize == expectedSize)
    {
        emit (pending, pendingSize, handler);
        pendingSize = 0;
        expectedSize = 0;
    }
}

// The timestamp is the high-resolution millisecond counter in seconds, taken when the message
// completes.
void MidiByteStreamParser::emit (const juce::uint8* bytes, int size, const MessageHandler& handler)
{
    handler (juce::MidiMessage (bytes, size, juce::Time::getMillisecondCounterHiRes() * 0.001));
}
