/*
 * Declares one plain struct per reply the editor decodes. Each struct names its command in a
 * static constant that the decoder's fits test compares against, holds the fields read from the
 * frame, and offers a static decode that returns nothing on a mismatch. Replies with the same
 * layout share a base struct (PresetText, ParamRange) and differ only in command, so one templated
 * decoder fills both.
 */
#pragma once

#include "editor/protocol/ModuleFrame.h"

// Decoders of every message from the module that the editor understands. Each takes an
// accepted frame and returns its fields, or nothing when the frame carries another command
// or is shorter than the fixed positions the message needs. Texts never run past the frame.
namespace ModuleReply
{
    struct ResyncRequest
    {
        static constexpr auto command = ModuleCommand::ResyncRequest;
        static std::optional<ResyncRequest> decode (const ModuleFrame&);
    };

    struct SelectDsp
    {
        static constexpr auto command = ModuleCommand::SelectDsp;
        // Read from D0 as a single byte.
        int dsp = 0;
        static std::optional<SelectDsp> decode (const ModuleFrame&);
    };

    struct GlobalValue
    {
        static constexpr auto command = ModuleCommand::GlobalValue;
        // D0 gives the type and D1 the value, one byte each.
        int type = 0;
        int value = 0;
        static std::optional<GlobalValue> decode (const ModuleFrame&);
    };

    struct CurrentPreset
    {
        static constexpr auto command = ModuleCommand::CurrentPreset;
        // Read from D0 as a single byte.
        int preset = 0;
        static std::optional<CurrentPreset> decode (const ModuleFrame&);
    };

    // PresetName and PresetDescription share their layout.
    struct PresetText
    {
        // Filled by wideText: two-byte characters from D1 on, with the count taken from the last
        // data byte.
        juce::String text;
    };

    struct PresetName : PresetText
    {
        static constexpr auto command = ModuleCommand::PresetName;
        static std::optional<PresetName> decode (const ModuleFrame&);
    };

    struct PresetDescription : PresetText
    {
        static constexpr auto command = ModuleCommand::PresetDescription;
        static std::optional<PresetDescription> decode (const ModuleFrame&);
    };

    struct StoreResult
    {
        static constexpr auto command = ModuleCommand::StoreResult;
        // Text from D1 up to its 00. D0 is not read.
        juce::String text;
        static std::optional<StoreResult> decode (const ModuleFrame&);
    };

    struct InitResult
    {
        static constexpr auto command = ModuleCommand::InitResult;
        // Laid out as in StoreResult: text from D1 up to its 00.
        juce::String text;
        static std::optional<InitResult> decode (const ModuleFrame&);
    };

    struct SoundCount
    {
        static constexpr auto command = ModuleCommand::SoundCount;
        // A 14-bit number from D1 (high) and D2 (low), so 0..16383.
        int lastPosition = 0;
        static std::optional<SoundCount> decode (const ModuleFrame&);
    };

    struct SoundEntry
    {
        static constexpr auto command = ModuleCommand::SoundEntry;
        // engine is D1 alone, number is the 14-bit value from D3 and D4, and name starts at D6.
        int engine = 0;
        int number = 0;
        juce::String name;
        static std::optional<SoundEntry> decode (const ModuleFrame&);
    };

    struct CurrentSound
    {
        static constexpr auto command = ModuleCommand::CurrentSound;
        // A 14-bit number from D1 (high) and D2 (low).
        int sound = 0;
        static std::optional<CurrentSound> decode (const ModuleFrame&);
    };

    struct ParamRange
    {
        // first comes from D1 D2 and last from D3 D4, both 14-bit (0..16383).
        int first = 0;
        int last = 0;
    };

    struct EngineParamRange : ParamRange
    {
        static constexpr auto command = ModuleCommand::EngineParamRange;
        static std::optional<EngineParamRange> decode (const ModuleFrame&);
    };

    struct EffectParamRange : ParamRange
    {
        static constexpr auto command = ModuleCommand::EffectParamRange;
        static std::optional<EffectParamRange> decode (const ModuleFrame&);
    };

    struct ParamSpec
    {
        static constexpr auto command = ModuleCommand::ParamSpec;
        // index is 14-bit from D1 D2. maxValue, value and cc are the three single bytes after the
        // third text, and valueText follows them.
        int index = 0;
        juce::String group;
        juce::String id;
        juce::String name;
        int maxValue = 0;
        int value = 0;
        int cc = 0;
        juce::String valueText;
        static std::optional<ParamSpec> decode (const ModuleFrame&);
    };

    struct ParamValueReport
    {
        static constexpr auto command = ModuleCommand::ParamValueReport;
        // value comes from D0, index is 14-bit from D1 D2, and valueText starts at D4.
        int value = 0;
        int index = 0;
        juce::String valueText;
        static std::optional<ParamValueReport> decode (const ModuleFrame&);
    };

    struct ParamCount
    {
        static constexpr auto command = ModuleCommand::ParamCount;
        // A 14-bit number from D1 (high) and D2 (low), as in SoundCount.
        int lastPosition = 0;
        static std::optional<ParamCount> decode (const ModuleFrame&);
    };

    // SystemReply with an understood sub-command (and, for DeviceInfo, an item 00..03).
    struct SystemReply
    {
        static constexpr auto command = ModuleCommand::SystemReply;
        // decode always sets this from D1. The default value only holds in a struct made without
        // decode.
        SystemReplyKind kind = SystemReplyKind::DeviceMessage;
        int flag = 0;      // D0: 00 marks the last entry of a file list; 01 = success for OperationResult
        int selector = 0;  // D2: the DeviceInfo item
        juce::String text; // from D3

        bool isLastListEntry() const noexcept   { return flag == 0; }
        bool isSuccess() const noexcept         { return flag == 1; }

        static std::optional<SystemReply> decode (const ModuleFrame&);
    };
}
