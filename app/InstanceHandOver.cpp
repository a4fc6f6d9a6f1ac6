#include "app/InstanceHandOver.h"

#if KESTAL_OWN_INSTANCE_HAND_OVER

#include "widgets/CallbackCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // The running editor may be between taking the lock and opening its pipe, or ending: a second
    // start tries again for this long before it gives up and ends anyway.
    constexpr juce::uint32 handOverDeadlineMs = 2000;
    constexpr int retryIntervalMs = 20;
    constexpr int writeTimeoutMs = 100;
    constexpr int stopTimeoutMs = 2000;
    constexpr int failedReadPauseMs = 100;

    // Made if missing; used only if it is a folder of this user's that no one else may enter,
    // so that only the user's own processes reach the pipe and the lock.
    bool makePrivateFolder (const juce::File& folder)
    {
        const auto path = folder.getFullPathName();
        ::mkdir (path.toRawUTF8(), 0700);

        struct stat status {};
        return ::lstat (path.toRawUTF8(), &status) == 0 && S_ISDIR (status.st_mode)
            && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
    }
}

InstanceHandOver::InstanceHandOver (const juce::File& folderToUse)
    : juce::Thread ("Instance hand-over"), folder (folderToUse)
{
}

InstanceHandOver::~InstanceHandOver()
{
    signalThreadShouldExit();
    pipe.close(); // wakes the read and removes the pipe
    stopThread (stopTimeoutMs);
    cancelPendingUpdate();

    // Released last, once nothing of this instance's is left for the next start to trip over.
    if (lockHandle >= 0)
        ::close (lockHandle);
}

juce::File InstanceHandOver::userFolder (const juce::String& applicationName)
{
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (juce::File::isAbsolutePath (runtime))
        return juce::File (runtime).getChildFile (applicationName);

    return juce::File ("/tmp").getChildFile (applicationName + "-" + juce::String ((juce::int64) ::geteuid()));
}

InstanceHandOver::Outcome InstanceHandOver::claimOrHandOver()
{
    if (! makePrivateFolder (folder))
        return Outcome::runsTheEditor;

    const auto deadline = juce::Time::getMillisecondCounter() + handOverDeadlineMs;

    for (;;)
    {
        switch (takeLock())
        {
            case Lock::taken:         listen(); return Outcome::runsTheEditor;
            case Lock::unusable:      return Outcome::runsTheEditor;
            case Lock::heldByAnother: break;
        }

        if (tellRunningInstance() || juce::Time::getMillisecondCounter() >= deadline)
            return Outcome::handedOver;

        juce::Thread::sleep (retryIntervalMs);
    }
}

InstanceHandOver::Lock InstanceHandOver::takeLock()
{
    // Not inherited by programs the editor starts (a browser for a help link), which would
    // otherwise keep the lock after a crash of the editor.
    const auto path = folder.getChildFile ("lock").getFullPathName();
    const int handle = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);

    if (handle < 0)
        return Lock::unusable;

    // The system releases the lock when its holder ends, a crash included.
    if (::flock (handle, LOCK_EX | LOCK_NB) == 0)
    {
        lockHandle = handle;
        return Lock::taken;
    }

    const auto error = errno;
    ::close (handle);
    return error == EWOULDBLOCK ? Lock::heldByAnother : Lock::unusable;
}

void InstanceHandOver::listen()
{
    // A pipe that a crashed editor left behind is taken over as it is.
    if (pipe.createNewPipe (pipePath(), false))
        startThread();
}

bool InstanceHandOver::tellRunningInstance() const
{
    // Writing succeeds only while the running editor holds the pipe open for reading: one that
    // a crashed editor left has no reader.
    juce::NamedPipe runningInstance;
    const char anotherStart = 1;
    return runningInstance.openExisting (pipePath())
        && runningInstance.write (&anotherStart, 1, writeTimeoutMs) == 1;
}

juce::String InstanceHandOver::pipePath() const
{
    return folder.getChildFile ("another-start").getFullPathName();
}

void InstanceHandOver::run()
{
    // One byte at a time: a read waits for all the bytes it asks for.
    char received;

    while (! threadShouldExit())
    {
        if (pipe.read (&received, 1, -1) == 1)
        {
            if (! threadShouldExit())
                triggerAsyncUpdate();
        }
        else
        {
            wait (failedReadPauseMs); // a failing pipe must not spin
        }
    }
}

void InstanceHandOver::handleAsyncUpdate()
{
    if (announcing)
        return;

    const juce::WeakReference<InstanceHandOver> alive (this);
    announcing = true;
    callCopyOf (onAnotherStart);

    if (alive != nullptr)
        announcing = false;
}

#endif
