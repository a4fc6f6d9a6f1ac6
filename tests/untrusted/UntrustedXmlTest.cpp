#include "untrusted/UntrustedXml.h"
#include "untrusted/XmlWriting.h"

#include <gtest/gtest.h>

namespace
{
juce::String repeated (const juce::String& piece, int times)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < times; ++i)
        out << piece;
    return out.toString();
}

// "tag[children]" of a tree, kept text in quotes, for comparing whole documents.
juce::String shapeOf (const UntrustedXmlElement& element)
{
    if (element.isTextElement())
        return "'" + element.getText() + "'";

    auto text = element.getTagName();
    const auto& children = element.getChildren();
    if (! children.empty())
    {
        juce::StringArray inner;
        for (const auto& child : children)
            inner.add (shapeOf (child));
        text << "[" << inner.joinIntoString (",") << "]";
    }
    return text;
}
} // namespace

TEST (UntrustedXml, ReadsElementsAndAttributesAndDropsText)
{
    const auto root = parseUntrustedXml (juce::String::fromUTF8 (
        "\xef\xbb\xbf \r\n<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- made by hand -->\n"
        "<Root a=\"1\" b='&lt;&amp;&#233;&#x1F3B9;'>text<One x=\"caf\xc3\xa9\"><Two/></One>more<?pi data?><three/></Root>"));

    ASSERT_NE (root, nullptr);
    EXPECT_EQ (shapeOf (*root), "Root[One[Two],three]");
    EXPECT_EQ (root->getStringAttribute ("a"), "1");
    // References are decoded; the text is UTF-8 whatever the declaration says.
    EXPECT_EQ (root->getStringAttribute ("b"), juce::String::fromUTF8 ("<&\xc3\xa9\xf0\x9f\x8e\xb9"));
    EXPECT_EQ (root->getChildren().front().getStringAttribute ("x"), juce::String::fromUTF8 ("caf\xc3\xa9"));
    // Attribute names compare exactly; tags may be compared ignoring case.
    EXPECT_TRUE (root->hasAttribute ("a"));
    EXPECT_FALSE (root->hasAttribute ("A"));
    EXPECT_EQ (root->getStringAttribute ("A"), "");
    EXPECT_TRUE (root->hasTagNameIgnoringCase ("ROOT"));
}

// The reader shares the names it meets often and guesses the next from the order it saw;
// a different order, or a name that is also a tag, is read as written.
TEST (UntrustedXml, NamesAreReadAsWrittenInWhateverOrder)
{
    const auto root = parseUntrustedXml ("<r><a x=\"1\" y=\"2\"/><a y=\"3\" x=\"4\"/><x a=\"5\" r=\"6\"/><a x=\"7\" y=\"8\"/></r>");
    ASSERT_NE (root, nullptr);

    juce::StringArray read;
    for (const auto& child : root->getChildren())
    {
        juce::String text = child.getTagName();
        for (const auto* name : { "x", "y", "a", "r" })
            if (child.hasAttribute (name))
                text << " " << name << "=" << child.getStringAttribute (name);
        read.add (text);
    }
    EXPECT_EQ (read.joinIntoString (","), "a x=1 y=2,a x=4 y=3,x a=5 r=6,a x=7 y=8");
}

