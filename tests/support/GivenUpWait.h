#pragma once

#include "tests/support/ThreadStacks.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What a test prints when it gives up waiting for a state, so that its log says why: the
// stacks of this process's threads and what each other side that a fixture names received
// (the emulator's requests, say). The message thread is the one that gave up; the others
// (the MIDI input, the emulator, the painting) show where they stand.
class GivenUpWait
{
public:
    // Names one other side for as long as it lives: its title and what it received.
    class Side
    {
    public:
        Side (std::string title, std::function<std::string()> received)
        {
            sides().push_back ({ this, std::move (title), std::move (received) });
        }

        ~Side()
        {
            auto& all = sides();
            for (auto it = all.begin(); it != all.end(); ++it)
                if (it->owner == this)
                {
                    all.erase (it);
                    break;
                }
        }

        Side (const Side&) = delete;
        Side& operator= (const Side&) = delete;
    };

    static void tellWhy()
    {
        // The first give-ups of a test program say why; what fails after them mostly follows
        // from the first, and each gdb run takes seconds.
        constexpr int reportsWithStacks = 3;
        std::printf ("=== Gave up waiting for a state: where this process and the other side stood\n");
        if (reportsGiven()++ < reportsWithStacks)
            testsupport::printThreadStacks();
        else
            std::printf ("(stacks left out: they were printed for the first %d waits given up)\n", reportsWithStacks);
        for (const auto& side : sides())
            std::printf ("--- %s:\n%s\n", side.title.c_str(), side.received().c_str());
        std::printf ("=== End of what the wait given up left\n");
        std::fflush (stdout);
    }

private:
    struct Named
    {
        const Side* owner;
        std::string title;
        std::function<std::string()> received;
    };

    static std::vector<Named>& sides()
    {
        static std::vector<Named> all;
        return all;
    }

    static int& reportsGiven()
    {
        static int given = 0;
        return given;
    }
};
