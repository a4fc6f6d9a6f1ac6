#include "app/StartRequest.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

#include "app/HandOverFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // The process and the request of the process: unique among the requests of the moment.
    juce::String uniqueName()
    {
        static std::atomic<int> requestsMade { 0 };
        return juce::String ((juce::int64) ::getpid()) + "-" + juce::String (++requestsMade);
    }

    constexpr const char* answerPrefix = "answer-";

    // The process that made the answer pipe of that file name, or 0 where the name is not one
    // that `uniqueName` makes.
    pid_t processOfAnswerPipe (const char* fileName)
    {
        const auto prefixLength = std::strlen (answerPrefix);
        if (std::strncmp (fileName, answerPrefix, prefixLength) != 0)
            return 0;

        const auto name = juce::String (fileName + prefixLength);
        const auto pid = name.upToFirstOccurrenceOf ("-", false, false);
        const auto count = name.fromFirstOccurrenceOf ("-", false, false);
        const auto isNumber = [] (const juce::String& s) { return s.isNotEmpty() && s.length() <= 9 && s.containsOnly ("0123456789"); };
        if (! isNumber (pid) || ! isNumber (count))
            return 0;
        return (pid_t) pid.getIntValue();
    }

    // Only a process that surely does not exist: one that cannot be signalled for want of
    // permission still runs.
    bool hasEnded (pid_t pid)
    {
        return ::kill (pid, 0) != 0 && errno == ESRCH;
    }
}

StartRequest::StartRequest (const juce::File& folder)
    : name (uniqueName()),
      answerFile (answerPipe (folder, name))
{
    // One of a process that ended with the same ID is made anew.
    if (const auto what = HandOverFiles::makePipeAnew (answerFile, answerHandle); what.isNotEmpty())
        problem = answerFile.getFullPathName() + " " + what;
}

StartRequest::~StartRequest()
{
    if (answerHandle >= 0)
    {
        ::close (answerHandle);
        ::unlink (answerFile.getFullPathName().toRawUTF8());
    }
}

juce::File StartRequest::answerPipe (const juce::File& folder, const juce::String& answerName)
{
    return folder.getChildFile (answerPrefix + answerName);
}

StartRequest::Result StartRequest::notSent (const juce::File& file, const juce::String& what)
{
    problem = file.getFullPathName() + " " + what;
    return Result::notSent;
}

void StartRequest::removeThoseOfEndedStarts (const juce::File& folder)
{
    const auto folderHandle = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderHandle < 0)
        return;

    auto* const entries = ::fdopendir (folderHandle);
    if (entries == nullptr)
    {
        ::close (folderHandle);
        return;
    }

    // A start's own pipe stays while the start runs, also between its making and its opening.
    while (const auto* entry = ::readdir (entries))
    {
        const auto pid = processOfAnswerPipe (entry->d_name);
        struct stat status {};
        if (pid > 0
            && ::fstatat (folderHandle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISFIFO (status.st_mode)
            && hasEnded (pid))
        {
            ::unlinkat (folderHandle, entry->d_name, 0);
        }
    }

    ::closedir (entries); // closes the folder's handle too
}

StartRequest::Result StartRequest::sendAndWait (const juce::File& requestPipe, Clock::time_point deadline)
{
    if (answerHandle < 0)
        return Result::notSent; // the problem was noted as the answer pipe was made

    int request = -1;
    if (const auto what = HandOverFiles::openPipeToWrite (requestPipe, request); what.isNotEmpty())
        return notSent (requestPipe, what);

    const auto line = name + "\n";
    if (! HandOverFiles::writeWhole (request, line.toRawUTF8(), line.getNumBytesAsUTF8()))
    {
        const auto what = "cannot be written: " + HandOverFiles::systemError();
        ::close (request);
        return notSent (requestPipe, what);
    }

    // The write end reports an error once no one reads the pipe: the running editor has
    // closed it as it ends.
    for (;;)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds> (deadline - Clock::now()).count();
        pollfd watched[] { { answerHandle, POLLIN, 0 }, { request, 0, 0 } };
        if (::poll (watched, 2, (int) std::max<decltype (left)> (0, left)) < 0)
        {
            if (errno == EINTR)
                continue;
            ::close (request);
            return notSent (requestPipe, "cannot be watched: " + HandOverFiles::systemError());
        }

        if ((watched[0].revents & POLLIN) != 0)
        {
            char answer;
            if (::read (answerHandle, &answer, 1) == 1)
            {
                ::close (request);
                return Result::answered;
            }
        }

        if ((watched[1].revents & (POLLERR | POLLHUP)) != 0)
        {
            ::close (request);
            return Result::listenerGone;
        }

        // What the editor did not read by now it reads when it runs again, and then answers
        // a pipe that is gone.
        if (Clock::now() >= deadline)
        {
            ::close (request);
            return Result::unanswered;
        }
    }
}

#endif
