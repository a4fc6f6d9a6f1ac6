/*
 * Computes this computer's fingerprint: the system name, the user's full name, the device
 * identifiers and the applications folder's file number are joined into one text and reduced to
 * its SHA-256 hex digest. On Windows the file number is always "0".
 */
#include "editor/identity/ComputerFingerprint.h"

#include <juce_cryptography/juce_cryptography.h>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace ComputerFingerprint
{
    juce::String composeText (const juce::String& operatingSystemName, const juce::String& fullUserName,
                              const juce::StringArray& deviceIdentifiers, const juce::String& applicationsFolderNumber)
    {
        // With no separator, identifiers "ab" and "cd" become "abcd", so the text does not mark
        // where one part ends.
        return operatingSystemName + fullUserName + deviceIdentifiers.joinIntoString ({}) + applicationsFolderNumber;
    }

    juce::String digestOf (const juce::String& text)
    {
        return juce::SHA256 (text.toUTF8()).toHexString();
    }

    juce::String fileNumberOf (const juce::File& folder)
    {
        const auto path = folder.getFullPathName();
       #if JUCE_WINDOWS
        juce::ignoreUnused (path);
        return "0"; // no file numbers there
       #else
        struct stat info;
        // An empty path or a failed stat gives "0", the same as on Windows.
        if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0)
            return "0";
        // Cast to 64 bits unsigned so the inode prints as one decimal form whatever width st_ino
        // has.
        return juce::String ((juce::uint64) info.st_ino);
       #endif
    }

    juce::String compute()
    {
        // The framework's device identifiers are deprecated as unreliable across systems;
        // here they only have to stay the same on one computer.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        const auto deviceIdentifiers = juce::SystemStats::getDeviceIdentifiers();
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        const auto applications = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory);
        return digestOf (composeText (juce::SystemStats::getOperatingSystemName(),
                                      juce::SystemStats::getFullUserName(),
                                      deviceIdentifiers,
                                      fileNumberOf (applications)));
    }
}
