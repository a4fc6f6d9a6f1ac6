#pragma once

// A fault the emulator plays on its replies to the requests it matches: the reply is
// lost, comes late, comes cut short (what is kept, F0 included, then F7), or comes with
// its data bytes scrambled (7-bit values, same length, same header and command).
struct ReplyFault
{
    enum class Kind
    {
        Drop,
        Delay,
        Truncate,
        Corrupt
    };

    Kind kind = Kind::Drop;
    int command = -1;  // command byte of the request; -1 matches any
    int selector = -1; // first data byte of the request (a sub-command, a preset); -1 matches any
    int skip = 0;      // matching requests answered normally first
    int count = -1;    // matching requests the fault then applies to; -1 = all that follow
    int delayMs = 0;   // Delay
    int keepBytes = 6; // Truncate
};
