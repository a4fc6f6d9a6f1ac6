#pragma once

#include <juce_core/juce_core.h>

// The identifier this computer gives the exchange service until the module reports its
// machine ID. It is built from the system's name, the user's full name, the device
// identifiers and the applications folder's file number, and sent only as a one-way
// digest of that text: stable for the computer, and telling the service nothing personal.
namespace ComputerFingerprint
{
    // The text the digest is made from: the four parts joined with no separator, the
    // device identifiers too.
    juce::String composeText (const juce::String& operatingSystemName, const juce::String& fullUserName,
                              const juce::StringArray& deviceIdentifiers, const juce::String& applicationsFolderNumber);

    // SHA-256 of the text's UTF-8 bytes, as 64 lower-case hex digits.
    juce::String digestOf (const juce::String& text);

    // The folder's file number (inode) in decimal; "0" when the path is empty or its status
    // cannot be read.
    juce::String fileNumberOf (const juce::File& folder);

    // This computer's fingerprint, computed afresh; runs the system queries on the calling thread.
    juce::String compute();
}
