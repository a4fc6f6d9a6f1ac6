#pragma once

#include "editor/protocol/ModuleCommand.h"

#include <atomic>
#include <cstdint>
#include <optional>

// The one reply the connection download waits for: its command and the position (from 0)
// of the item that was asked for. Only that reply moves the download on; anything else,
// such as the late answer to a request of a download that was given up, is ignored.
// Kept as one atomic word: set and cleared on the message thread, moved on by the MIDI
// input thread.
class AwaitedReply
{
public:
    struct Step
    {
        ModuleCommand command = ModuleCommand::ResyncRequest;
        int position = 0; // 0 .. 16383

        bool operator== (const Step& o) const noexcept { return command == o.command && position == o.position; }
    };

    std::optional<Step> get() const noexcept            { return unpack (word.load()); }
    void await (Step step) noexcept                      { word.store (pack (step)); }
    void clear() noexcept                                { word.store (nothing); }

    // The awaited step when it is a reply with this command.
    std::optional<Step> awaiting (ModuleCommand command) const noexcept
    {
        auto step = get();
        if (step && step->command == command)
            return step;
        return std::nullopt;
    }

    // Moves from `current` to `next` (nothing: the download waits for no more replies),
    // unless the message thread changed the step meanwhile.
    bool moveOn (Step current, std::optional<Step> next) noexcept
    {
        auto expected = pack (current);
        return word.compare_exchange_strong (expected, next ? pack (*next) : nothing);
    }

private:
    static constexpr std::uint32_t nothing = 0;
    static constexpr std::uint32_t awaitingBit = 1u << 31;

    static std::uint32_t pack (Step s) noexcept
    {
        return awaitingBit | ((std::uint32_t) s.command << 16) | ((std::uint32_t) s.position & 0xffffu);
    }

    static std::optional<Step> unpack (std::uint32_t w) noexcept
    {
        if ((w & awaitingBit) == 0)
            return std::nullopt;
        return Step { (ModuleCommand) ((w >> 16) & 0xffu), (int) (w & 0xffffu) };
    }

    std::atomic<std::uint32_t> word { nothing };
};
