/*
 * Drives a module's whole connection download through a chain of requests. Each decoded reply is
 * stored in the Result and sends the next request, so only one request is ever outstanding. start
 * sends the first preset-name request. From then on the MIDI thread steps through preset names,
 * descriptions, the sound count and entries, the parameter count and specs, the globals and
 * finally the effect range, whose reply signals the done event. The driver must be the callback of
 * a started input on the same device the output writes to. getResult is only to be read once
 * waitUntilDone has returned true, because until then the MIDI thread still writes into it.
 */
#pragma once

#include "editor/midi/MidiPorts.h"
#include "editor/protocol/ModuleReply.h"
#include "editor/protocol/ModuleRequest.h"

#include <vector>

// Walks the connection download as the editor does, reply by reply on the MIDI thread,
// with the editor's own frames and decoders: preset names and descriptions, the sound
// list, the parameter definitions, the five globals and the effect range.
class DownloadDriver : public MidiInputPortCallback
{
public:
    struct Result
    {
        juce::StringArray names, descriptions;
        std::vector<ModuleReply::SoundEntry> sounds;
        std::vector<ModuleReply::ParamSpec> parameters;
        std::vector<ModuleReply::GlobalValue> globals;
        ModuleReply::EffectParamRange effects;
    };

    explicit DownloadDriver (MidiOutputPort& moduleOutput) : output (moduleOutput) {}

    void start()                            { send (ModuleRequest::GetPresetName (0)); }
    // done is a manual-reset event, so once signalled it stays signalled and every later wait,
    // including the zero-time one at the top of the handler, returns true.
    bool waitUntilDone (int timeoutMs)      { return done.wait (timeoutMs); }
    const Result& getResult() const         { return result; } // once done

    void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
    {
        using namespace ModuleReply;
        constexpr int numPresets = 128, numGlobals = 5;

        const auto frame = ModuleFrame::accept (message);
        // Frames the editor's frame check rejects are ignored, and after done so is every frame,
        // so late or repeated replies cannot grow the result.
        if (! frame || done.wait (0))
            return;

        if (auto r = PresetName::decode (*frame))
        {
            result.names.add (r->text);
            // The next index asked for is the count gathered so far: after name 0 arrives the size
            // is 1 and preset 1 is asked; after the 128th name the chain moves on to descriptions.
            send (result.names.size() < numPresets ? ModuleRequest::GetPresetName (result.names.size())
                                                   : ModuleRequest::GetPresetDescription (0));
        }
        else if (auto d = PresetDescription::decode (*frame))
        {
            result.descriptions.add (d->text);
            send (result.descriptions.size() < numPresets ? ModuleRequest::GetPresetDescription (result.descriptions.size())
                                                          : ModuleRequest::GetSoundCount());
        }
        else if (auto c = SoundCount::decode (*frame))
        {
            lastSound = c->lastPosition;
            send (ModuleRequest::GetSoundEntry (0));
        }
        else if (auto s = SoundEntry::decode (*frame))
        {
            result.sounds.push_back (*s);
            const int next = (int) result.sounds.size();
            // lastPosition is the last index, inclusive: a lastPosition of 2 asks for entries 0, 1
            // and 2 and then moves on to the parameter count.
            send (next <= lastSound ? ModuleRequest::GetSoundEntry (next) : ModuleRequest::GetParamCount());
        }
        else if (auto pc = ParamCount::decode (*frame))
        {
            lastParam = pc->lastPosition;
            send (ModuleRequest::GetParamSpec (0));
        }
        else if (auto p = ParamSpec::decode (*frame))
        {
            result.parameters.push_back (*p);
            const int next = (int) result.parameters.size();
            send (next <= lastParam ? ModuleRequest::GetParamSpec (next) : ModuleRequest::GetGlobal (0));
        }
        else if (auto g = GlobalValue::decode (*frame))
        {
            result.globals.push_back (*g);
            const int next = (int) result.globals.size();
            send (next < numGlobals ? ModuleRequest::GetGlobal (next) : ModuleRequest::GetEffectParamRange());
        }
        else if (auto e = EffectParamRange::decode (*frame))
        {
            result.effects = *e;
            done.signal();
        }
    }

private:
    void send (const ModuleRequest::Frame& frame)
    {
        // An empty frame sends nothing, so no reply comes, the chain stops and waitUntilDone
        // returns false when its time runs out.
        if (frame)
            output.sendMessageNow (*frame);
    }

    MidiOutputPort& output;
    Result result;
    int lastSound = 0, lastParam = 0;
    juce::WaitableEvent done { true };
};
