#pragma once

#include <utility>

// Calls a widget's callback through a copy. The callback may delete the widget that holds
// it, or install a new callback in its place, while it still runs: the copy keeps the
// running function object and what it captured alive until it returns.
template <typename Callback, typename... Args>
void callCopyOf (const Callback& callback, Args&&... args)
{
    if (! callback)
        return;

    auto copy = callback;
    copy (std::forward<Args> (args)...);
}
