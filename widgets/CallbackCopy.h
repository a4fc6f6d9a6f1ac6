#pragma once

#include <utility>

// Calls a widget's callback through a copy. The callback may delete the widget that holds
// it, or install a new callback in its place, while it still runs: the copy keeps the
// running function object and what it captured alive until it returns.
// An empty callback is not called; a callback with a result then gives a default value.
template <typename Callback, typename... Args>
auto callCopyOf (const Callback& callback, Args&&... args)
{
    using Result = decltype (callback (std::forward<Args> (args)...));

    if (! callback)
        return Result();

    auto copy = callback;
    return copy (std::forward<Args> (args)...);
}
