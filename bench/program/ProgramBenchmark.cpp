// Times the program XML for the large module (about 1,500 parameters) on the message
// thread: writing it from the module's data when an export's read ends, and reading a
// downloaded one into the frames that apply it. The reader of outside XML is timed beside
// JUCE's parser on the same program.
#include "editor/program/ProgramApplyPlan.h"
#include "editor/program/ProgramXml.h"
#include "bench/support/XmlReadTiming.h"
#include "tools/emulator/FactoryModules.h"

#include <benchmark/benchmark.h>

namespace
{
    // The large module's lists as the editor downloads them.
    const ModuleData& largeModuleData()
    {
        static const auto data = []
        {
            auto d = std::make_unique<ModuleData>();
            const auto module = FactoryModules::large();
            for (const auto& s : module.sounds)
                d->addSound ({ s.number, s.engine, s.name });
            for (size_t i = 0; i < module.parameters.size(); ++i)
            {
                const auto& p = module.parameters[i];
                d->addParameter ({ (int) i, p.group, p.id, p.name, p.maxValue, p.value, p.displayText(), p.cc });
            }
            return d;
        }();
        return *data;
    }

    constexpr int currentSound = 17;
}

static void BM_BuildProgramXml (benchmark::State& state)
{
    const auto& data = largeModuleData();
    for (auto _ : state)
    {
        auto text = ProgramXml::build (data.getProgramSnapshot (currentSound));
        benchmark::DoNotOptimize (text);
    }
    state.counters["parameters"] = data.getNumParameters();
}
BENCHMARK (BM_BuildProgramXml)->Unit (benchmark::kMillisecond);

static void BM_PlanProgramApply (benchmark::State& state)
{
    const auto& data = largeModuleData();
    const auto program = ProgramXml::build (data.getProgramSnapshot (currentSound));
    size_t frames = 0;
    for (auto _ : state)
    {
        const auto plan = ProgramApplyPlan::make (program, data.getSoundList(), data.getParameters());
        frames = plan->steps.size();
        benchmark::DoNotOptimize (plan);
    }
    state.counters["frames"] = (double) frames;
    state.counters["bytes"] = program.getNumBytesAsUTF8();
}
BENCHMARK (BM_PlanProgramApply)->Unit (benchmark::kMillisecond);

// The parse alone, by the reader of outside XML and by JUCE's parser.
static void BM_ReadProgramXml (benchmark::State& state, bool byJuce)
{
    const auto& data = largeModuleData();
    readXmlEachIteration (state, ProgramXml::build (data.getProgramSnapshot (currentSound)), byJuce);
}
BENCHMARK_CAPTURE (BM_ReadProgramXml, untrusted_reader, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadProgramXml, juce_parser, true)->Unit (benchmark::kMillisecond);
