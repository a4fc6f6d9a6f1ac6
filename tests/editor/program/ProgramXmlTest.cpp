/*
 * Checks that ProgramXml::build turns a program snapshot, a sound name and its parameters, into
 * exactly the expected text. The expected text is the shared header and footer around one SND
 * element and then one PRM element per parameter, in order, each line ending in CRLF.
 */
#include "editor/program/ProgramXml.h"

#include <gtest/gtest.h>

namespace
{
// Fills only the id and value of a parameter, the two fields the expected PRM lines show; every
// other field keeps its default.
ParamSpecsStruct parameter (const juce::String& id, int value)
{
    ParamSpecsStruct p;
    p.id = id;
    p.value = value;
    return p;
}

// The document opens with the declaration, a blank line and the root tag, all with CRLF ends; the
// footer only closes the root.
const char* const header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KestalProgramXML>\r\n";
const char* const footer = "</KestalProgramXML>\r\n";
} // namespace

TEST (ProgramXml, IsWrittenByteForByteAsTheExchangeCarriesIt)
{
    // With 53 letters the Name attribute, counting its leading space, Name=, both quotes and the
    // id, is 7 + 53 + 1 = 61 characters. With 52 it is 60, the longest that keeps Value on the
    // same line.
    const auto longId = juce::String::repeatedString ("p", 53); // " Name=\"...\"" is 61 characters
    const auto notQuiteLongId = juce::String::repeatedString ("q", 52);

    const struct
    {
        const char* what;
        ModuleData::ProgramSnapshot program;
        juce::String body;
    } rows[] = {
        { "three parameters and the sound Grand",
          { "Grand", { parameter ("veq_vol", 100), parameter ("veq_pan", 64), parameter ("wha_sw", 0) } },
          "  <SND Name=\"Grand\"/>\r\n"
          "  <PRM Name=\"veq_vol\" Value=\"100\"/>\r\n"
          "  <PRM Name=\"veq_pan\" Value=\"64\"/>\r\n"
          "  <PRM Name=\"wha_sw\" Value=\"0\"/>\r\n" },
        { "no current sound: the name is written empty", { {}, { parameter ("veq_vol", 7) } },
          "  <SND Name=\"\"/>\r\n  <PRM Name=\"veq_vol\" Value=\"7\"/>\r\n" },
        { "no parameters", { "Organ", {} }, "  <SND Name=\"Organ\"/>\r\n" },
        { "markup, control and non-ASCII characters as references",
          { juce::CharPointer_UTF8 ("A&B \"q\" <x> ^` \xc3\xa9\tz"), {} },
          "  <SND Name=\"A&amp;B &quot;q&quot; &lt;x&gt; &#94;&#96; &#233;&#9;z\"/>\r\n" },
        { "an attribute after more than 60 characters goes to a new line", { "S", { parameter (longId, 1) } },
          "  <SND Name=\"S\"/>\r\n  <PRM Name=\"" + longId + "\"\r\n       Value=\"1\"/>\r\n" },
        { "60 characters stay on one line", { "S", { parameter (notQuiteLongId, 1) } },
          "  <SND Name=\"S\"/>\r\n  <PRM Name=\"" + notQuiteLongId + "\" Value=\"1\"/>\r\n" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (ProgramXml::build (row.program), header + row.body + footer) << row.what;
}
