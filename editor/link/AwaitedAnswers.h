#pragma once

#include <deque>
#include <utility>
#include <vector>

// Requests of one kind whose answers carry nothing that says which request they answer (the
// module's StoreResult, its OperationResult). The module answers in the order it was asked,
// so each answer goes to the oldest request still awaited; a request whose answer has not
// come within the time-out is given up. A late answer to one given up then goes to the next
// one awaited, if any, and is dropped when none is.
// Message thread only: the link counts the answers and the tick hands them over.
template <typename Request>
class AwaitedAnswers
{
public:
    explicit AwaitedAnswers (int timeoutTicks) : timeout (timeoutTicks) {}

    void sent (Request request)     { awaited.push_back ({ std::move (request), 0 }); }
    bool isEmpty() const noexcept   { return awaited.empty(); }
    void clear()                    { awaited.clear(); }

    // The oldest request awaited that is wanted; null when none is.
    template <typename Predicate>
    const Request* find (Predicate&& isWanted) const
    {
        for (const auto& a : awaited)
            if (isWanted (a.request))
                return &a.request;
        return nullptr;
    }

    // `count` answers came: the requests they answer, oldest first.
    std::vector<Request> answered (int count)
    {
        std::vector<Request> done;
        for (; count > 0 && ! awaited.empty(); --count)
        {
            done.push_back (std::move (awaited.front().request));
            awaited.pop_front();
        }
        return done;
    }

    // A tick passed: the requests given up on it, on the first tick past the time-out.
    std::vector<Request> tick()
    {
        for (auto& a : awaited)
            ++a.ticks;

        std::vector<Request> givenUp;
        while (! awaited.empty() && awaited.front().ticks > timeout)
        {
            givenUp.push_back (std::move (awaited.front().request));
            awaited.pop_front();
        }
        return givenUp;
    }

private:
    struct Awaited
    {
        Request request;
        int ticks = 0;
    };

    std::deque<Awaited> awaited;
    const int timeout;
};
