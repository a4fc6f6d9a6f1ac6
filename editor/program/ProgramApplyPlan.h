#pragma once

#include "editor/link/ModuleRecords.h"
#include "editor/protocol/ModuleRequest.h"

#include <optional>
#include <vector>

// What a downloaded program sets on the module, read leniently: any document element, the
// first child whose tag is "SND" in any letter case (wherever it stands) names the sound,
// and every child element, whatever its tag, may set the parameter its "Name" names.
//
// The document comes from outside, so nothing in it is trusted: it is parsed by the
// untrusted-XML reader, parameter indices come from the editor's own table (the first entry
// with the named ID), values are clamped to the parameter's range and to a data byte (NaN
// and infinity count as 0), and a document with more children than any program can have is
// refused rather than sent as a flood.
struct ProgramApplyPlan
{
    // One parameter frame and the position of the child element it came from.
    struct Step
    {
        int child = 0;
        ModuleRequest::Frame frame;
    };

    // SelectSound for the first sound of the list named as the SND element names it; none
    // when no sound has that name.
    ModuleRequest::Frame selectSound;
    // ParamValue set-from-program frames, in document order (a parameter named twice is
    // set twice).
    std::vector<Step> steps;
    // Every child element of the document element, the SND element included.
    int numChildren = 0;

    // A program carries one SND element and at most one element per 14-bit parameter index.
    static constexpr int maxChildren = 1 + 16384;

    // Why a document gives no plan.
    enum class Refusal
    {
        notAProgram, // not XML, or no SND element
        tooLarge     // more children than a program has
    };

    // nullopt when the document is refused; why, in `refusal` when it is given.
    static std::optional<ProgramApplyPlan> make (const juce::String& content, const juce::Array<SoundSpecsStruct>& sounds,
                                                 const juce::Array<ParamSpecsStruct>& parameters,
                                                 Refusal* refusal = nullptr);

    // The data byte a downloaded value becomes for a parameter whose range is 0..maxValue:
    // truncated toward zero and kept to the range and to 0..127; NaN and infinity give 0.
    static int valueByteFor (double value, int maxValue);
};
