#include "tests/support/MessagePump.h"
#include "widgets/SystemBrowser.h"

#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace
{
TEST (SystemBrowser, HandsOverOnlyPlainWebAddresses)
{
    struct Row { const char* address; bool safe; };
    const Row rows[] = {
        { "http://www.drevantis.com", true },
        { "https://www.drevantis.com/products.asp?a=showproduct&b=43", true },
        { "HTTPS://WWW.DREVANTIS.COM/#top", true },
        { "http://", false },
        { "https://", false },
        { "", false },
        { "ftp://x.test", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "httpfoo", false },
        { "http:/x.test", false },
        { " http://x.test", false },
        { "http://x.test/a b", false },
        { "http://x.test/\tb", false },
        { "http://x.test/\nb", false },
        { "http://x.test/\"b", false },
        { "http://x.test/'b", false },
        { "http://x.test/`id`", false },
        { "http://x.test/$(id)", false },
        { "http://x.test/\\b", false },
        { "http://x.test/\x7f", false },
        { "http://x.test/\x01", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (SystemBrowser::isSafeAddress (row.address), row.safe) << "\"" << row.address << "\"";
}

TEST (SystemBrowser, RefusesToOpenAnUnsafeAddress)
{
    EXPECT_FALSE (SystemBrowser::open ("http://x.test/`touch /tmp/x`"));
    EXPECT_FALSE (SystemBrowser::open ("file:///etc/passwd"));
}
#if JUCE_LINUX
// The processes whose parent is this one, ended ones not yet reaped included.
int childProcessCount()
{
    int count = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        // "pid (name) state ppid ...": the name may hold spaces and brackets, the state follows
        // the last ")". Read as a stream: the files of /proc tell no size.
        std::ifstream file (entry.getFile().getChildFile ("stat").getFullPathName().toStdString());
        std::string stat;
        std::getline (file, stat);
        std::istringstream afterName (stat.substr (stat.rfind (')') + 1));
        std::string state;
        int parent = 0;
        if (stat.find (')') != std::string::npos && afterName >> state >> parent && parent == (int) ::getpid())
            ++count;
    }
    return count;
}

// The desktop's launcher as found on PATH, replaced by one of the test's for as long as it lives.
struct LauncherOnPath
{
    explicit LauncherOnPath (const char* script)
    {
        if (const char* path = std::getenv ("PATH"))
            previous = path;
        made = folder.createDirectory().wasOk();
        if (script != nullptr)
        {
            const auto launcher = folder.getChildFile ("xdg-open");
            made = made && launcher.replaceWithText (script) && launcher.setExecutePermission (true);
        }
        ::setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~LauncherOnPath()
    {
        ::setenv ("PATH", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("kestal-launcher", {}, false);
    juce::String previous;
    bool made = false;
};

TEST (SystemBrowser, ALaunchLeavesNoDefunctProcess)
{
    const struct { const char* what; const char* script; } rows[] = {
        { "no launcher installed", nullptr },
        { "a launcher that fails", "#!/bin/sh\nexit 3\n" },
        { "a launcher that opens the browser", "#!/bin/sh\nexit 0\n" },
    };

    for (const auto& row : rows)
    {
        LauncherOnPath launcher (row.script);
        ASSERT_TRUE (launcher.made);
        SystemBrowser::open ("https://www.drevantis.com");
        EXPECT_TRUE (pumpUntil ([] { return childProcessCount() == 0; })) << row.what << ": a child is left";
    }
}
#endif
} // namespace
