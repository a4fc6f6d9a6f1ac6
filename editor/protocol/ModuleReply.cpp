/*
 * Decodes accepted frames from the module into the ModuleReply structs. Every decoder first calls
 * fits with its struct's own command constant and the fewest data bytes its fixed fields need, and
 * returns nothing if that fails. Only after that does it read bytes through the frame's indexing,
 * 14-bit and text helpers. Range, preset-text and last-position replies share templated decoders
 * because their layouts match. SystemReply also checks its sub-command and, for DeviceInfo, its
 * selector.
 */
#include "editor/protocol/ModuleReply.h"

namespace
{
    // The frame carries `Reply`'s command and at least `size` data bytes.
    template <typename Reply>
    bool fits (const ModuleFrame& frame, int size) noexcept
    {
        // Both tests must pass. The size is a minimum, so a frame with extra trailing data bytes
        // is still accepted and the extra bytes are ignored.
        return frame.getCommand() == (juce::uint8) Reply::command && frame.getDataSize() >= size;
    }

    // Needs D0..D4. For example, with D1 = 02, D2 = 05, D3 = 03 and D4 = 7F, first is 2 * 128 + 5
    // = 261 and last is 3 * 128 + 127 = 511.
    template <typename Range>
    std::optional<Range> decodeRange (const ModuleFrame& frame)
    {
        // D0 not interpreted, then two 14-bit numbers.
        if (! fits<Range> (frame, 5))
            return std::nullopt;

        Range range;
        range.first = frame.number14At (1);
        range.last = frame.number14At (3);
        return range;
    }

    // Only D0 is required. wideText reads from D1 and takes its character count from the last data
    // byte, so how much text comes back depends on the frame's length.
    template <typename Text>
    std::optional<Text> decodePresetText (const ModuleFrame& frame)
    {
        if (! fits<Text> (frame, 1))
            return std::nullopt;

        Text text;
        text.text = frame.wideText();
        return text;
    }

    // Needs D0..D2. For example, D1 = 01 and D2 = 00 give lastPosition 1 * 128 + 0 = 128.
    template <typename Count>
    std::optional<Count> decodeLastPosition (const ModuleFrame& frame)
    {
        // D0 not interpreted, then the 14-bit last position.
        if (! fits<Count> (frame, 3))
            return std::nullopt;

        Count count;
        count.lastPosition = frame.number14At (1);
        return count;
    }

    // A sub-command that matches none of the listed kinds falls through to the false below the
    // switch, so SystemReply::decode drops replies whose D1 it has no use for.
    bool isUnderstood (int subCommand) noexcept
    {
        switch ((SystemReplyKind) subCommand)
        {
            case SystemReplyKind::DeviceMessage:
            case SystemReplyKind::BankFileEntry:
            case SystemReplyKind::PresetFileEntry:
            case SystemReplyKind::ExpansionFileEntry:
            case SystemReplyKind::InstalledExpansionEntry:
            case SystemReplyKind::ExpansionDone:
            case SystemReplyKind::DeviceInfo:
            case SystemReplyKind::OperationResult:
                return true;
        }
        return false;
    }
}

namespace ModuleReply
{
    // The reply has no fields: it is recognised by its command and at least one data byte, and
    // that byte's value is never read.
    std::optional<ResyncRequest> ResyncRequest::decode (const ModuleFrame& frame)
    {
        if (! fits<ResyncRequest> (frame, 1))
            return std::nullopt;
        return ResyncRequest();
    }

    std::optional<SelectDsp> SelectDsp::decode (const ModuleFrame& frame)
    {
        if (! fits<SelectDsp> (frame, 1))
            return std::nullopt;

        SelectDsp reply;
        reply.dsp = frame[0];
        return reply;
    }

    std::optional<GlobalValue> GlobalValue::decode (const ModuleFrame& frame)
    {
        if (! fits<GlobalValue> (frame, 2))
            return std::nullopt;

        GlobalValue reply;
        reply.type = frame[0];
        reply.value = frame[1];
        return reply;
    }

    std::optional<CurrentPreset> CurrentPreset::decode (const ModuleFrame& frame)
    {
        if (! fits<CurrentPreset> (frame, 1))
            return std::nullopt;

        CurrentPreset reply;
        reply.preset = frame[0];
        return reply;
    }

    std::optional<PresetName> PresetName::decode (const ModuleFrame& frame)
    {
        return decodePresetText<PresetName> (frame);
    }

    std::optional<PresetDescription> PresetDescription::decode (const ModuleFrame& frame)
    {
        return decodePresetText<PresetDescription> (frame);
    }

    std::optional<StoreResult> StoreResult::decode (const ModuleFrame& frame)
    {
        if (! fits<StoreResult> (frame, 1))
            return std::nullopt;

        StoreResult reply;
        // D0 is not read. The text starts at D1 and ends at the first 00 or at the last data byte.
        reply.text = frame.textAt (1).text;
        return reply;
    }

