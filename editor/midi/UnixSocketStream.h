#pragma once

#include <juce_core/juce_core.h>
#include <atomic>
#include <mutex>

// The client end of a UNIX-domain stream socket, non-blocking. Whole writes are
// serialised so that messages from several threads never interleave; a write the peer
// does not take within the time limit breaks the stream instead of hanging the sender.
class UnixSocketStream
{
public:
    static constexpr int sendTimeoutMs = 1000;

    // Nothing when nothing listens at `path` (or the path is too long for a socket address).
    static std::unique_ptr<UnixSocketStream> connect (const juce::String& path);

    ~UnixSocketStream();

    bool write (const void* data, size_t size);

    // Reads what is there without waiting: the byte count, 0 when nothing is there yet,
    // -1 once the stream has ended or failed.
    int read (void* buffer, size_t size);

    // Ends the stream for both sides; the descriptor stays valid until destruction.
    void shutdown();

    // Whether the stream has ended or failed, or the peer has closed its end (which a read
    // may not have seen yet). Any thread.
    bool hasEnded() const;

    int getDescriptor() const noexcept  { return fd; }
    bool isBroken() const noexcept      { return broken; }

private:
    explicit UnixSocketStream (int descriptor) : fd (descriptor) {}

    const int fd;
    std::mutex writeLock;
    std::atomic<bool> broken { false };
};
