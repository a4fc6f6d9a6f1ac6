/*
 * Renders each case of a table of HTML fragments and compares the runs written with the expected
 * text, height, style flags, colour and face, and the links with their href and anchor start. Runs
 * are compared as described strings, so a failure prints a readable list. After that, the insert
 * position and each link's range are checked against the recorded text. A separate test checks
 * what carries from one appendHtml call into the next, and that resetPage clears the position and
 * the links.
 */
#include "tests/widgets/html/RecordingRunOutput.h"

#include <gtest/gtest.h>

namespace
{
// Short names for the style flags and ARGB colours used throughout the table.
constexpr int B = juce::Font::bold;
constexpr int I = juce::Font::italic;
constexpr int U = juce::Font::underlined;
constexpr juce::uint32 white = 0xFFFFFFFF;
constexpr juce::uint32 yellow = 0xFFFFFF00;
constexpr juce::uint32 green = 0xFF00FF00;

// Fields left out of a table entry take these values, so a run with only its text is 18-point,
// plain, white Verdana.
struct ExpectedRun
{
    const char* text;
    float height = 18.0f;
    int flags = 0;
    juce::uint32 colour = white;
    const char* face = "Verdana";
};

struct ExpectedLink
{
    const char* href;
    const char* anchor;
    // start is the anchor's first character index in the rendered text; the expected range is
    // start plus the anchor's length.
    int start;
};

struct Case
{
    const char* name;
    const char* html;
    std::vector<ExpectedRun> runs;
    std::vector<ExpectedLink> links;
};

juce::String describe (const RecordingRunOutput::Run& run)
{
    // Line feeds and CRs are escaped so line breaks show in failure output, and the colour
    // includes its alpha.
    return "\"" + run.text.replace ("\n", "\\n").replace ("\r", "\\r") + "\" " + run.font.getTypefaceName()
         + " " + juce::String (run.font.getHeight()) + " flags " + juce::String (run.font.getStyleFlags())
         + " " + run.colour.toDisplayString (true);
}

// A table entry lists runs in the order appendText received them, so adjacent runs in the same
// style stay separate wherever the renderer split them, e.g. "a &nbsp; b" gives "a ", " " and "b".
const std::vector<Case> cases = {
    // Whitespace
    { "plain", "plain text", { { "plain text" } }, {} },
    { "collapsed spaces", "a   b", { { "a b" } }, {} },
    { "space then line feed gives two spaces", "a \nb", { { "a  b" } }, {} },
    { "leading CR LF becomes one space", "\r\nx", { { " x" } }, {} },
    { "tab and lone CR kept", "a\tb\rc", { { "a\tb\rc" } }, {} },
    { "blanks after a break dropped", "a<br>\r\n   b", { { "a" }, { "\n" }, { "b" } }, {} },
    { "br with slash after the name is nothing", "a<br/>b", { { "a" }, { "b" } }, {} },
    { "br with a space breaks", "a<br />b", { { "a" }, { "\n" }, { "b" } }, {} },
    { "upper-case br with attribute breaks", "a<BR clear=all>b", { { "a" }, { "\n" }, { "b" } }, {} },
    { "upper-case br alone is nothing", "a<BR>b", { { "a" }, { "b" } }, {} },
    { "paragraphs break", "<p>a</p>  b<P class=x>c", { { "\n" }, { "a" }, { "\n" }, { "b" }, { "\n" }, { "c" } }, {} },
    { "pre keeps whitespace in a monospaced 12 font", "<pre>a  \n b</pre>c",
      { { "a  \n b", 12.0f, 0, white, "<Monospaced>" }, { "c" } }, {} },
    { "CR CR LF in pre keeps one CR", "<pre>a\r\r\nb</pre>", { { "a\r\nb", 12.0f, 0, white, "<Monospaced>" } }, {} },

    // Entities
    { "named entities", "&amp;&lt;&gt;&quot;&laquo;&raquo;",
      { { "&" }, { "<" }, { ">" }, { "\"" }, { "\xc2\xab" }, { "\xc2\xbb" } }, {} },
    { "nbsp leaves the space state alone", "a &nbsp; b", { { "a " }, { " " }, { "b" } }, {} },
    { "decimal entity, trailing letters ignored", "&#65;&#66xyz;", { { "A" }, { "B" } }, {} },
    { "hex, unknown, zero, surrogate and too large insert nothing",
      "a&#x41;b&bogus;c&#0;d&#55296;e&#1114112;f&#99999999;g",
      { { "a" }, { "b" }, { "c" }, { "d" }, { "e" }, { "f" }, { "g" } }, {} },
    { "highest code point", "&#1114111;", { { "\xf4\x8f\xbf\xbf" } }, {} },
    { "long digit string is shown as written", "&#123456789012345;", { { "&#123456789012345;" } }, {} },
    { "bare ampersand at the end", "R&D", { { "R" }, { "&D" } }, {} },
    { "bare ampersand before a space", "R & D", { { "R " }, { "& D" } }, {} },
    { "bare ampersand does not swallow up to a semicolon", "R&D and more; text", { { "R" }, { "&D and more; text" } }, {} },
    { "ampersand before a tag", "a&b<b>c</b>", { { "a" }, { "&b" }, { "c", 18.0f, B } }, {} },
    { "ampersand before an entity", "&&amp;", { { "&" }, { "&" } }, {} },
    { "unterminated entity name", "x&amp", { { "x" }, { "&amp" } }, {} },
    { "empty entity shows the semicolon", "a&;b", { { "a" }, { ";b" } }, {} },
    { "empty tag shows the bracket", "a<>b", { { "a" }, { ">b" } }, {} },
    { "ampersand inside a tag is tag text", "<a href=\"http://h/?a=1&b=2\">x</a>",
      { { "x", 18.0f, U, yellow } }, { { "http://h/?a=1&b=2", "x", 0 } } },

    // Styles
    { "bold, italic, underline", "<b>b</b><i>i</i><em>e</em><strong>s</strong><u>u</u>n",
      { { "b", 18.0f, B }, { "i", 18.0f, I }, { "e", 18.0f, I }, { "s", 18.0f, B }, { "u", 18.0f, U }, { "n" } }, {} },
    { "closing tag flips its flag", "<b>x</b>y</b>z", { { "x", 18.0f, B }, { "y" }, { "z", 18.0f, B } }, {} },
    { "close span inside bold makes text plain", "<b>x<span>y</span>z", { { "x", 18.0f, B }, { "y", 18.0f, B }, { "z" } }, {} },
    { "heading size, restore and two breaks", "<h2>T</h2>x", { { "T", 32.0f }, { "\n\n" }, { "x" } }, {} },
    { "heading with attribute is 40", "<h1 class=x>T</h1>", { { "T", 40.0f }, { "\n\n" } }, {} },
    { "hr and h5 ignored", "<hr>a<h5>b", { { "a" }, { "b" } }, {} },
    { "list items and end of list",
      "<ul>\r\n<li>a</li>\r\n<li>b</li></ul>x",
      { { " " }, { "\n  - " }, { "a" }, { " " }, { "\n  - " }, { "b" }, { "\n" }, { "x" } }, {} },
    { "any tag starting with li is a bullet", "<LINK rel=x>", { { "\n  - " } }, {} },
    { "font colour and restore", "<font color=\"#FF0000\">r</font>w", { { "r", 18.0f, 0, 0xFFFF0000 }, { "w" } }, {} },
    { "eight-digit colour wraps", "<font color=\"80FF0000\">r", { { "r", 18.0f, 0, 0x7FFF0000 } }, {} },
    { "font size and face", "<font size=\"24\" face=\"Courier New\">s</font>t",
      { { "s", 24.0f, 0, white, "Courier New" }, { "t" } }, {} },
    { "unquoted size with no later quote reads 0", "<font size=30>s", { { "s", 0.0f } }, {} },
    { "huge size stays finite", "<font size=\"1e999\">s", { { "s", 0.0f } }, {} },
    { "size with a ten-digit exponent", "<font size=\"2e4294967297\">s", { { "s", 0.0f } }, {} },
    { "span style", "<span style=\"font-size:20px; color:#0000FF\">s</span>t",
      { { "s", 20.0f, 0, 0xFF0000FF }, { "t" } }, {} },
    { "span family, weight and decoration",
      "<span style=\"font-family:'Courier New'; font-weight:bold; text-decoration:underline\">s</span>",
      { { "s", 18.0f, B | U, white, "Courier New" } }, {} },
    { "span font size with a long number", "<span style=\"font-size:99999999999999px\">s",
      { { "s", 1000000.0f } }, {} },

    // Links
    { "link range", "ab<a href=\"page2\">go</a>", { { "ab" }, { "go", 18.0f, U, yellow } }, { { "page2", "go", 2 } } },
    { "link inside bold is underlined only",
      "<b>x<a href=\"http://h\">go</a>y</b>z",
      { { "x", 18.0f, B }, { "go", 18.0f, U, yellow }, { "y" }, { "z", 18.0f, B } }, { { "http://h", "go", 1 } } },
    { "link in a coloured font saves over the font's slot",
      "<font color=\"#00FF00\">a<a href=\"p\">l</a>b</font>c",
      { { "a", 18.0f, 0, green }, { "l", 18.0f, U, yellow }, { "b", 18.0f, 0, green }, { "c", 18.0f, 0, green } },
      { { "p", "l", 1 } } },
    { "second close repeats the previous link",
      "<a href=\"a\">1</a>x</a>",
      { { "1", 18.0f, U, yellow }, { "x" } }, { { "a", "1", 0 }, { "a", "1x", 0 } } },
    { "upper-case a and href", "<A HREF=\"http://x\">go</a>", { { "go", 18.0f, U, yellow } }, { { "http://x", "go", 0 } } },

    // Stray brackets
    { "tag left open at the end is dropped", "a<b", { { "a" } }, {} },
    { "a second bracket continues the tag text", "<b<r>x", { { "\n" }, { "x" } }, {} },
};

// gtest finds this by argument-dependent lookup and prints only the case name instead of the
// struct's bytes.
void PrintTo (const Case& row, std::ostream* os)
{
    *os << row.name;
}

class HtmlSubsetRendererTable : public testing::TestWithParam<Case> {};

TEST_P (HtmlSubsetRendererTable, GivesExactRunsAndLinks)
{
    const auto& row = GetParam();
    RecordingRunOutput output;
    HtmlSubsetRenderer renderer (output);
    // fromUTF8 is needed because the table's strings hold UTF-8 byte sequences such as "\xc2\xab".
    renderer.appendHtml (juce::String::fromUTF8 (row.html));

    std::vector<juce::String> got, expected;

    for (const auto& run : output.runs)
        got.push_back (describe (run));

    for (const auto& run : row.runs)
        expected.push_back (describe ({ juce::String::fromUTF8 (run.text),
                                        juce::Font (run.face, run.height, run.flags),
                                        juce::Colour (run.colour) }));

    // Comparing whole vectors reports every differing run at once, including missing or extra
    // ones.
    EXPECT_EQ (got, expected);

    const auto text = output.text();
    EXPECT_EQ (renderer.getInsertPosition(), text.length());

    const auto& links = renderer.getLinks();
    // ASSERT stops the test so the loop below never indexes past the links that were found.
    ASSERT_EQ (links.size(), (int) row.links.size());

    for (size_t i = 0; i < row.links.size(); ++i)
    {
        const auto& link = links.getReference ((int) i);
        const auto anchor = juce::String (row.links[i].anchor);
        EXPECT_EQ (link.href, juce::String (row.links[i].href));
        // For "ab<a href=\"page2\">go</a>" the range is withStartAndLength (2, 2), covering
        // characters 2 and 3, "go".
        EXPECT_EQ (link.range, juce::Range<int>::withStartAndLength (row.links[i].start, anchor.length()));
        EXPECT_EQ (text.substring (link.range.getStart(), link.range.getEnd()), anchor);
    }
}

INSTANTIATE_TEST_SUITE_P (Fragments, HtmlSubsetRendererTable, testing::ValuesIn (cases),
                          [] (const auto& info)
                          {
                              // Test names may hold only letters, digits and underscores, so
                              // everything else is dropped and the index keeps names unique:
                              // "collapsed spaces" at index 1 becomes "collapsedspaces_1".
                              return juce::String (info.param.name).retainCharacters (
                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString()
                                  + "_" + std::to_string (info.index);
                          });

TEST (HtmlSubsetRenderer, StyleCarriesOverCallsButPreModeAndOpenTagsDoNot)
{
    RecordingRunOutput output;
    HtmlSubsetRenderer renderer (output);

    // The first call writes "x" in bold and "a" after <pre>, and its last piece, "<i", is an
    // unfinished tag.
    renderer.appendHtml ("<b>x<pre>a<i");
    renderer.appendHtml ("y  z>w");

    // Three runs means "x", "a" and the second call's text; "<i" was dropped rather than read as
    // the start of the second call.
    ASSERT_EQ (output.runs.size(), 3u);
    // The spaces collapse and ">" is plain text, so neither pre mode nor the open tag reached the
    // second call, while the third run is still in the monospaced 12 plain font that <pre> set.
    EXPECT_EQ (output.runs[2].text, "y z>w");
    EXPECT_EQ (output.runs[2].font, juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain));
    EXPECT_EQ (renderer.getInsertPosition(), output.text().length());

    // After resetPage, the next page starts at position 0 with no links.
    renderer.resetPage();
    EXPECT_EQ (renderer.getInsertPosition(), 0);
    EXPECT_TRUE (renderer.getLinks().isEmpty());
}
} // namespace
