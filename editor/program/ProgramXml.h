#pragma once

#include "editor/link/ModuleData.h"

// The program XML: the module's current sound and the value of every parameter, as the
// exchange service carries it (file type 1). Written with JUCE's XML writer and its default
// options: the declaration, an empty line, two-blank indents, CR LF line ends, attributes
// wrapped after 60 characters and character references for what is not plain ASCII.
namespace ProgramXml
{
    constexpr int fileType = 1;

    constexpr const char* rootTag = "KestalProgramXML";
    constexpr const char* soundTag = "SND";
    constexpr const char* parameterTag = "PRM";
    constexpr const char* nameAttribute = "Name";
    constexpr const char* valueAttribute = "Value";

    // The text of a program: a SND element naming the sound (also when the name is empty),
    // then one PRM element per parameter, in the table's order.
    juce::String build (const ModuleData::ProgramSnapshot& program);
}
