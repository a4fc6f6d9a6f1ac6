/*
 * Checks ProgramApplyPlan::make, which turns a program's XML text into a sound-select frame plus
 * one parameter frame per matching child, against small sound and parameter tables. A table of
 * lenient, malformed and hostile documents is compared through describe, which decodes each plan's
 * frame bytes into short text. Another test fixes the exact frame bytes and the child-count limit.
 * The last feeds back what ProgramXml::build writes for names holding every 7-bit byte, and
 * expects the same plan as for plain names.
 */
#include "editor/program/ProgramApplyPlan.h"
#include "editor/program/ProgramXml.h"

#include <gtest/gtest.h>

namespace
{
// Two sounds are named "Grand", so the first match (300) must win over the later one (6).
const juce::Array<SoundSpecsStruct> sounds { SoundSpecsStruct { 300, 0, "Grand" }, SoundSpecsStruct { 5, 3, "Organ" },
                                             SoundSpecsStruct { 6, 3, "Grand" } };

ParamSpecsStruct parameter (int index, const juce::String& id, int maxValue)
{
    ParamSpecsStruct p;
    p.index = index;
    p.id = id;
    p.maxValue = maxValue;
    return p;
}

// Positions and indices apart, so a frame shows which one it carries; "dup" stands twice.
const juce::Array<ParamSpecsStruct> parameters { parameter (0, "veq_vol", 127), parameter (1, "veq_pan", 127),
                                                 parameter (2, "wha_sw", 1),    parameter (300, "vas_p00", 99),
                                                 parameter (4, "dup", 127),     parameter (5, "dup", 127),
                                                 parameter (6, "big", 200) };

// "sound N" for a SelectSound of sound number N, then "child:index=value" per parameter frame;
// for a refused document, why.
juce::String describe (const std::optional<ProgramApplyPlan>& plan,
                       ProgramApplyPlan::Refusal refusal = ProgramApplyPlan::Refusal::notAProgram)
{
    // A refused plan carries no frames, so only the refusal passed in tells the outcomes apart;
    // anything but tooLarge prints as "not a program".
    if (! plan.has_value())
        return refusal == ProgramApplyPlan::Refusal::tooLarge ? "too large" : "not a program";

    juce::StringArray parts;
    if (plan->selectSound.has_value())
    {
        const auto* b = plan->selectSound->getRawData();
        // Bytes 5 and 6 hold the sound number as two 7-bit halves: for 300 they are 02 and 2c, and
        // 2 * 128 + 44 = 300.
        parts.add ("sound " + juce::String (b[5] * 128 + b[6]));
    }
    for (const auto& step : plan->steps)
    {
        const auto* b = step.frame->getRawData();
        // Bytes 6 and 7 hold the parameter index in two 7-bit halves and byte 9 the value; in f0
        // 75 26 10 46 02 02 2c 00 40 f7 that reads 2 * 128 + 44 = 300 and 0x40 = 64.
        parts.add (juce::String (step.child) + ":" + juce::String (b[6] * 128 + b[7]) + "=" + juce::String (b[9]));
    }
    return parts.joinIntoString (" ");
}

juce::String program (const juce::String& children, const juce::String& root = "KestalProgramXML")
{
    // CRLF line ends as the editor writes them; the root tag can be changed to show that make does
    // not check it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + root + ">\r\n" + children + "</" + root + ">\r\n";
}

juce::String manyChildren (int count)
{
    // The sound element is one child and each loop pass adds one more, so the result has exactly
    // count children; the preallocation leaves room for every element.
    juce::String children ("<SND Name=\"Organ\"/>");
    children.preallocateBytes ((size_t) count * 36);
    for (int i = 1; i < count; ++i)
        children << "<PRM Name=\"veq_vol\" Value=\"1\"/>";
    return program (children);
}
} // namespace

