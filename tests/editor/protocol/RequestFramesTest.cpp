/*
 * Builds each request with its ModuleRequest function and compares its raw bytes, as upper-case
 * hex, with the expected message, or with "refused" when a number cannot be carried and no frame
 * is built. The second test checks that ProtocolEncoding::textAsSent gives exactly the bytes
 * StorePreset puts in a frame.
 */
#include "editor/protocol/ModuleRequest.h"
#include "editor/protocol/ProtocolEncoding.h"

#include <gtest/gtest.h>

namespace
{
    // An empty Frame stands for a refused request; a built one is written with no separator
    // between bytes, so it matches the expected text once its spaces are removed.
    juce::String hexOf (const ModuleRequest::Frame& frame)
    {
        if (! frame.has_value())
            return "refused";
        return juce::String::toHexString (frame->getRawData(), frame->getRawDataSize(), 0).toUpperCase();
    }

    struct RequestCase
    {
        const char* what;
        // StorePreset writes the preset, then each text followed by 00, so two empty texts still
        // give 00 00. The 60 requests likewise end a file name with 00, even an empty one, while
        // ExportPreset and GetDeviceInfo send only their selector after the sub-command.
        ModuleRequest::Frame frame;
        const char* expected; // bytes in hex, or "refused"
    };

    using namespace ModuleRequest;

    // In StorePreset these become K ? y and ? A: in these rows U+0141 keeps its low byte 41, while
    // é (E9) and U+0100 (low byte 00) both become 3F.
    const juce::String umlautName = juce::String (juce::CharPointer_UTF8 ("K\xc3\xa9y"));      // é: low bits E9
    const juce::String wideName = juce::String (juce::CharPointer_UTF8 ("\xc4\x80\xc5\x81")); // U+0100, U+0141
}

