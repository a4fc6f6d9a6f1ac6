#pragma once

#include <atomic>
#include <cstdint>

// Two indices that are only meaningful together (a parameter range, a running value read),
// stored as one atomic word so that no thread ever sees the first of one pair with the
// last of another.
class AtomicIndexPair
{
public:
    struct Pair
    {
        int first = 0;
        int last = 0;

        bool operator== (const Pair& o) const noexcept  { return first == o.first && last == o.last; }
        bool operator!= (const Pair& o) const noexcept  { return ! operator== (o); }
    };

    AtomicIndexPair (int first, int last) noexcept : word (pack ({ first, last })) {}

    Pair load() const noexcept                    { return unpack (word.load()); }
    void store (Pair pair) noexcept               { word.store (pack (pair)); }

    // Replaces `expected` with `desired` only if no other thread changed the pair meanwhile.
    bool compareExchange (Pair expected, Pair desired) noexcept
    {
        auto packed = pack (expected);
        return word.compare_exchange_strong (packed, pack (desired));
    }

private:
    static std::uint64_t pack (Pair p) noexcept
    {
        return ((std::uint64_t) (std::uint32_t) p.first << 32) | (std::uint32_t) p.last;
    }

    static Pair unpack (std::uint64_t w) noexcept
    {
        return { (int) (std::uint32_t) (w >> 32), (int) (std::uint32_t) w };
    }

    std::atomic<std::uint64_t> word;
};