TEST (UntrustedXml, OnlyAWellFormedDocumentWithoutADocumentTypeIsRead)
{
    const struct
    {
        const char* what;
        juce::String text;
        bool read;
    } rows[] = {
        { "an empty element", "<a/>", true },
        { "nothing", "", false },
        { "blanks", " \n ", false },
        { "text", "Database error", false },
        { "cut short", "<a><b></b>", false },
        { "crossed tags", "<a><b></a></b>", false },
        { "two roots", "<a/><b/>", false },
        { "an undefined entity", "<a x=\"&nbsp;\"/>", false },
        { "an unquoted attribute", "<a x=1/>", false },
        { "a bare ampersand", "<a x=\"A&B\"/>", false },
        { "a twice given attribute", "<a x=\"1\" x=\"2\"/>", false },
        { "a reference to no character", "<a x=\"&#0;\"/>", false },
        { "a reference to a surrogate", "<a x=\"&#xD800;\"/>", false },
        { "a document type", "<!DOCTYPE a><a/>", false },
        { "entities that expand without end", "<!DOCTYPE a [<!ENTITY e \"x&e;\">]><a x=\"&e;\"/>", false },
        { "an external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", false },
        { "a declaration after a blank line", "\n\n<?xml version=\"1.0\"?><a/>", true },
        { "an instruction followed by text", "<a><?x?>text</a>", true },
        { "nesting at the limit", repeated ("<e>", maxUntrustedXmlDepth) + repeated ("</e>", maxUntrustedXmlDepth), true },
        { "nesting past the limit", repeated ("<e>", maxUntrustedXmlDepth + 1) + repeated ("</e>", maxUntrustedXmlDepth + 1), false },
        // JUCE's parser recursed once per level and overflowed the stack.
        { "400,000 open elements", "<FILELIST>" + repeated ("<a>", 400000), false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (parseUntrustedXml (row.text) != nullptr, row.read) << row.what;
}

// Each of these is about as large as a reply may be, and read at once: nothing in the reader
// grows with the square of an element's attributes or children or of a value's references.
TEST (UntrustedXml, LargeDocumentsAreReadInOnePass)
{
    const int many = 100000;
    juce::MemoryOutputStream attributes;
    attributes << "<a";
    for (int i = 0; i < many; ++i)
        attributes << " n" << i << "=\"" << i << "\"";
    attributes << "/>";
    const auto wide = parseUntrustedXml (attributes.toString());
    ASSERT_NE (wide, nullptr);
    EXPECT_EQ (wide->getStringAttribute ("n" + juce::String (many - 1)), juce::String (many - 1));

    const auto siblings = parseUntrustedXml ("<a>" + repeated ("<b/>", 2 * many) + "</a>");
    ASSERT_NE (siblings, nullptr);
    EXPECT_EQ (siblings->getChildren().size(), 2u * many);

    const auto references = parseUntrustedXml ("<a x=\"" + repeated ("&lt;", 2000000) + "\"/>");
    ASSERT_NE (references, nullptr);
    EXPECT_EQ (references->getStringAttribute ("x").length(), 2000000);
}

namespace
{
// Every character a string can hold (all but NUL and the surrogates), from first to last.
juce::String everyCharacter()
{
    std::vector<juce::juce_wchar> codes;
    for (juce::juce_wchar c = 1; c <= 0x10ffff; ++c)
        if (c < 0xd800 || c > 0xdfff)
            codes.push_back (c);
    codes.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (codes.data()));
}

} // namespace

// JUCE's writer writes a control character or a noncharacter as a reference that XML
// forbids; the reader takes them, as JUCE's parser did, and refuses what it refused before.
TEST (UntrustedXml, ReadsTheReferencesJucesWriterWritesAndNoOthers)
{
    const juce::String mark = juce::String::charToString (0x10ff00), placeholder = juce::String::charToString (0x10ff01);
    const struct
    {
        const char* what;
        juce::String document;
        juce::String value;
    } rows[] = {
        { "decimal, hexadecimal and with leading zeros", "<a v=\"&#1;&#x1F;&#x0b;&#00000000008;\"/>",
          juce::String::charToString (1) + juce::String::charToString (0x1f) + juce::String::charToString (0x0b)
              + juce::String::charToString (8) },
        { "the two noncharacters", "<a v=\"&#xFFFE;&#65535;\"/>",
          juce::String::charToString (0xfffe) + juce::String::charToString (0xffff) },
        { "the three controls XML allows, beside one it does not", "<a v=\"&#9;&#10;&#13;&#2;\"/>", "\t\n\r\x02" },
        { "in a second attribute and a deeper element", "<a><b x=\"1\" v=\"&#3;\"/></a>", "\x03" },
        { "a character of the placeholders' block, written or referred to, is itself",
          "<a v=\"&#1;" + placeholder + "&#x10FF01;" + mark + "&#1113856;\"/>",
          juce::String::charToString (1) + placeholder + placeholder + mark + mark },
        { "the block without any forbidden reference", "<a v=\"" + placeholder + mark + "&#x10FF01;\"/>",
          placeholder + mark + placeholder },
        // Read with its text: the section keeps its reference as text, and a character of
        // the block in it reads as itself.
        { "a reference in a comment, a section and an instruction is text",
          "<?x &#1;?><a v=\"&#4;\"><!-- &#1; --><![CDATA[&#2;" + placeholder + "]]><?y &#1;?></a>",
          "\x04|&#2;" + placeholder },
        { "no character", "<a v=\"&#0;\"/>", "refused" },
        { "a surrogate", "<a v=\"&#xD800;\"/>", "refused" },
        { "past Unicode", "<a v=\"&#1114112;&#x1;\"/>", "refused" },
        { "far past Unicode", "<a v=\"&#99999999999999999999999999;\"/>", "refused" },
        { "a capital X", "<a v=\"&#X1;\"/>", "refused" },
        { "no semicolon", "<a v=\"&#1\"/>", "refused" },
        { "no digits", "<a v=\"&#;&#x;\"/>", "refused" },
        { "in a tag", "<a &#1;v=\"1\"/>", "refused" },
        { "in the declaration", "<?xml version=\"1.0\" encoding=\"&#1;\"?><a/>", "refused" },
        { "a literal control character", "<a v=\"\x01\"/>", "refused" },
        { "a document type still", "<!DOCTYPE a><a v=\"&#1;\"/>", "refused" },
    };

    // The value, and after a bar the text the root holds, if any.
    for (const auto& row : rows)
    {
        const auto root = parseUntrustedXml (row.document, TextBetweenElements::kept);
        auto read = root == nullptr ? juce::String ("refused")
                  : root->hasAttribute ("v") ? root->getStringAttribute ("v")
                  : root->getChildren().front().getStringAttribute ("v");
        if (root != nullptr)
            for (const auto& child : root->getChildren())
                if (child.isTextElement())
                    read << "|" << child.getText();
        EXPECT_EQ (read, row.value) << row.what;
    }
}

TEST (UntrustedXml, ReadsBackEveryCharacterJucesWriterWritesInAnAttribute)
{
    const auto characters = everyCharacter();
    juce::XmlElement written ("a");
    written.setAttribute ("v", characters);
    written.setAttribute ("w", "&#1;");
    const auto document = written.toString();
    ASSERT_TRUE (document.contains ("&#1;") && document.contains ("&#65534;"));

    const auto root = parseUntrustedXml (document);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->getStringAttribute ("v") == characters);
    EXPECT_EQ (root->getStringAttribute ("w"), "&#1;");
}

