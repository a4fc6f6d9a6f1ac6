#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport
{
// Prints the stack of every thread of a process (this one's own by default) through gdb, so a
// test that gives up waiting shows where each thread stood. gdb writes straight to this
// process's standard output: a reader in this process would be stopped with the rest of it.
inline void printThreadStacks (pid_t pid = ::getpid())
{
    // Where Yama lets only a parent attach, this process lets gdb, its child, attach to it.
    if (pid == ::getpid())
        ::prctl (PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    std::printf ("--- the stacks of the threads of process %d:\n", (int) pid);
    std::fflush (stdout);
    std::fflush (stderr);

    const auto pidText = std::to_string (pid);
    // A gdb that cannot finish (a machine too busy) is ended, and the process goes on.
    const char* arguments[] = { "timeout", "180", "gdb", "-nx", "-q", "-batch",
                                "-iex", "set debuginfod enabled off",
                                "-p", pidText.c_str(), "-ex", "thread apply all bt", nullptr };
    pid_t child = 0;
    if (::posix_spawnp (&child, arguments[0], nullptr, nullptr, const_cast<char**> (arguments), environ) != 0)
    {
        std::printf ("(gdb could not be started: no stacks)\n");
        return;
    }

    int status = 0;
    while (::waitpid (child, &status, 0) < 0 && errno == EINTR) {}
    if (! WIFEXITED (status) || WEXITSTATUS (status) == 127)
        std::printf ("(gdb is missing or was ended: stacks may be missing)\n");
    std::fflush (stdout);
}
} // namespace testsupport