TEST (ProgramApplyPlan, ReadsADownloadedProgramLenientlyAndTrustsNothingInIt)
{
    // Child numbers count every element under the root, the sound element too: in the first row
    // SND is child 0, so veq_vol is 1 and veq_pan 2. Clamping keeps both the table's maximum and
    // 127: 300 gives veq_vol's 127, -5 gives 0, 1e3 gives vas_p00's 99, and big's 180 gives 127
    // although its maximum is 200.
    const struct
    {
        const char* what;
        juce::String content;
        juce::String expected;
    } rows[] = {
        { "a program as the editor writes it",
          program ("  <SND Name=\"Grand\"/>\r\n  <PRM Name=\"veq_vol\" Value=\"100\"/>\r\n  <PRM Name=\"veq_pan\" Value=\"64\"/>\r\n"),
          "sound 300 1:0=100 2:1=64" },
        { "another root tag, the sound element in lower case and second",
          program ("<PRM Name=\"veq_vol\" Value=\"3\"/><snd Name=\"Organ\"/><PRM Name=\"wha_sw\" Value=\"1\"/>", "Other"),
          "sound 5 0:0=3 2:2=1" },
        { "the first sound element and the first sound with its name count",
          program ("<sNd Name=\"Grand\"/><SND Name=\"Organ\"/>"), "sound 300" },
        { "sound names compare exactly", program ("<SND Name=\"grand\"/><PRM Name=\"veq_vol\" Value=\"9\"/>"), "1:0=9" },
        { "no sound name", program ("<SND/><PRM Name=\"veq_vol\" Value=\"9\"/>"), "1:0=9" },
        { "truncated toward zero, a missing value is 0",
          program ("<SND/><PRM Name=\"veq_vol\" Value=\"12.9\"/><PRM Name=\"veq_pan\"/><PRM Name=\"vas_p00\" Value=\"junk\"/>"),
          "1:0=12 2:1=0 3:300=0" },
        { "a parameter named twice is set twice, in order",
          program ("<SND/><PRM Name=\"veq_vol\" Value=\"1\"/><PRM Name=\"veq_vol\" Value=\"2\"/>"), "1:0=1 2:0=2" },
        { "of two table entries with one ID the first is set", program ("<SND/><PRM Name=\"dup\" Value=\"7\"/>"), "1:4=7" },
        { "kept to the parameter's range and to a data byte",
          program ("<SND/><PRM Name=\"veq_vol\" Value=\"300\"/><PRM Name=\"wha_sw\" Value=\"5\"/><PRM Name=\"veq_pan\" Value=\"-5\"/>"
                   "<PRM Name=\"vas_p00\" Value=\"1e3\"/><PRM Name=\"big\" Value=\"180\"/><PRM Name=\"veq_vol\" Value=\"-0.9\"/>"),
          "1:0=127 2:2=1 3:1=0 4:300=99 5:6=127 6:0=0" },
        { "not a number, infinite or overflowing counts as 0",
          program ("<SND/><PRM Name=\"veq_vol\" Value=\"nan\"/><PRM Name=\"veq_pan\" Value=\"inf\"/>"
                   "<PRM Name=\"wha_sw\" Value=\"-inf\"/><PRM Name=\"vas_p00\" Value=\"1e999\"/>"
                   "<PRM Name=\"veq_vol\" Value=\"1e4294967297\"/>"),
          "1:0=0 2:1=0 3:2=0 4:300=0 5:0=0" },
        { "the index comes from the table, whatever the file says",
          program ("<SND/><PRM Name=\"vas_p00\" Index=\"5\" Value=\"8\"/>"), "1:300=8" },
        { "unknown, missing and case-changed names are skipped but counted",
          program ("<SND/><PRM Name=\"nope\" Value=\"1\"/><PRM Value=\"1\"/><PRM Name=\"VEQ_VOL\" Value=\"1\"/>"
                   "<PRM Name=\"veq_vol\" Value=\"4\"/>"),
          "4:0=4" },
        { "every child counts, the sound element too", program ("<SND Name=\"veq_vol\" Value=\"3\"/><X Name=\"veq_pan\" Value=\"2\"/>"),
          "0:0=3 1:1=2" },
        { "text between the elements is no child", program ("<SND/>text<PRM Name=\"veq_vol\" Value=\"4\"/>"), "1:0=4" },
        { "the Value attribute's name is exact", program ("<SND/><PRM Name=\"veq_vol\" value=\"4\"/>"), "1:0=0" },
        { "no sound element", program ("<PRM Name=\"veq_vol\" Value=\"4\"/>"), "not a program" },
        { "a sound element deeper down", program ("<G><SND Name=\"Grand\"/></G>"), "not a program" },
        { "an empty document element", program (""), "not a program" },
        { "not XML", "Grand veq_vol=100", "not a program" },
        { "malformed", "<KestalProgramXML><SND Name=\"Grand\"></KestalProgramXML>", "not a program" },
        { "empty", "", "not a program" },
        { "a document type with entities",
          "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><KestalProgramXML><SND Name=\"&a;\"/></KestalProgramXML>", "not a program" },
        { "a processing instruction inside is passed over", program ("<SND/><?x?>text<PRM Name=\"veq_vol\" Value=\"4\"/>"), "1:0=4" },
        { "nested past what any document holds", program ("<SND/>" + juce::String::repeatedString ("<a>", 400000)), "not a program" },
        { "more children than a program can have", manyChildren (ProgramApplyPlan::maxChildren + 1), "too large" },
    };

    for (const auto& row : rows)
    {
        auto refusal = ProgramApplyPlan::Refusal::notAProgram;
        // make reports why it refused through this pointer; describe reads it only when no plan
        // came back.
        const auto plan = ProgramApplyPlan::make (row.content, sounds, parameters, &refusal);
        EXPECT_EQ (describe (plan, refusal), row.expected) << row.what;
    }
}