TEST (UntrustedXml, KeepsTextWhenAskedAndWritesWhatItReadsBack)
{
    const auto root = parseUntrustedXml ("<a> <b/>x&#1;&amp;<![CDATA[<y>]]><!-- c -->z <c>\r\n\t</c> </a>", TextBetweenElements::kept);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (shapeOf (*root), "a[b,'x\x01&<y>z ',c]");
    EXPECT_EQ (shapeOf (*parseUntrustedXml ("<a>x<b/></a>")), "a[b]");
    EXPECT_EQ (singleLineXmlOf (*root), "<a><b/>x&#1;&amp;&lt;y&gt;z <c/></a>");

    // Every character in a name's value and in text, markup characters and line ends among them.
    const auto characters = everyCharacter();
    juce::MemoryOutputStream written;
    written << "<r n=\"";
    appendEscapedXmlText (written, characters);
    written << "\">";
    appendEscapedXmlText (written, characters);
    written << "<e/></r>";
    const auto first = parseUntrustedXml (written.toUTF8(), TextBetweenElements::kept);
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->getStringAttribute ("n") == characters);
    ASSERT_EQ (first->getChildren().size(), 2u);
    EXPECT_TRUE (first->getChildren().front().getText() == characters);

    const auto again = parseUntrustedXml (singleLineXmlOf (*first), TextBetweenElements::kept);
    ASSERT_NE (again, nullptr);
    EXPECT_TRUE (singleLineXmlOf (*again) == singleLineXmlOf (*first));
    EXPECT_TRUE (again->getChildren().front().getText() == characters);
}

// Text stands in the XML as it is, as UTF-8; only markup, the controls and the two
// noncharacters become references, and what no XML can hold the replacement character.
TEST (UntrustedXml, WritesTextAsItIsButForMarkupAndControls)
{
    const auto utf8 = [] (const char* text) { return juce::String::fromUTF8 (text); };
    const auto character = [] (juce::juce_wchar c) { return juce::String::charToString (c); };
    const struct
    {
        const char* what;
        juce::String text;
        std::string written;
    } rows[] = {
        { "beyond ASCII, the placeholders' block among it", utf8 ("\xc3\xa9\xe2\x98\x83\xf0\x9f\x8e\xb9\xf4\x8f\xbc\x81 \xef\xb7\x90"),
          "\xc3\xa9\xe2\x98\x83\xf0\x9f\x8e\xb9\xf4\x8f\xbc\x81 \xef\xb7\x90" },
        { "markup", "<a b=\"c\">'&'</a>]]>", "&lt;a b=&quot;c&quot;&gt;'&amp;'&lt;/a&gt;]]&gt;" },
        { "controls, DEL and the C1 controls", "\x01\t\n\r\x1f" + character (0x7f) + character (0x85) + character (0x9f) + character (0xa0),
          "&#1;&#9;&#10;&#13;&#31;&#127;&#133;&#159;\xc2\xa0" },
        { "the two noncharacters XML forbids", character (0xfffe) + character (0xffff), "&#65534;&#65535;" },
        { "a surrogate and a code past Unicode", character (0xd800) + "x" + character (0x110000), "\xef\xbf\xbdx\xef\xbf\xbd" },
    };

    for (const auto& row : rows)
    {
        juce::MemoryOutputStream out;
        appendEscapedXmlText (out, row.text);
        EXPECT_EQ (std::string (static_cast<const char*> (out.getData()), out.getDataSize()), row.written) << row.what;
    }
}