TEST (ModuleRequestFrames, EveryMessageIsByteExact)
{
    // Numbers above 127 go as two 7-bit bytes, high first: 200 is 01 48, 300 is 02 2C and 427 is
    // 03 2B, and 16383, 7F 7F, is the largest, so 16384 is refused. A request with one small
    // number, such as GetGlobal (3), pads with 00 to 03 00. ParamValue writes its operation, the
    // index pair, a 00 and the value, and Get always sends 0. SetMidiMapCc puts the CC before the
    // slot. All Notes Off is a channel message, B0 plus the channel less one, for channels 1 to
    // 16.
    const RequestCase cases[] = {
        { "SelectDsp 1",              SelectDsp (0),                   "F0 75 26 10 02 00 00 F7" },
        { "SelectDsp 2",              SelectDsp (1),                   "F0 75 26 10 02 01 00 F7" },
        { "SelectPreset",             SelectPreset (1, 5),             "F0 75 26 10 06 01 05 F7" },
        { "GetGlobal",                GetGlobal (3),                   "F0 75 26 10 10 03 00 F7" },
        { "SetGlobal tuning 440",     SetGlobal (0, 10),               "F0 75 26 10 12 00 0A F7" },
        { "SetGlobal DSP 1 volume",   SetGlobal (3, 0),                "F0 75 26 10 12 03 00 F7" },
        { "GetCurrentPreset",         GetCurrentPreset(),              "F0 75 26 10 20 00 00 F7" },
        { "GetPresetName",            GetPresetName (127),             "F0 75 26 10 22 7F 00 F7" },
        { "GetPresetDescription",     GetPresetDescription (0),        "F0 75 26 10 24 00 00 F7" },
        { "StorePreset",              StorePreset (5, "Jazz", "Warm"), "F0 75 26 10 26 05 4A 61 7A 7A 00 57 61 72 6D 00 F7" },
        { "StorePreset empty texts",  StorePreset (0, {}, {}),         "F0 75 26 10 26 00 00 00 F7" },
        { "StorePreset high chars",   StorePreset (1, umlautName, wideName), "F0 75 26 10 26 01 4B 3F 79 00 3F 41 00 F7" },
        { "InitPreset",               InitPreset (3),                  "F0 75 26 10 28 03 00 F7" },
        { "GetSoundCount",            GetSoundCount(),                 "F0 75 26 10 30 00 00 F7" },
        { "GetSoundEntry 200",        GetSoundEntry (200),             "F0 75 26 10 32 01 48 F7" },
        { "GetCurrentSound",          GetCurrentSound(),               "F0 75 26 10 34 00 00 F7" },
        { "SelectSound 16383",        SelectSound (16383),             "F0 75 26 10 36 7F 7F F7" },
        { "GetEngineParamRange 300",  GetEngineParamRange (300),       "F0 75 26 10 40 02 2C F7" },
        { "GetEffectParamRange",      GetEffectParamRange(),           "F0 75 26 10 42 00 00 F7" },
        { "GetParamSpec 128",         GetParamSpec (128),              "F0 75 26 10 44 01 00 F7" },
        { "ParamValue set 129 to 64", ParamValue (ParamValueOp::SetFromSlider, 129, 64), "F0 75 26 10 46 01 01 01 00 40 F7" },
        { "ParamValue get 0",         ParamValue (ParamValueOp::Get, 0),               "F0 75 26 10 46 00 00 00 00 00 F7" },
        { "ParamValue get ignores v", ParamValue (ParamValueOp::Get, 5, 99),           "F0 75 26 10 46 00 00 05 00 00 F7" },
        { "ParamValue program",       ParamValue (ParamValueOp::SetFromProgram, 427, 127), "F0 75 26 10 46 02 03 2B 00 7F F7" },
        { "GetParamCount",            GetParamCount(),                 "F0 75 26 10 48 00 00 F7" },
        { "SetMidiMapCc 427 CC 7",    SetMidiMapCc (7, 427),           "F0 75 26 10 52 07 03 2B F7" },
        { "SetMidiMapCc row 3 127",   SetMidiMapCc (127, 3),           "F0 75 26 10 52 7F 00 03 F7" },
        { "FirmwareUpdate",           FirmwareUpdate(),                "F0 75 26 10 60 01 00 F7" },
        { "ExportBank",               ExportBank(),                    "F0 75 26 10 60 03 00 F7" },
        { "ListBankFiles",            ListBankFiles(),                 "F0 75 26 10 60 04 00 F7" },
        { "ImportBank empty name",    ImportBank ({}),                 "F0 75 26 10 60 05 00 00 F7" },
        { "ImportBank",               ImportBank ("B1.KBK"),           "F0 75 26 10 60 05 00 42 31 2E 4B 42 4B 00 F7" },
        { "ExportPreset",             ExportPreset (9),                "F0 75 26 10 60 06 09 F7" },
        { "ListPresetFiles",          ListPresetFiles(),               "F0 75 26 10 60 07 00 F7" },
        { "ImportPreset",             ImportPreset (9, "P.KPR"),       "F0 75 26 10 60 08 09 50 2E 4B 50 52 00 F7" },
        { "ListExpansionFiles",       ListExpansionFiles(),            "F0 75 26 10 60 09 00 F7" },
        { "InstallExpansion",         InstallExpansion ("Organ.2ex"),  "F0 75 26 10 60 0A 00 4F 72 67 61 6E 2E 32 65 78 00 F7" },
        { "ListInstalledExpansions",  ListInstalledExpansions(),       "F0 75 26 10 60 0B 00 F7" },
        { "UninstallExpansion",       UninstallExpansion ("A.log"),    "F0 75 26 10 60 0C 00 41 2E 6C 6F 67 00 F7" },
        { "GetDeviceInfo",            GetDeviceInfo (3),               "F0 75 26 10 60 0D 03 F7" },
        { "All Notes Off channel 1",  AllNotesOff (1),                 "B0 7B 00" },
        { "All Notes Off channel 16", AllNotesOff (16),                "BF 7B 00" },

        // Numbers a frame cannot carry: nothing is built, so nothing can be sent.
        { "SelectDsp -1",             SelectDsp (-1),                  "refused" },
        { "SelectPreset unknown",     SelectPreset (0, -1),            "refused" },
        { "SelectPreset 128",         SelectPreset (0, 128),           "refused" },
        { "SetGlobal tuning 420",     SetGlobal (0, (420 - 430) & 0xff), "refused" },
        { "GetPresetName 128",        GetPresetName (128),             "refused" },
        { "InitPreset unknown",       InitPreset (-1),                 "refused" },
        { "GetSoundEntry 16384",      GetSoundEntry (16384),           "refused" },
        { "GetEngineParamRange -1",   GetEngineParamRange (-1),        "refused" },
        { "SelectSound -1",           SelectSound (-1),                "refused" },
        { "ParamValue value 128",     ParamValue (ParamValueOp::SetFromSlider, 0, 128), "refused" },
        { "ParamValue index -1",      ParamValue (ParamValueOp::Get, -1),                "refused" },
        { "ParamValue bad operation", ParamValue ((ParamValueOp) 3, 0, 0),               "refused" },
        { "SetMidiMapCc CC 128",      SetMidiMapCc (128, 0),           "refused" },
        { "SetMidiMapCc slot 16384",  SetMidiMapCc (0, 16384),         "refused" },
        { "ExportPreset unknown",     ExportPreset (-1),               "refused" },
        { "ImportPreset unknown",     ImportPreset (-1, "x"),          "refused" },
        { "GetDeviceInfo 200",        GetDeviceInfo (200),             "refused" },
        { "All Notes Off channel 0",  AllNotesOff (0),                 "refused" },
        { "All Notes Off channel 17", AllNotesOff (17),                "refused" },
    };

    // A refused row such as SetGlobal (0, (420 - 430) & 0xff) passes 246, more than one 7-bit data
    // byte holds, so no frame is built.
    for (const auto& c : cases)
        EXPECT_EQ (hexOf (c.frame), juce::String (c.expected).removeCharacters (" ")) << c.what;
}

// The text the editor shows as stored is the text a frame carries, character for character.
TEST (ModuleRequestFrames, TextAsSentIsWhatTheFrameCarries)
{
    // Each row pairs a text with the bytes expected on the wire: the character 0x1F3B9 becomes
    // '?', while the control character 1 passes unchanged.
    const struct
    {
        juce::String text;
        const char* sent;
    } rows[] = {
        { "Jazz", "Jazz" },
        { umlautName, "K?y" },
        { wideName, "?A" },
        { juce::String::charToString (0x1f3b9) + juce::String::charToString (1), "?\x01" },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (ProtocolEncoding::textAsSent (row.text), row.sent);
        // Each of these texts must give a frame, since the name is read back out of its bytes.
        const auto frame = StorePreset (0, row.text, {});
        ASSERT_TRUE (frame.has_value());
        // The name stands after the header, the command and the preset, up to its NUL.
        constexpr int nameOffset = 6;
        // The bytes from offset 6 are read as a C string, which stops at the 00 StorePreset writes
        // after the name, so only the name is compared.
        EXPECT_EQ (juce::String (reinterpret_cast<const char*> (frame->getRawData() + nameOffset)), row.sent);
    }
}
