/*
 * Feeds hand-written module messages, given as hex, through ModuleFrame::accept and then through
 * the decoder that the command byte selects. It compares a one-line description of the result with
 * the expected text. Each reply has its well-formed case beside cut-short, oversized or malformed
 * ones, so the table fixes how much each decoder demands and what it drops. A refused frame reads
 * "not accepted"; a command with no case here, or a decoder that returns nothing, reads "ignored".
 */
#include "editor/protocol/ModuleReply.h"

#include <gtest/gtest.h>

namespace
{
    // loadFromHexString skips the spaces between byte pairs, so the table can keep its bytes
    // spaced for reading.
    juce::MemoryBlock bytesFromHex (const juce::String& hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return block;
    }

    // Quoting makes an empty text visible as '' in the expected strings.
    juce::String quoted (const juce::String& text)
    {
        return "'" + text + "'";
    }

    // Gives each SystemReply kind its name for the description; a value matching none of the
    // listed enumerators falls out of the switch to "?".
    const char* kindName (SystemReplyKind kind)
    {
        switch (kind)
        {
            case SystemReplyKind::DeviceMessage:           return "DeviceMessage";
            case SystemReplyKind::BankFileEntry:           return "BankFileEntry";
            case SystemReplyKind::PresetFileEntry:         return "PresetFileEntry";
            case SystemReplyKind::ExpansionFileEntry:      return "ExpansionFileEntry";
            case SystemReplyKind::InstalledExpansionEntry: return "InstalledExpansionEntry";
            case SystemReplyKind::ExpansionDone:           return "ExpansionDone";
            case SystemReplyKind::DeviceInfo:              return "DeviceInfo";
            case SystemReplyKind::OperationResult:         return "OperationResult";
        }
        return "?";
    }

