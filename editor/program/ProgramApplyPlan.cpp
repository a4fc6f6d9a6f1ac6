/*
 * Turns a downloaded program's XML into the frames that apply it. make parses the text and refuses
 * it when it has no SND child or too many children. It then picks the sound by name and builds one
 * ParamValue step for each child whose Name is a parameter ID in the table. valueByteFor turns
 * each child's decimal Value into the byte those steps carry.
 */
#include "editor/program/ProgramApplyPlan.h"
#include "editor/program/ProgramXml.h"
#include "untrusted/UntrustedXml.h"
#include "widgets/DecimalText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int maxDataByte = 127;
} // namespace

int ProgramApplyPlan::valueByteFor (double value, int maxValue)
{
    // NaN passes unchanged through jlimit's comparisons, and converting it to int is undefined, so
    // non-finite values end here.
    if (! std::isfinite (value))
        return 0;

    const double highest = (double) juce::jlimit (0, maxDataByte, maxValue);
    // Example: 130.7 with maxValue 200 is held to 127; 64.9 with maxValue 100 truncates to 64;
    // -3.5 is raised to 0.
    return (int) std::trunc (juce::jlimit (0.0, highest, value));
}

std::optional<ProgramApplyPlan> ProgramApplyPlan::make (const juce::String& content,
                                                        const juce::Array<SoundSpecsStruct>& sounds,
                                                        const juce::Array<ParamSpecsStruct>& parameters,
                                                        Refusal* refusal)
{
    // Every refusal goes through here, so the reason is written only when the caller passed
    // somewhere to put it.
    const auto refuse = [refusal] (Refusal why)
    {
        if (refusal != nullptr)
            *refusal = why;
        return std::nullopt;
    };

    const auto root = parseUntrustedXml (content);
    if (root == nullptr)
        return refuse (Refusal::notAProgram);

    const auto& children = root->getChildren();
    // Checked before any searching or building, so an oversized document costs no further work.
    if (children.size() > (size_t) maxChildren)
        return refuse (Refusal::tooLarge);

    const auto soundElement = std::find_if (children.begin(), children.end(), [] (const auto& e)
    {
        return e.hasTagNameIgnoringCase (ProgramXml::soundTag);
    });
    if (soundElement == children.end())
        return refuse (Refusal::notAProgram);

    ProgramApplyPlan plan;
    plan.numChildren = (int) children.size();

    const auto soundName = soundElement->getStringAttribute (ProgramXml::nameAttribute);
    // Names are compared exactly; when none matches, selectSound stays empty.
    for (const auto& sound : sounds)
    {
        if (sound.name == soundName)
        {
            plan.selectSound = ModuleRequest::SelectSound (sound.number);
            break;
        }
    }

    // The first entry of the table with each ID, found without walking the table per child.
    juce::HashMap<juce::String, int> positionOfId;
    // HashMap::set overwrites, so walking from the last entry to the first leaves each ID at its
    // lowest position.
    for (int position = parameters.size(); --position >= 0;)
        positionOfId.set (parameters.getReference (position).id, position);

    plan.steps.reserve ((size_t) children.size());
    // Counts every element, including the SND element and unknown names, so a step's child is its
    // element's position in the document.
    int child = 0;
    // A missing Name counts as the empty text, a missing Value as 0.
    for (const auto& element : children)
    {
        const auto id = element.getStringAttribute (ProgramXml::nameAttribute);
        if (positionOfId.contains (id))
        {
            const auto& parameter = parameters.getReference (positionOfId[id]);
            const auto value = decimalValueOf (element.getStringAttribute (ProgramXml::valueAttribute));
            auto frame = ModuleRequest::ParamValue (ParamValueOp::SetFromProgram, parameter.index,
                                                    valueByteFor (value, parameter.maxValue));
            // A ParamValue that yields no frame adds no step, but the child counter still
            // advances.
            if (frame.has_value())
                plan.steps.push_back ({ child, std::move (frame) });
        }
        ++child;
    }

    return plan;
}
