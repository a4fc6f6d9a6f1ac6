#include "tests/support/MessagePump.h"
#include "widgets/SystemBrowser.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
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
std::set<int> childProcesses()
{
    std::set<int> children;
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
            children.insert (entry.getFile().getFileName().getIntValue());
    }
    return children;
}

// A child of the test process that is not the launcher's and stays unreaped while this lives,
// as JUCE leaves the settings query it starts for its window system when that query is slow.
struct UnreapedChild
{
    UnreapedChild()
    {
        char program[] = "/bin/true";
        char* arguments[] = { program, nullptr };
        started = ::posix_spawn (&pid, program, nullptr, nullptr, arguments, environ) == 0;
    }

    ~UnreapedChild()
    {
        if (started)
            ::waitpid (pid, nullptr, 0);
    }

    pid_t pid = 0;
    bool started = false;
};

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

    // Only what the launch starts counts: the test process has children of its own.
    const UnreapedChild another;
    ASSERT_TRUE (another.started);

    for (const auto& row : rows)
    {
        LauncherOnPath launcher (row.script);
        ASSERT_TRUE (launcher.made);
        // The launch forks on this thread, and nothing else here starts a process meanwhile.
        const auto before = childProcesses();
        SystemBrowser::open ("https://www.drevantis.com");
        std::set<int> started;
        for (const auto pid : childProcesses())
            if (before.count (pid) == 0)
                started.insert (pid);
        EXPECT_EQ (started.size(), 1u) << row.what;

        const auto leftOf = [&started]
        {
            const auto children = childProcesses();
            return std::count_if (started.begin(), started.end(), [&children] (int pid) { return children.count (pid) > 0; });
        };
        EXPECT_TRUE (pumpUntil ([&leftOf] { return leftOf() == 0; })) << row.what << ": the launch's process is left";
    }
}
#endif
} // namespace
