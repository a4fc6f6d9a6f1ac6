#pragma once

#include <atomic>
#include <functional>
#include <mutex>

// The switch that ends one request early, from any thread. The thread making the request
// installs an abort hook while its connection lives, so cancel() reaches a request that
// is blocked on the network; the hook is removed before the connection goes away.
//
// Lock order: this object's lock, then whatever the hook takes (the transport's own locks).
class HttpCancel
{
public:
    void cancel();
    bool isCancelled() const noexcept { return cancelled.load(); }

    class AbortHook
    {
    public:
        AbortHook (HttpCancel& owner, std::function<void()> abort);
        ~AbortHook() { remove(); }

        // False when the request was cancelled before the hook could be installed.
        bool isInstalled() const noexcept { return installed; }
        // Waits for an abort that is running; afterwards cancel() no longer calls it.
        void remove();

    private:
        HttpCancel& owner;
        bool installed = false;
    };

private:
    std::mutex lock;
    std::function<void()> abortHook;
    std::atomic<bool> cancelled { false };
};
