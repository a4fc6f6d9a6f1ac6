#pragma once

#include <atomic>
#include <cstdint>

// What the module plays, as far as the editor knows: the active DSP, the preset it plays
// (none while unknown), the DSP switches sent and not yet answered with the DSP the newest
// one goes to, and a count of every change to any of them. Actions that name a preset take
// it from here; work that belongs to one preset (an upload's read, the store form) keeps
// the count it began with and sees any change since by a differing count.
struct PresetSelection
{
    static constexpr int none = -1;

    int activeDsp = none;
    int preset = none;
    int switchesAwaited = 0;
    int switchTarget = none;
    std::uint32_t changes = 0;

    bool isSwitching() const noexcept      { return switchesAwaited > 0; }

    // The DSP the user's actions go to: the one of the newest switch while it is unanswered.
    int chosenDsp() const noexcept         { return isSwitching() ? switchTarget : activeDsp; }

    bool operator== (const PresetSelection& o) const noexcept
    {
        return activeDsp == o.activeDsp && preset == o.preset && switchesAwaited == o.switchesAwaited
            && switchTarget == o.switchTarget && changes == o.changes;
    }
};

// The selection as one atomic word: a report on the MIDI thread and a click on the message
// thread each change it in one step, so neither can undo half of the other's change, and a
// reader never sees the preset of one DSP beside the count or the DSP of another.
class AtomicPresetSelection
{
public:
    PresetSelection load() const noexcept    { return unpack (word.load()); }

    // Applies `edit` to the selection in one step and counts it as a change; returns the
    // selection it made.
    template <typename Edit>
    PresetSelection change (Edit&& edit) noexcept
    {
        auto current = word.load();
        for (;;)
        {
            auto selection = unpack (current);
            edit (selection);
            ++selection.changes;
            if (word.compare_exchange_weak (current, pack (selection)))
                return selection;
        }
    }

private:
    // A DSP and a preset are data bytes (0..127) of the module's frames.
    static constexpr std::uint64_t byteMask = 0xff;
    static constexpr std::uint64_t noneByte = 0xff;
    static constexpr int maxAwaited = 0xff;

    static std::uint64_t packByte (int value) noexcept
    {
        return value >= 0 && value < (int) noneByte ? (std::uint64_t) value : noneByte;
    }

    static int unpackByte (std::uint64_t byte) noexcept
    {
        return byte == noneByte ? PresetSelection::none : (int) byte;
    }

    // changes (32) | switchTarget (8) | switchesAwaited (8) | preset (8) | activeDsp (8)
    static std::uint64_t pack (const PresetSelection& s) noexcept
    {
        const auto awaited = (std::uint64_t) (s.switchesAwaited < 0 ? 0 : (s.switchesAwaited > maxAwaited ? maxAwaited : s.switchesAwaited));
        return ((std::uint64_t) s.changes << 32) | (packByte (s.switchTarget) << 24) | (awaited << 16)
             | (packByte (s.preset) << 8) | packByte (s.activeDsp);
    }

    static PresetSelection unpack (std::uint64_t w) noexcept
    {
        PresetSelection s;
        s.activeDsp = unpackByte (w & byteMask);
        s.preset = unpackByte ((w >> 8) & byteMask);
        s.switchesAwaited = (int) ((w >> 16) & byteMask);
        s.switchTarget = unpackByte ((w >> 24) & byteMask);
        s.changes = (std::uint32_t) (w >> 32);
        return s;
    }

    std::atomic<std::uint64_t> word { pack ({}) };
};
