/*
 * Ties a cancel flag and an optional abort hook to one mutex. A cancel either comes before the
 * hook, which is then refused, or calls the hook that is installed.
 */
#include "exchange/service/HttpCancel.h"

void HttpCancel::cancel()
{
    cancelled = true;
    const std::lock_guard<std::mutex> held (lock);
    if (abortHook)
        abortHook();
}

HttpCancel::AbortHook::AbortHook (HttpCancel& cancelOwner, std::function<void()> abort)
    : owner (cancelOwner)
{
    const std::lock_guard<std::mutex> held (owner.lock);
    if (owner.cancelled)
        return;

    owner.abortHook = std::move (abort);
    installed = true;
}

void HttpCancel::AbortHook::remove()
{
    if (! installed)
        return;

    const std::lock_guard<std::mutex> held (owner.lock);
    owner.abortHook = nullptr;
    installed = false;
}
