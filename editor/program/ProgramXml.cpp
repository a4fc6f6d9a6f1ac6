#include "editor/program/ProgramXml.h"

namespace ProgramXml
{
juce::String build (const ModuleData::ProgramSnapshot& program)
{
    juce::XmlElement root (rootTag);

    auto* sound = root.createNewChildElement (soundTag);
    sound->setAttribute (nameAttribute, program.soundName);

    for (const auto& parameter : program.parameters)
    {
        auto* element = root.createNewChildElement (parameterTag);
        element->setAttribute (nameAttribute, parameter.id);
        element->setAttribute (valueAttribute, parameter.value);
    }

    return root.toString();
}
} // namespace ProgramXml
