// libFuzzer target: no downloaded text may crash the program reader, and every frame it
// makes carries only 7-bit data bytes.
#include "editor/program/ProgramApplyPlan.h"
#include "untrusted/UntrustedText.h"

#include <cstdlib>

namespace
{
    // Built once as function-local statics, so every fuzz input meets the same tables without
    // rebuilding them.
    const juce::Array<SoundSpecsStruct>& sounds()
    {
        // Sound number 300 needs two 7-bit bytes, so a frame that carried it in one byte would
        // fail checkFrame.
        static const juce::Array<SoundSpecsStruct> list { SoundSpecsStruct { 300, 0, "Grand" }, SoundSpecsStruct { 5, 3, "Organ" } };
        return list;
    }

    const juce::Array<ParamSpecsStruct>& parameters()
    {
        static const auto table = []
        {
            juce::Array<ParamSpecsStruct> t;
            // Indices step by 127 (0, 127, 254, 381, 508) and maxima by 60 from -10 to 230, so the
            // table holds an empty ID, a negative range and bounds past one data byte.
            const char* const ids[] = { "veq_vol", "veq_pan", "wha_sw", "", "vas_p00" };
            int index = 0;
            for (auto* id : ids)
            {
                ParamSpecsStruct p;
                p.index = index * 127;
                p.id = id;
                p.maxValue = index * 60 - 10;
                t.add (p);
                ++index;
            }
            return t;
        }();
        return table;
    }

    void checkFrame (const ModuleRequest::Frame& frame)
    {
        const auto* bytes = frame->getRawData();
        // Starts at 1 and stops before the last byte to pass over the frame's start and end
        // markers; each byte between must be below 0x80, and abort makes libFuzzer record a crash.
        for (int i = 1; i < frame->getRawDataSize() - 1; ++i)
            if (bytes[i] >= 0x80)
                std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A download reaches the reader as the transport makes its text.
    const auto text = untrustedTextOf (data, size);
    if (const auto plan = ProgramApplyPlan::make (text, sounds(), parameters()))
    {
        if (plan->selectSound.has_value())
            checkFrame (plan->selectSound);
        for (const auto& step : plan->steps)
        {
            // A step's child must name one of the plan's numChildren children, counted from 0.
            if (step.child < 0 || step.child >= plan->numChildren)
                std::abort();
            checkFrame (step.frame);
        }
    }
    return 0;
}
