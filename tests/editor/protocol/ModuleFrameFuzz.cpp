// libFuzzer target: no input may crash the frame decoder or read past a message.
#include "editor/midi/MidiByteStreamParser.h"
#include "editor/protocol/ModuleReply.h"

namespace
{
    void decodeEverything (const juce::uint8* bytes, int size)
    {
        using namespace ModuleReply;
        const auto frame = ModuleFrame::accept (bytes, size);
        if (! frame)
            return;

        // Every decoder, whatever the command: each must check for itself.
        ResyncRequest::decode (*frame);
        SelectDsp::decode (*frame);
        GlobalValue::decode (*frame);
        CurrentPreset::decode (*frame);
        PresetName::decode (*frame);
        PresetDescription::decode (*frame);
        StoreResult::decode (*frame);
        InitResult::decode (*frame);
        SoundCount::decode (*frame);
        SoundEntry::decode (*frame);
        CurrentSound::decode (*frame);
        EngineParamRange::decode (*frame);
        EffectParamRange::decode (*frame);
        ParamSpec::decode (*frame);
        ParamValueReport::decode (*frame);
        ParamCount::decode (*frame);
        SystemReply::decode (*frame);

        // The same frame under the command it would decode as, through its own decoder.
        if (frame->getDataSize() > 0)
        {
            std::vector<juce::uint8> copy (bytes, bytes + size);
            for (auto command : { ModuleCommand::PresetName, ModuleCommand::SoundEntry, ModuleCommand::ParamSpec,
                                  ModuleCommand::ParamValueReport, ModuleCommand::SystemReply })
            {
                copy[4] = (juce::uint8) command;
                if (auto f = ModuleFrame::accept (copy.data(), size))
                {
                    PresetName::decode (*f);
                    SoundEntry::decode (*f);
                    ParamSpec::decode (*f);
                    ParamValueReport::decode (*f);
                    SystemReply::decode (*f);
                }
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Exactly the input, so the decoders see it unaligned to the end of an allocation.
    std::vector<juce::uint8> message (data, data + size);
    decodeEverything (message.data(), (int) message.size());

    MidiByteStreamParser parser;
    parser.feed (data, size, [] (const juce::MidiMessage& m) { decodeEverything (m.getRawData(), m.getRawDataSize()); });
    return 0;
}
