#pragma once

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// Takes what the process writes to the standard error while it lives, through a pipe (a file
// would meet the file-size limit a test may set). Both ends never block: what does not fit
// into the pipe before it is read is lost rather than holding the writer.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        int ends[2];
        if (::pipe (ends) != 0)
            return;
        ::fcntl (ends[0], F_SETFL, O_NONBLOCK);
        ::fcntl (ends[1], F_SETFL, O_NONBLOCK);
        std::fflush (stderr);
        saved = ::dup (STDERR_FILENO);
        ::dup2 (ends[1], STDERR_FILENO);
        ::close (ends[1]);
        readEnd = ends[0];
    }

    ~StandardErrorCapture()
    {
        if (readEnd < 0)
            return;
        std::fflush (stderr);
        ::dup2 (saved, STDERR_FILENO);
        ::close (saved);
        ::close (readEnd);
    }

    bool isCapturing() const { return readEnd >= 0; }

    // Everything written so far.
    const std::string& text()
    {
        std::fflush (stderr);
        char buffer[4096];
        for (ssize_t n; readEnd >= 0 && (n = ::read (readEnd, buffer, sizeof (buffer))) > 0;)
            taken.append (buffer, (size_t) n);
        return taken;
    }

    // How many times `part` occurs in what was written so far.
    int count (const std::string& part)
    {
        const auto& all = text();
        int found = 0;
        for (auto at = all.find (part); at != std::string::npos; at = all.find (part, at + part.size()))
            ++found;
        return found;
    }

private:
    int readEnd = -1;
    int saved = -1;
    std::string taken;

    StandardErrorCapture (const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator= (const StandardErrorCapture&) = delete;
};
