#pragma once

#include "editor/vocabulary/VocabularyTables.h"

// The fixed tables in the form the pages look them up: texts by engine number (empty
// outside 0..15) and maps by key (an absent key gives an empty text or colour 0, transparent
// black, and adds nothing). Filled once, never changed.
class ModuleVocabulary
{
public:
    ModuleVocabulary();

    juce::StringArray engineIcons, engineNames;
    juce::HashMap<juce::String, juce::uint32> effectColours;
    juce::HashMap<juce::String, juce::String> moduleNames, groupNames;

    JUCE_DECLARE_NON_COPYABLE (ModuleVocabulary)
};
