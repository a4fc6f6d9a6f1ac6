#pragma once

#include "tools/emulator/EmulatedModule.h"

// Ready-made modules for the emulator.
namespace FactoryModules
{
    // A module as it leaves the factory: 128 presets, about 200 sounds across the 16
    // engines, and the 428 parameters of the factory MIDI map (the parameter at slot n has
    // index n), with the effects at 0..85 and each engine's parameters in one range after
    // them. Engine 13 has sounds but no parameters: its range is empty (first > last).
    EmulatedModule standard();

    // The same presets and sounds over about 1,500 parameters, for stress tests and benchmarks.
    EmulatedModule large();
}
