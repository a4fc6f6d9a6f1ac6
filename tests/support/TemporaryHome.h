#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <stdlib.h>
#include <string>
#include <vector>

// Points HOME at a fresh empty folder for as long as it lives, so that whatever a test runs
// (the editor's settings file among it) never touches the user's own files. Made and
// dropped on the message thread, before and after whatever reads HOME.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* home = std::getenv ("HOME"))
            previous = home;

        const auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("kestal-home-XXXXXX").getFullPathName().toStdString();
        std::vector<char> path (pattern.begin(), pattern.end());
        path.push_back (0);
        // mkdtemp makes it atomically: test programs side by side never share one.
        if (::mkdtemp (path.data()) != nullptr)
            folder = juce::File (juce::String (path.data()));
        jassert (folder.isDirectory());
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previous)
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
        folder.deleteRecursively();
    }

    juce::File getFolder() const  { return folder; }

private:
    std::optional<std::string> previous;
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
