/*
 * Copies the fixed VocabularyTables rows into lookups once: engine icons and names are appended in
 * table order, so index n is engine n, while the other tables become maps by key.
 */
#include "editor/vocabulary/ModuleVocabulary.h"

ModuleVocabulary::ModuleVocabulary()
{
    for (const auto& engine : VocabularyTables::engines)
    {
        engineIcons.add (engine.iconFileName);
        engineNames.add (engine.displayName);
    }

    // HashMap::set replaces an existing key, so a key repeated in a table keeps its last row.
    for (const auto& row : VocabularyTables::effectColours)
        effectColours.set (row.key, row.argb);
    for (const auto& row : VocabularyTables::moduleNames)
        moduleNames.set (row.key, row.text);
    for (const auto& row : VocabularyTables::groupNames)
        groupNames.set (row.key, row.text);
}
