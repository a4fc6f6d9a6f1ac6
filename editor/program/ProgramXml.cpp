#include "editor/program/ProgramXml.h"

namespace ProgramXml
{
juce::String build (const ModuleData::ProgramSnapshot& program)
{
    // Identifiers are pooled names: made once here rather than looked up for every element.
    const juce::Identifier name (nameAttribute), value (valueAttribute);
    const juce::String parameterTagName (parameterTag);

    juce::XmlElement root (rootTag);

    // Children are put in front, last first: appending walks the whole list every time.
    for (int i = program.parameters.size(); --i >= 0;)
    {
        const auto& parameter = program.parameters.getReference (i);
        auto* element = new juce::XmlElement (parameterTagName);
        element->setAttribute (name, parameter.id);
        element->setAttribute (value, parameter.value);
        root.prependChildElement (element);
    }

    auto* sound = new juce::XmlElement (soundTag);
    sound->setAttribute (name, program.soundName);
    root.prependChildElement (sound);

    return root.toString();
}
} // namespace ProgramXml