    std::optional<InitResult> InitResult::decode (const ModuleFrame& frame)
    {
        if (! fits<InitResult> (frame, 1))
            return std::nullopt;

        InitResult reply;
        reply.text = frame.textAt (1).text;
        return reply;
    }

    std::optional<SoundCount> SoundCount::decode (const ModuleFrame& frame)
    {
        return decodeLastPosition<SoundCount> (frame);
    }

    std::optional<SoundEntry> SoundEntry::decode (const ModuleFrame& frame)
    {
        // D0 and D2 not interpreted; D1 engine; D3 D4 number; D5 not interpreted; name from D6.
        if (! fits<SoundEntry> (frame, 5))
            return std::nullopt;

        // fits guarantees D0..D4, which covers engine (D1) and the 14-bit number (D3, D4). The
        // name is read separately through textAt.
        SoundEntry reply;
        reply.engine = frame[1];
        reply.number = frame.number14At (3);
        reply.name = frame.textAt (6).text;
        return reply;
    }

    std::optional<CurrentSound> CurrentSound::decode (const ModuleFrame& frame)
    {
        if (! fits<CurrentSound> (frame, 3))
            return std::nullopt;

        CurrentSound reply;
        reply.sound = frame.number14At (1);
        return reply;
    }

    std::optional<EngineParamRange> EngineParamRange::decode (const ModuleFrame& frame)
    {
        return decodeRange<EngineParamRange> (frame);
    }

    std::optional<EffectParamRange> EffectParamRange::decode (const ModuleFrame& frame)
    {
        return decodeRange<EffectParamRange> (frame);
    }

    std::optional<ParamSpec> ParamSpec::decode (const ModuleFrame& frame)
    {
        // D0 and D3 not interpreted; D1 D2 index; from D4 three 00-terminated texts, then
        // the maximum, the value and the CC, then the value's display text.
        if (! fits<ParamSpec> (frame, 3))
            return std::nullopt;

        ParamSpec reply;
        reply.index = frame.number14At (1);

        // Each text starts where the previous one's next points, and a text with no 00 sets next
        // to the data size, pushing every later field off the end. For example, D4..D9 = 'A' 00
        // 'B' 00 'C' 00 gives next values 6, 8 and 10, so maximum, value and CC are D10..D12 and
        // the display text starts at D13.
        auto group = frame.textAt (4);
        auto id = frame.textAt (group.next);
        auto name = frame.textAt (id.next);

        const int numbers = name.next;
        constexpr int numberCount = 3;
        // The three single-byte numbers must lie inside the frame, or the whole reply is dropped
        // instead of being returned with partial fields. With numbers at 10, the frame needs at
        // least 13 data bytes.
        if (numbers + numberCount > frame.getDataSize())
            return std::nullopt;

        reply.group = std::move (group.text);
        reply.id = std::move (id.text);
        reply.name = std::move (name.text);
        reply.maxValue = frame[numbers];
        reply.value = frame[numbers + 1];
        reply.cc = frame[numbers + 2];
        reply.valueText = frame.textAt (numbers + numberCount).text;
        return reply;
    }

    std::optional<ParamValueReport> ParamValueReport::decode (const ModuleFrame& frame)
    {
        // D0 value; D1 D2 index; D3 not interpreted; display text from D4.
        if (! fits<ParamValueReport> (frame, 3))
            return std::nullopt;

        ParamValueReport reply;
        // Unlike ParamSpec, this reply puts the value in D0, ahead of the index.
        reply.value = frame[0];
        reply.index = frame.number14At (1);
        reply.valueText = frame.textAt (4).text;
        return reply;
    }

    std::optional<ParamCount> ParamCount::decode (const ModuleFrame& frame)
    {
        return decodeLastPosition<ParamCount> (frame);
    }

    std::optional<SystemReply> SystemReply::decode (const ModuleFrame& frame)
    {
        // D0 flag, D1 sub-command, D2 selector, text from D3. Only DeviceInfo reads D2.
        if (! fits<SystemReply> (frame, 2) || ! isUnderstood (frame[1]))
            return std::nullopt;

        // A DeviceInfo reply needs a selector in D2 no greater than FreeSampleMemory's value.
        // Other kinds may end after D1.
        constexpr int lastDeviceInfoItem = (int) DeviceInfoItem::FreeSampleMemory;
        const auto kind = (SystemReplyKind) frame[1];
        // Only frames with three or more data bytes carry D2. Any other understood kind with just
        // two data bytes gets selector 0.
        const bool hasSelector = frame.getDataSize() >= 3;
        if (kind == SystemReplyKind::DeviceInfo && (! hasSelector || frame[2] > lastDeviceInfoItem))
            return std::nullopt;

        SystemReply reply;
        reply.kind = kind;
        reply.flag = frame[0];
        reply.selector = hasSelector ? frame[2] : 0;
        reply.text = frame.textAt (3).text;
        return reply;
    }
}