TEST (ProgramApplyPlan, SendsOneSetFromProgramFramePerParameterAndCountsEveryChild)
{
    // Three children, SND, PRM and Note; Note matches no parameter, so it adds no step but still
    // counts.
    const auto plan = ProgramApplyPlan::make (program ("<SND Name=\"Grand\"/><PRM Name=\"vas_p00\" Value=\"64\"/><Note/>"),
                                              sounds, parameters);
    ASSERT_TRUE (plan.has_value());
    // Start f0, four header bytes fixed as shown, 02 2c for sound 300, then end f7.
    EXPECT_EQ (juce::String::toHexString (plan->selectSound->getRawData(), plan->selectSound->getRawDataSize()),
               "f0 75 26 10 36 02 2c f7");
    ASSERT_EQ (plan->steps.size(), 1u);
    // Header, 02 2c for index 300, a 00 byte, 40 for the value 64, then f7.
    EXPECT_EQ (juce::String::toHexString (plan->steps[0].frame->getRawData(), plan->steps[0].frame->getRawDataSize()),
               "f0 75 26 10 46 02 02 2c 00 40 f7");
    EXPECT_EQ (plan->numChildren, 3);

    // The largest program there can be is still taken, in one piece.
    const auto largest = ProgramApplyPlan::make (manyChildren (ProgramApplyPlan::maxChildren), sounds, parameters);
    ASSERT_TRUE (largest.has_value());
    EXPECT_EQ (largest->numChildren, ProgramApplyPlan::maxChildren);
    // Every child but the sound element is a veq_vol step, so there are maxChildren - 1 steps.
    EXPECT_EQ ((int) largest->steps.size(), ProgramApplyPlan::maxChildren - 1);
}

// What the export writes, a download reads back: a sound name and parameter IDs that hold any
// byte the module sends (0x01 to 0x7F) select the same sound and set the same parameters as
// plain ones.
TEST (ProgramApplyPlan, ReadsBackWhatTheExportWritesWhateverBytesItsTextsHold)
{
    juce::String bytes;
    // Characters 0x01 through 0x7F, each a byte the module may send, XML specials and control
    // characters among them.
    for (juce::juce_wchar c = 1; c < 0x80; ++c)
        bytes += juce::String::charToString (c);

    const auto planFor = [] (const juce::String& soundName, const juce::StringArray& ids)
    {
        // The named sound stands second, with number 300, so the lookup must go by name and not by
        // position.
        const juce::Array<SoundSpecsStruct> soundsThere { SoundSpecsStruct { 1, 0, "Other" }, SoundSpecsStruct { 300, 2, soundName } };
        juce::Array<ParamSpecsStruct> parametersThere;
        ModuleData::ProgramSnapshot program { soundName, {} };
        for (int i = 0; i < ids.size(); ++i)
        {
            // Indices 0, 3, 6 and values 10, 11, 12; with SND as child 0 the plain case reads
            // "1:0=10 2:3=11 3:6=12".
            auto p = parameter (i * 3, ids[i], 127);
            p.value = 10 + i;
            parametersThere.add (p);
            program.parameters.add (p);
        }
        return describe (ProgramApplyPlan::make (ProgramXml::build (program), soundsThere, parametersThere));
    };

    const auto plain = planFor ("Grand", { "veq_vol", "veq_pan", "wha_sw" });
    EXPECT_EQ (plain, "sound 300 1:0=10 2:3=11 3:6=12");
    // The odd names must survive build and make unchanged, so their plan text equals the plain
    // one.
    EXPECT_EQ (planFor ("Grand" + bytes, { "veq_" + bytes, bytes, juce::String::charToString (1) }), plain);
}
