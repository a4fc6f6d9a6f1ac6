#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <vector>

// One parameter as the module holds it. Its index at the module is its position in
// EmulatedModule::parameters, which is also its MIDI-map slot.
struct EmulatedParameter
{
    juce::String group; // module key, "_", group code
    juce::String id;    // module key, "_", code
    juce::String name;
    int maxValue = 127;
    int value = 0;
    int cc = 0;

    // The display text of a value: valueNames[value] when there are names, otherwise
    // value + displayOffset followed by unit.
    juce::StringArray valueNames;
    int displayOffset = 0;
    juce::String unit;

    juce::String displayText() const;
};

struct EmulatedSound
{
    int number = 0; // what SoundEntry reports and SelectSound names
    int engine = 0; // 0..15
    juce::String name;
};

struct EmulatedPreset
{
    juce::String name;
    juce::String description;
    int sound = 0; // position in the sound list, selected with the preset
};

struct ParamIndexRange
{
    int first = 0;
    int last = 0;
};

// Everything the emulated module holds: its memories, its lists and definitions, its
// globals, its USB drive and its live state.
struct EmulatedModule
{
    static constexpr int numEngines = 16;
    static constexpr int numGlobals = 5;
    static constexpr int numDsps = 2;
    static constexpr int numDeviceInfoItems = 4;

    std::vector<EmulatedPreset> presets;
    std::vector<EmulatedSound> sounds;
    std::vector<EmulatedParameter> parameters;
    std::array<ParamIndexRange, numEngines> engineRanges {};
    ParamIndexRange effectRange;
    std::array<int, numGlobals> globals { 10, 1, 2, 0, 0 };

    // The USB drive: file names as the module lists them.
    juce::StringArray bankFiles, presetFiles, expansionFiles, installedExpansions;

    // Version text, firmware version, unique machine ID, free sample memory.
    std::array<juce::String, numDeviceInfoItems> deviceInfo;

    // How long the module takes for the slow operations.
    int expansionTimeMs = 1500;
    int firmwareUpdateTimeMs = 3000;
    // A firmware update that ends in a restart without a word: Active Sensing stops at the
    // request, the module leaves its cable firmwareUpdateTimeMs later and is back
    // restartTimeMs after that. Otherwise the update ends with the operation result.
    bool firmwareUpdateRestarts = false;
    int restartTimeMs = 3000;

    // Live state.
    int activeDsp = 0;
    std::array<int, numDsps> currentPreset { 0, 0 };
    std::array<int, numDsps> currentSound { 0, 0 }; // positions in the sound list

    int findSoundByNumber (int number) const;
};
