#pragma once

#include <juce_core/juce_core.h>

// Command bytes of the module's system-exclusive protocol. Requests are even; a reply
// carries its request's command plus one, except SelectDsp (answered with 02) and the
// module's own ResyncRequest (00).
enum class ModuleCommand : juce::uint8
{
    ResyncRequest        = 0x00,
    SelectDsp            = 0x02,
    SelectPreset         = 0x06,
    GetGlobal            = 0x10,
    GlobalValue          = 0x11,
    SetGlobal            = 0x12,
    GetCurrentPreset     = 0x20,
    CurrentPreset        = 0x21,
    GetPresetName        = 0x22,
    PresetName           = 0x23,
    GetPresetDescription = 0x24,
    PresetDescription    = 0x25,
    StorePreset          = 0x26,
    StoreResult          = 0x27,
    InitPreset           = 0x28,
    InitResult           = 0x29,
    GetSoundCount        = 0x30,
    SoundCount           = 0x31,
    GetSoundEntry        = 0x32,
    SoundEntry           = 0x33,
    GetCurrentSound      = 0x34,
    CurrentSound         = 0x35,
    SelectSound          = 0x36,
    GetEngineParamRange  = 0x40,
    EngineParamRange     = 0x41,
    GetEffectParamRange  = 0x42,
    EffectParamRange     = 0x43,
    GetParamSpec         = 0x44,
    ParamSpec            = 0x45,
    ParamValue           = 0x46,
    ParamValueReport     = 0x47,
    GetParamCount        = 0x48,
    ParamCount           = 0x49,
    SetMidiMapCc         = 0x52,
    SystemCommand        = 0x60,
    SystemReply          = 0x61
};

// Sub-commands of SystemCommand (the byte after the command).
enum class SystemSubCommand : juce::uint8
{
    FirmwareUpdate          = 0x01,
    ExportBank              = 0x03,
    ListBankFiles           = 0x04,
    ImportBank              = 0x05,
    ExportPreset            = 0x06,
    ListPresetFiles         = 0x07,
    ImportPreset            = 0x08,
    ListExpansionFiles      = 0x09,
    InstallExpansion        = 0x0a,
    ListInstalledExpansions = 0x0b,
    UninstallExpansion      = 0x0c,
    GetDeviceInfo           = 0x0d
};

// What a SystemReply carries, by its sub-command byte (D1). Other values are not understood.
enum class SystemReplyKind : juce::uint8
{
    DeviceMessage           = 0x01,
    BankFileEntry           = 0x04,
    PresetFileEntry         = 0x07,
    ExpansionFileEntry      = 0x09,
    InstalledExpansionEntry = 0x0b,
    ExpansionDone           = 0x0c,
    DeviceInfo              = 0x0d,
    OperationResult         = 0x0e
};

// Items of GetDeviceInfo and DeviceInfo.
enum class DeviceInfoItem : juce::uint8
{
    VersionText      = 0x00,
    FirmwareVersion  = 0x01,
    MachineId        = 0x02,
    FreeSampleMemory = 0x03
};

// Operation byte of ParamValue.
enum class ParamValueOp : juce::uint8
{
    Get            = 0x00,
    SetFromSlider  = 0x01,
    SetFromProgram = 0x02
};

namespace ModuleProtocol
{
    constexpr juce::uint8 sysExStart = 0xf0;
    constexpr juce::uint8 sysExEnd = 0xf7;
    constexpr juce::uint8 header[] = { 0x75, 0x26, 0x10 };
    constexpr int headerSize = 3;
    // F0, header, command: the data bytes start here.
    constexpr int firstDataPosition = 1 + headerSize + 1;
    constexpr int maxDataByte = 0x7f;
    constexpr int max14Bit = 0x3fff;
}
