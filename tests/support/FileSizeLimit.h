#pragma once

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

// While it lives, this process may write no file beyond `maxBytes` (RLIMIT_FSIZE): a write
// past it fails with EFBIG as on a full disk or a spent quota, rather than raising SIGXFSZ,
// which is ignored meanwhile. Unlike a folder without write permission this holds for root
// too. Only the soft limit is set (never above the hard one), so it is put back again
// without privileges.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t maxBytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        limited = ::getrlimit (RLIMIT_FSIZE, &previous) == 0;
        if (limited)
        {
            auto lowered = previous;
            lowered.rlim_cur = std::min (maxBytes, previous.rlim_max);
            limited = ::setrlimit (RLIMIT_FSIZE, &lowered) == 0;
        }
    }

    ~ScopedFileSizeLimit()
    {
        if (limited)
            ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    // False when the limit could not be set: the test cannot stand then.
    bool isSet() const noexcept { return limited; }

private:
    rlimit previous {};
    bool limited = false;
    void (*previousHandler) (int) = SIG_DFL;

    ScopedFileSizeLimit (const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator= (const ScopedFileSizeLimit&) = delete;
};
