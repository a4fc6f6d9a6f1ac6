/*
 * Encodes the editor's requests as system-exclusive messages. Each public function chains a
 * FrameBuilder: the constructor writes F0, the module header and the command byte; byte and
 * number14 append range-checked data; text appends a 00-terminated string. finish then pads and
 * closes the frame, or returns nothing if any earlier call rejected its value. SystemCommand
 * requests start from systemCommand, which places the sub-command in the first data byte.
 * AllNotesOff alone is an ordinary control change built by JUCE.
 */
#include "editor/protocol/ModuleRequest.h"
#include "editor/protocol/ProtocolEncoding.h"

namespace
{
    // Fills one frame in place; any value that cannot travel spoils the whole frame.
    class FrameBuilder
    {
    public:
        explicit FrameBuilder (ModuleCommand command)
        {
            bytes.add (ModuleProtocol::sysExStart);
            for (auto b : ModuleProtocol::header)
                bytes.add (b);
            bytes.add ((juce::uint8) command);
        }

        // Accepts 0..127. For example, byte (200) adds nothing and spoils the frame.
        FrameBuilder& byte (int value)
        {
            if (ProtocolEncoding::isDataByte (value))
                bytes.add ((juce::uint8) value);
            else
                valid = false;
            return *this;
        }

        // Writes two bytes, high 7 bits first: 300 becomes 02 2C, since 300 = 2 * 128 + 44. A
        // value below 0 or above 16383 spoils the frame.
        FrameBuilder& number14 (int value)
        {
            if (ProtocolEncoding::is14Bit (value))
            {
                bytes.add (ProtocolEncoding::high7 (value));
                bytes.add (ProtocolEncoding::low7 (value));
            }
            else
            {
                valid = false;
            }
            return *this;
        }

        // textByteFor never yields 00, so the appended 00 is the text's only terminator and cannot
        // appear early. An empty string adds just the 00.
        FrameBuilder& text (const juce::String& text)
        {
            ProtocolEncoding::forEachTextByte (text, [this] (juce::uint8 b) { bytes.add (b); });
            bytes.add (0);
            return *this;
        }

        // The flag is checked first, so a spoiled frame is never padded or turned into a message.
        ModuleRequest::Frame finish()
        {
            if (! valid)
                return std::nullopt;

            // Short requests are padded so that the common frame is eight bytes.
            while (bytes.size() < minimumFrameSize - 1)
                bytes.add (0);
            // Padding stops one byte short of eight so that F7 becomes the eighth byte. Frames
            // already longer than that get no padding.
            bytes.add (ModuleProtocol::sysExEnd);
            return juce::MidiMessage (bytes.getRawDataPointer(), bytes.size());
        }

    private:
        // Counts every byte from F0 through F7.
        static constexpr int minimumFrameSize = 8;
        // The array's initial capacity, so typical requests fit without it growing.
        static constexpr int preallocatedBytes = 48;

        juce::Array<juce::uint8, juce::DummyCriticalSection, preallocatedBytes> bytes;
        bool valid = true;
    };

    // Returns the builder by value with the sub-command already in D0. Callers chain the
    // sub-command's own data onto that copy.
    FrameBuilder systemCommand (SystemSubCommand sub)
    {
        FrameBuilder builder (ModuleCommand::SystemCommand);
        builder.byte ((int) sub);
        return builder;
    }
}