    // What the editor makes of a received message, in one line.
    juce::String describe (const juce::MemoryBlock& message)
    {
        using namespace ModuleReply;
        // The message's last byte is dropped whether or not it is F7: in the "last byte is not F7"
        // row, F0 75 26 10 21 05 00 still decodes as CurrentPreset 5.
        const auto frame = ModuleFrame::accept (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize());
        if (! frame)
            return "not accepted";

        // The raw command byte is cast to ModuleCommand; a byte that matches none of these cases,
        // such as 13 in "command without handler", takes the default and reads "ignored".
        switch ((ModuleCommand) frame->getCommand())
        {
            // A single data byte after the command is enough here, as the "one data byte" row
            // shows.
            case ModuleCommand::ResyncRequest:
                if (ResyncRequest::decode (*frame)) return "ResyncRequest";
                break;
            case ModuleCommand::SelectDsp:
                if (auto r = SelectDsp::decode (*frame)) return "SelectDsp " + juce::String (r->dsp);
                break;
            case ModuleCommand::GlobalValue:
                // GlobalValue needs a type byte and a value byte: 00 0A reads as type 0, value 10,
                // and a frame that holds only the type decodes to nothing.
                if (auto r = GlobalValue::decode (*frame)) return "GlobalValue " + juce::String (r->type) + "=" + juce::String (r->value);
                break;
            case ModuleCommand::CurrentPreset:
                if (auto r = CurrentPreset::decode (*frame)) return "CurrentPreset " + juce::String (r->preset);
                break;
            case ModuleCommand::PresetName:
                // Preset texts are two-byte codes, high byte first, with the count as the last
                // data byte. In the table, 01 41 gives U+0141, and a count beyond the whole pairs
                // present is cut to those pairs. A zero code is skipped, and D8 00 becomes U+FFFD.
                if (auto r = PresetName::decode (*frame)) return "PresetName " + quoted (r->text);
                break;
            case ModuleCommand::PresetDescription:
                if (auto r = PresetDescription::decode (*frame)) return "PresetDescription " + quoted (r->text);
                break;
            case ModuleCommand::StoreResult:
                // StoreResult and InitResult skip the first data byte and then read single bytes
                // up to a 00 or the frame's end; bytes after the 00 are dropped. A byte stands for
                // its own code, as E9 reads as U+00E9.
                if (auto r = StoreResult::decode (*frame)) return "StoreResult " + quoted (r->text);
                break;
            case ModuleCommand::InitResult:
                if (auto r = InitResult::decode (*frame)) return "InitResult " + quoted (r->text);
                break;
            case ModuleCommand::SoundCount:
                // Counts travel as two 7-bit bytes, high first: 01 47 is 1 × 128 + 71 = 199, and a
                // frame missing the low byte decodes to nothing.
                if (auto r = SoundCount::decode (*frame)) return "SoundCount " + juce::String (r->lastPosition);
                break;
            case ModuleCommand::SoundEntry:
                // In 00 03 00 01 48 the engine is 3 and the number 1 × 128 + 72 = 200, while 7F 7F
                // gives the largest number, 16383. The name runs to its 00 or the frame's end, so
                // an entry may have no name, and anything after the 00 is dropped.
                if (auto r = SoundEntry::decode (*frame))
                    return "SoundEntry engine " + juce::String (r->engine) + " number " + juce::String (r->number) + " " + quoted (r->name);
                break;
            case ModuleCommand::CurrentSound:
                // 02 2C is 2 × 128 + 44 = 300.
                if (auto r = CurrentSound::decode (*frame)) return "CurrentSound " + juce::String (r->sound);
                break;
            case ModuleCommand::EngineParamRange:
                // A range is two 7-bit pairs: 00 56 01 13 gives 86 and 1 × 128 + 19 = 147, and
                // losing the final byte loses the whole range.
                if (auto r = EngineParamRange::decode (*frame)) return "EngineParamRange " + juce::String (r->first) + ".." + juce::String (r->last);
                break;
            case ModuleCommand::EffectParamRange:
                if (auto r = EffectParamRange::decode (*frame)) return "EffectParamRange " + juce::String (r->first) + ".." + juce::String (r->last);
                break;
            case ModuleCommand::ParamSpec:
                // ParamSpec is refused unless each of its three texts ends in 00 and the max,
                // value and CC bytes all follow. Only the value text after them may run to the
                // frame's end or be missing, which gives ''.
                if (auto r = ParamSpec::decode (*frame))
                    return "ParamSpec " + juce::String (r->index) + " " + quoted (r->group) + " " + quoted (r->id) + " " + quoted (r->name)
                         + " max " + juce::String (r->maxValue) + " value " + juce::String (r->value) + " cc " + juce::String (r->cc)
                         + " " + quoted (r->valueText);
                break;
            case ModuleCommand::ParamValueReport:
                // The value comes before the index: 40 01 01 is value 64 at index 1 × 128 + 1 =
                // 129. The value text may be missing, but the index's low byte may not.
                if (auto r = ParamValueReport::decode (*frame))
                    return "ParamValueReport " + juce::String (r->index) + " = " + juce::String (r->value) + " " + quoted (r->valueText);
                break;
            case ModuleCommand::ParamCount:
                // 00 03 2B is 3 × 128 + 43 = 427.
                if (auto r = ParamCount::decode (*frame)) return "ParamCount " + juce::String (r->lastPosition);
                break;
            case ModuleCommand::SystemReply:
                // The sub-command byte picks the kind. In the table, sub-commands 02 and 0F decode
                // to nothing, and DeviceInfo needs a selector byte and refuses 04. ExpansionDone
                // is accepted with just the flag and sub-command, reading selector 0 and an empty
                // text.
                if (auto r = SystemReply::decode (*frame))
                    return juce::String (kindName (r->kind)) + " flag " + juce::String (r->flag) + " selector " + juce::String (r->selector)
                         + " " + quoted (r->text);
                break;
            default:
                break;
        }
        // Reached both when a decoder refuses the frame and when no case handles its command, so
        // these two outcomes look the same in the table.
        return "ignored";
    }

    // One table row: a label, the message in spaced hex and the description expected for it.
    struct ReplyCase
    {
        const char* what;
        const char* message; // hex
        const char* expected;
    };
}

