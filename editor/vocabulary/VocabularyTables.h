#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The fixed tables that turn the module's short codes into what the user sees. The module
// sends only codes: a parameter's group text is a module key, "_" and a group code.
namespace VocabularyTables
{
    constexpr int numEngines = 16;

    // By engine number: the embedded icon's file name and the engine's display name.
    struct EngineRow
    {
        const char* iconFileName;
        const char* displayName;
    };

    struct TextRow
    {
        const char* key;
        const char* text;
    };

    // An effect's heading colour, as ARGB.
    struct ColourRow
    {
        const char* key;
        juce::uint32 argb;
    };

    extern const std::array<EngineRow, numEngines> engines;
    // Short display name by three-letter module key (characters 0-2 of a group text).
    extern const std::array<TextRow, 28> moduleNames;
    // Title by three-letter group code (characters 4-6 of a group text).
    extern const std::array<TextRow, 59> groupNames;
    // Heading colour by effect key.
    extern const std::array<ColourRow, 11> effectColours;
}
