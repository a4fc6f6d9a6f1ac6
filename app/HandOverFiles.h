#pragma once

#include "app/InstanceHandOver.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

// The files of the hand-over of a second start, in a folder only its user may enter. Each
// returns what is wrong as the end of a sentence that begins with the path ("is a link"), or
// nothing when all is well.
namespace HandOverFiles
{
    // Makes the folder if it is missing; it is used only if it is a folder of this user's that
    // no one else may enter and this user may write in, so that only the user's own processes
    // reach what lies in it.
    juce::String checkPrivateFolder (const juce::File& folder);

    // Opens (or makes) the lock file: a regular file, never through a link. Sets `handle`.
    juce::String openLockFile (const juce::File& file, int& handle);

    // Removes whatever stands at the path and makes a named pipe there, then opens it for
    // reading (and writing, so that it never reads as ended). Sets `handle`.
    juce::String makePipeAnew (const juce::File& file, int& handle);

    // Opens an existing named pipe for writing, never through a link and without waiting:
    // fails where no one reads it. Sets `handle`.
    juce::String openPipeToWrite (const juce::File& file, int& handle);

    // Writes a byte into the named pipe at the path if one stands there, without waiting and
    // whether or not anyone reads it.
    void writeByteIntoPipe (const juce::File& file);

    // Writes all of the bytes at once (a pipe takes up to PIPE_BUF bytes whole) or nothing.
    // A pipe whose reader went away fails the write without a SIGPIPE ending the process.
    bool writeWhole (int handle, const void* data, size_t size);

    // What the last failed call's errno says.
    juce::String systemError();
}

#endif
