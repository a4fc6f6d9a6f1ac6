#pragma once

#include <juce_core/juce_core.h>

// One module parameter as downloaded.
struct ParamSpecsStruct
{
    int index = 0;        // the parameter's 14-bit index at the module
    juce::String group;   // module key, "_", group code
    juce::String id;      // parameter ID such as "veq_vol"
    juce::String name;    // display name
    int maxValue = 0;     // the range is 0..maxValue
    int value = 0;
    juce::String valueText;
    int cc = 0;           // assigned MIDI CC, 0 for none
};

// One entry of the module's sound list.
struct SoundSpecsStruct
{
    int number = 0;       // the sound's 14-bit number at the module
    int engine = 0;       // engine number as the module reported it
    juce::String name;
};

// One global setting as the module reports it.
struct GlobalStruct
{
    int type = 0;         // 0 tuning (Hz - 430), 1 and 2 MIDI channels, 3 and 4 volume-from-preset switches
    int value = 0;
};