TEST (ModuleReplyDecoding, EveryReplyAndItsBrokenForms)
{
    const ReplyCase cases[] = {
        // Acceptance: five bytes between F0 and the last byte, and the module's header.
        { "no data byte",                "F0 75 26 10 00 F7",                   "not accepted" },
        { "one data byte",               "F0 75 26 10 00 00 F7",                "ResyncRequest" },
        { "foreign header",              "F0 75 26 11 21 05 F7",                "not accepted" },
        { "not system exclusive",        "90 3C 40",                            "not accepted" },
        { "just F0",                     "F0",                                  "not accepted" },
        { "last byte is not F7",         "F0 75 26 10 21 05 00",                "CurrentPreset 5" },
        { "command without handler",     "F0 75 26 10 13 00 00 F7",             "ignored" },

        { "SelectDsp",                   "F0 75 26 10 02 01 00 F7",             "SelectDsp 1" },
        { "GlobalValue",                 "F0 75 26 10 11 00 0A F7",             "GlobalValue 0=10" },
        { "GlobalValue without value",   "F0 75 26 10 11 00 F7",                "ignored" },
        { "CurrentPreset",               "F0 75 26 10 21 7F 00 F7",             "CurrentPreset 127" },

        // Two-byte preset texts: the count is the last data byte.
        { "PresetName",                  "F0 75 26 10 23 05 00 4A 00 61 00 7A 00 7A 04 F7", "PresetName 'Jazz'" },
        { "PresetName count 0",          "F0 75 26 10 23 05 00 41 00 42 00 F7", "PresetName ''" },
        { "PresetName count too high",   "F0 75 26 10 23 05 00 4A 00 61 7F F7", "PresetName 'Ja'" },
        { "PresetName half a character", "F0 75 26 10 23 05 00 4A 00 02 F7",   "PresetName 'J'" },
        { "PresetName only D0",          "F0 75 26 10 23 05 F7",                "PresetName ''" },
        { "PresetName two-byte code",    "F0 75 26 10 23 05 01 41 01 F7",       "PresetName '\xc5\x81'" },
        { "PresetName NUL character",    "F0 75 26 10 23 05 00 00 00 41 02 F7", "PresetName 'A'" },
        { "PresetName surrogate code",   "F0 75 26 10 23 05 D8 00 01 F7",       "PresetName '\xef\xbf\xbd'" },
        { "PresetDescription",           "F0 75 26 10 25 00 00 48 00 69 02 F7", "PresetDescription 'Hi'" },

        { "StoreResult",                 "F0 75 26 10 27 00 53 74 6F 72 65 64 00 F7", "StoreResult 'Stored'" },
        { "StoreResult without 00",      "F0 75 26 10 27 00 4F 4B F7",          "StoreResult 'OK'" },
        { "StoreResult bytes after 00",  "F0 75 26 10 27 00 4F 4B 00 58 59 F7", "StoreResult 'OK'" },
        { "InitResult without text",     "F0 75 26 10 29 00 F7",                "InitResult ''" },
        { "InitResult 8-bit byte",       "F0 75 26 10 29 00 43 61 66 E9 00 F7", "InitResult 'Caf\xc3\xa9'" },

        { "SoundCount",                  "F0 75 26 10 31 00 01 47 F7",          "SoundCount 199" },
        { "SoundCount cut short",        "F0 75 26 10 31 00 01 F7",             "ignored" },
        { "SoundEntry",                  "F0 75 26 10 33 00 03 00 01 48 00 53 74 72 00 F7", "SoundEntry engine 3 number 200 'Str'" },
        { "SoundEntry name without 00",  "F0 75 26 10 33 00 03 00 01 48 00 53 74 F7",       "SoundEntry engine 3 number 200 'St'" },
        { "SoundEntry no name",          "F0 75 26 10 33 00 0F 00 7F 7F F7",    "SoundEntry engine 15 number 16383 ''" },
        { "SoundEntry oversized",        "F0 75 26 10 33 00 01 00 00 02 00 41 00 42 43 00 44 F7", "SoundEntry engine 1 number 2 'A'" },
        { "SoundEntry cut short",        "F0 75 26 10 33 00 03 00 01 F7",       "ignored" },
        { "CurrentSound",                "F0 75 26 10 35 00 02 2C F7",          "CurrentSound 300" },
        { "CurrentSound cut short",      "F0 75 26 10 35 00 02 F7",             "ignored" },
        { "EngineParamRange",            "F0 75 26 10 41 00 00 56 01 13 F7",    "EngineParamRange 86..147" },
        { "EngineParamRange cut short",  "F0 75 26 10 41 00 00 56 01 F7",       "ignored" },
        { "EffectParamRange",            "F0 75 26 10 43 00 00 00 00 55 F7",    "EffectParamRange 0..85" },

        // ParamSpec: three texts, three bytes, then the value text.
        { "ParamSpec",
          "F0 75 26 10 45 00 02 2C 00 71 74 39 5F 75 70 64 00 71 74 39 5F 70 30 30 00 55 31 36 00 08 08 0C 38 00 F7",
          "ParamSpec 300 'qt9_upd' 'qt9_p00' 'U16' max 8 value 8 cc 12 '8'" },
        { "ParamSpec value text to end", "F0 75 26 10 45 00 00 01 00 61 00 62 00 63 00 7F 40 00 36 34 F7",
          "ParamSpec 1 'a' 'b' 'c' max 127 value 64 cc 0 '64'" },
        { "ParamSpec no value text",     "F0 75 26 10 45 00 00 01 00 61 00 62 00 63 00 01 00 07 F7",
          "ParamSpec 1 'a' 'b' 'c' max 1 value 0 cc 7 ''" },
        { "ParamSpec empty texts",       "F0 75 26 10 45 00 00 02 00 00 00 00 05 01 02 00 F7",
          "ParamSpec 2 '' '' '' max 5 value 1 cc 2 ''" },
        { "ParamSpec missing the CC",    "F0 75 26 10 45 00 00 01 00 61 00 62 00 63 00 7F 40 F7", "ignored" },
        { "ParamSpec texts run to end",  "F0 75 26 10 45 00 00 01 00 61 62 63 F7", "ignored" },
        { "ParamSpec only the index",    "F0 75 26 10 45 00 00 01 F7",          "ignored" },
        { "ParamSpec cut in the index",  "F0 75 26 10 45 00 00 F7",             "ignored" },

        { "ParamValueReport",            "F0 75 26 10 47 40 01 01 00 36 34 25 00 F7", "ParamValueReport 129 = 64 '64%'" },
        { "ParamValueReport no text",    "F0 75 26 10 47 40 01 01 F7",          "ParamValueReport 129 = 64 ''" },
        { "ParamValueReport cut short",  "F0 75 26 10 47 40 01 F7",             "ignored" },
        { "ParamCount",                  "F0 75 26 10 49 00 03 2B F7",          "ParamCount 427" },
        { "ParamCount cut short",        "F0 75 26 10 49 00 F7",                "ignored" },

        // SystemReply: flag, sub-command, selector, text.
        { "DeviceMessage",               "F0 75 26 10 61 00 01 00 48 69 3C 62 72 3E 59 6F 00 F7", "DeviceMessage flag 0 selector 0 'Hi<br>Yo'" },
        { "BankFileEntry, more follow",  "F0 75 26 10 61 01 04 00 41 2E 4B 42 4B 00 F7", "BankFileEntry flag 1 selector 0 'A.KBK'" },
        { "PresetFileEntry, last",       "F0 75 26 10 61 00 07 00 50 00 F7",    "PresetFileEntry flag 0 selector 0 'P'" },
        { "ExpansionFileEntry",          "F0 75 26 10 61 00 09 00 4F 2E 32 65 78 00 F7", "ExpansionFileEntry flag 0 selector 0 'O.2ex'" },
        { "InstalledExpansionEntry",     "F0 75 26 10 61 00 0B 00 4F 2E 6C 6F 67 F7",    "InstalledExpansionEntry flag 0 selector 0 'O.log'" },
        { "ExpansionDone, two bytes",    "F0 75 26 10 61 00 0C F7",             "ExpansionDone flag 0 selector 0 ''" },
        { "DeviceInfo machine ID",       "F0 75 26 10 61 00 0D 02 49 44 00 F7", "DeviceInfo flag 0 selector 2 'ID'" },
        { "DeviceInfo item 04",          "F0 75 26 10 61 00 0D 04 49 44 00 F7", "ignored" },
        { "DeviceInfo without item",     "F0 75 26 10 61 00 0D F7",             "ignored" },
        { "OperationResult success",     "F0 75 26 10 61 01 0E 00 4F 4B 00 F7", "OperationResult flag 1 selector 0 'OK'" },
        { "SystemReply sub 02",          "F0 75 26 10 61 00 02 00 41 00 F7",    "ignored" },
        { "SystemReply sub 0F",          "F0 75 26 10 61 00 0F 00 41 00 F7",    "ignored" },
        { "SystemReply only the flag",   "F0 75 26 10 61 00 F7",                "ignored" },
    };

    // The expected text is read as UTF-8, so rows can hold results beyond ASCII such as é or
    // U+0141, and every failure names its row and message.
    for (const auto& c : cases)
        EXPECT_EQ (describe (bytesFromHex (c.message)), juce::String (juce::CharPointer_UTF8 (c.expected))) << c.what << ": " << c.message;
}

TEST (ModuleReplyDecoding, TextsEndAtTheFrameEvenInAMessageWithoutF7)
{
    // The last byte of the message is never read as text, whatever it holds.
    const auto message = bytesFromHex ("F0 75 26 10 27 00 41 42 43");
    // Accepted with 43 as its last byte, so StoreResult's text covers only 41 42 and reads "AB".
    const auto frame = ModuleFrame::accept (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize());
    ASSERT_TRUE (frame.has_value());
    EXPECT_EQ (ModuleReply::StoreResult::decode (*frame)->text, "AB");
}
