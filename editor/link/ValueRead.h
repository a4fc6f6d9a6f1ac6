#pragma once

#include "editor/link/ProgressSink.h"

#include <atomic>
#include <cstdint>

// Why a value read runs, which decides what it shows: only an upload read has a progress
// window, and the end event carries the purpose to whoever acts on it.
enum class ValueReadPurpose
{
    plain,    // no window, nobody waits for it
    upload,   // every value before a program is exported, with the progress window
    effects,  // the values of the effect page
    engine    // the values of the engine page
};

// A running value read: the next index it waits for and the last one it wants, its
// purpose and the progress job it opened (noJob for none). Parameter indices are 14-bit.
struct ValueRead
{
    bool running = false;
    ValueReadPurpose purpose = ValueReadPurpose::plain;
    int next = -1;
    int last = -1;
    ProgressSink::JobId job = ProgressSink::noJob;

    bool operator== (const ValueRead& o) const noexcept
    {
        return running == o.running && purpose == o.purpose && next == o.next && last == o.last && job == o.job;
    }
};

// A value read kept as one atomic word, so that no thread ever sees the index of one read
// with the range, purpose or job of another.
class AtomicValueRead
{
public:
    ValueRead load() const noexcept                { return unpack (word.load()); }
    void store (const ValueRead& read) noexcept    { word.store (pack (read)); }
    ValueRead exchange (const ValueRead& read) noexcept { return unpack (word.exchange (pack (read))); }

    // Replaces `expected` with `desired` only if no other thread changed the read meanwhile.
    bool compareExchange (const ValueRead& expected, const ValueRead& desired) noexcept
    {
        auto packed = pack (expected);
        return word.compare_exchange_strong (packed, pack (desired));
    }

    // Whether an index fits the word (a read of other indices cannot be started).
    static bool isIndex (int index) noexcept      { return index >= 0 && index <= indexMask; }

private:
    static constexpr int indexBits = 14;
    static constexpr int indexMask = (1 << indexBits) - 1;

    // job (32) | running (1) | purpose (3) | next (14) | last (14)
    static std::uint64_t pack (const ValueRead& r) noexcept
    {
        if (! r.running)
            return 0;
        return ((std::uint64_t) r.job << 32) | (1u << 31) | ((std::uint32_t) r.purpose << 28)
             | ((std::uint32_t) (r.next & indexMask) << indexBits) | (std::uint32_t) (r.last & indexMask);
    }

    static ValueRead unpack (std::uint64_t w) noexcept
    {
        if ((w & (1u << 31)) == 0)
            return {};
        return { true, (ValueReadPurpose) ((w >> 28) & 7), (int) ((w >> indexBits) & indexMask),
                 (int) (w & indexMask), (ProgressSink::JobId) (w >> 32) };
    }

    std::atomic<std::uint64_t> word { 0 };
};