namespace ModuleRequest
{
    Frame SelectDsp (int dsp)              { return FrameBuilder (ModuleCommand::SelectDsp).byte (dsp).finish(); }
    Frame SelectPreset (int dsp, int pp)   { return FrameBuilder (ModuleCommand::SelectPreset).byte (dsp).byte (pp).finish(); }
    Frame GetGlobal (int type)             { return FrameBuilder (ModuleCommand::GetGlobal).byte (type).finish(); }
    Frame SetGlobal (int type, int value)  { return FrameBuilder (ModuleCommand::SetGlobal).byte (type).byte (value).finish(); }
    Frame GetCurrentPreset()               { return FrameBuilder (ModuleCommand::GetCurrentPreset).finish(); }
    Frame GetPresetName (int preset)       { return FrameBuilder (ModuleCommand::GetPresetName).byte (preset).finish(); }
    Frame GetPresetDescription (int pp)    { return FrameBuilder (ModuleCommand::GetPresetDescription).byte (pp).finish(); }
    Frame InitPreset (int preset)          { return FrameBuilder (ModuleCommand::InitPreset).byte (preset).finish(); }
    Frame GetSoundCount()                  { return FrameBuilder (ModuleCommand::GetSoundCount).finish(); }
    Frame GetSoundEntry (int position)     { return FrameBuilder (ModuleCommand::GetSoundEntry).number14 (position).finish(); }
    Frame GetCurrentSound()                { return FrameBuilder (ModuleCommand::GetCurrentSound).finish(); }
    Frame SelectSound (int soundNumber)    { return FrameBuilder (ModuleCommand::SelectSound).number14 (soundNumber).finish(); }
    Frame GetEngineParamRange (int sound)  { return FrameBuilder (ModuleCommand::GetEngineParamRange).number14 (sound).finish(); }
    Frame GetEffectParamRange()            { return FrameBuilder (ModuleCommand::GetEffectParamRange).finish(); }
    Frame GetParamSpec (int position)      { return FrameBuilder (ModuleCommand::GetParamSpec).number14 (position).finish(); }
    Frame GetParamCount()                  { return FrameBuilder (ModuleCommand::GetParamCount).finish(); }
    // D0 is the cc as one byte, then D1 D2 carry the slot as a 14-bit number.
    Frame SetMidiMapCc (int cc, int slot)  { return FrameBuilder (ModuleCommand::SetMidiMapCc).byte (cc).number14 (slot).finish(); }

    Frame StorePreset (int preset, const juce::String& name, const juce::String& description)
    {
        // The preset goes in D0, followed by the name and then the description, each ending in 00.
        return FrameBuilder (ModuleCommand::StorePreset).byte (preset).text (name).text (description).finish();
    }

    Frame ParamValue (ParamValueOp op, int paramIndex, int value)
    {
        const auto opByte = (int) op;
        // Operations above SetFromProgram are rejected here. A negative operation is caught by
        // byte() below instead.
        if (opByte > (int) ParamValueOp::SetFromProgram)
            return std::nullopt;

        // A Get carries no value, so whatever the caller passed is replaced by 00 and cannot spoil
        // the frame.
        if (op == ParamValueOp::Get)
            value = 0;

        // The byte after the index is always 00.
        return FrameBuilder (ModuleCommand::ParamValue).byte (opByte).number14 (paramIndex).byte (0).byte (value).finish();
    }

    Frame FirmwareUpdate()                  { return systemCommand (SystemSubCommand::FirmwareUpdate).finish(); }
    Frame ExportBank()                      { return systemCommand (SystemSubCommand::ExportBank).finish(); }
    Frame ListBankFiles()                   { return systemCommand (SystemSubCommand::ListBankFiles).finish(); }
    // D0 is the sub-command and D1 is 00, followed by the file name with its terminating 00.
    Frame ImportBank (const juce::String& n){ return systemCommand (SystemSubCommand::ImportBank).byte (0).text (n).finish(); }
    Frame ExportPreset (int preset)         { return systemCommand (SystemSubCommand::ExportPreset).byte (preset).finish(); }
    Frame ListPresetFiles()                 { return systemCommand (SystemSubCommand::ListPresetFiles).finish(); }
    Frame ListExpansionFiles()              { return systemCommand (SystemSubCommand::ListExpansionFiles).finish(); }
    Frame ListInstalledExpansions()         { return systemCommand (SystemSubCommand::ListInstalledExpansions).finish(); }
    Frame GetDeviceInfo (int item)          { return systemCommand (SystemSubCommand::GetDeviceInfo).byte (item).finish(); }

    Frame ImportPreset (int preset, const juce::String& fileName)
    {
        // D0 is the sub-command and D1 the preset, followed by the file name with its terminating
        // 00.
        return systemCommand (SystemSubCommand::ImportPreset).byte (preset).text (fileName).finish();
    }

    Frame InstallExpansion (const juce::String& fileName)
    {
        return systemCommand (SystemSubCommand::InstallExpansion).byte (0).text (fileName).finish();
    }

    Frame UninstallExpansion (const juce::String& fileName)
    {
        return systemCommand (SystemSubCommand::UninstallExpansion).byte (0).text (fileName).finish();
    }

    Frame AllNotesOff (int channel)
    {
        // The range is checked here because juce::MidiMessage::allNotesOff expects channels 1..16;
        // outside that range the caller gets nothing instead of a message.
        constexpr int firstChannel = 1, lastChannel = 16;
        if (channel < firstChannel || channel > lastChannel)
            return std::nullopt;
        return juce::MidiMessage::allNotesOff (channel);
    }
}
