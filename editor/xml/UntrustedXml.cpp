/*
 * Parses XML text from an untrusted source into a tree of UntrustedXmlElement nodes, using expat
 * and a builder that keeps a stack of open elements. parseUntrustedXml skips leading byte-order
 * marks and whitespace, then gives the UTF-8 bytes to one builder. The builder's start handler
 * adds each element under the innermost open one, and its end handler pops that element off the
 * stack. A document type declaration, nesting deeper than maxUntrustedXmlDepth, any expat error or
 * a document without a root element all make the result null.
 */
#include "editor/xml/UntrustedXml.h"

#include <expat.h>

#include <cstring>
#include <limits>

// A linear search in document order where the first matching name wins. A missing attribute
// returns an empty string, the same as one present with an empty value; use hasAttribute to tell
// the two apart.
juce::String UntrustedXmlElement::getStringAttribute (const juce::String& name) const
{
    for (const auto& [attributeName, value] : attributes)
        if (attributeName == name)
            return value;
    return {};
}

bool UntrustedXmlElement::hasAttribute (const juce::String& name) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == name)
            return true;
    return false;
}

// Builds the tree from expat's events; any event it cannot take stops the parser.
class UntrustedXmlBuilder
{
public:
    // If the expat parser cannot be created, no handlers are installed and parse returns null.
    UntrustedXmlBuilder() : parser (XML_ParserCreate ("UTF-8"))
    {
        if (parser == nullptr)
            return;

        // The static handlers cast the user data back to this builder, so the builder must stay
        // where it is for the whole parse.
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        // Only the start of a DOCTYPE is hooked, so any DOCTYPE refuses the document at that
        // point.
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
    }

    ~UntrustedXmlBuilder()
    {
        if (parser != nullptr)
            XML_ParserFree (parser);
    }

    // Single pass: the whole buffer goes to expat as its final chunk. XML_Parse takes an int
    // length, so sizes above INT_MAX are refused.
    std::unique_ptr<UntrustedXmlElement> parse (const char* utf8, size_t size)
    {
        if (parser == nullptr || size > (size_t) std::numeric_limits<int>::max())
            return {};

        // After refuse stops the parser, XML_Parse returns an error status. refused is checked as
        // well. root is still null when no element ever started.
        if (XML_Parse (parser, utf8, (int) size, XML_TRUE) != XML_STATUS_OK || refused || root == nullptr)
            return {};

        return std::move (root);
    }

private:
    static juce::String textOf (const XML_Char* utf8)
    {
        // expat hands out only what it checked as UTF-8.
        return juce::String::fromUTF8 (utf8, (int) std::strlen (utf8));
    }

    // XML_FALSE makes the stop final rather than resumable, so XML_Parse fails once the current
    // handler returns.
    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    void open (const XML_Char* name, const XML_Char** attributes)
    {
        // The depth is checked before anything is added. With a limit of 2, <a><b><c/> refuses at
        // c, when a and b are open.
        if ((int) openElements.size() >= maxUntrustedXmlDepth)
        {
            refuse();
            return;
        }

        // Siblings mostly share their tag: one shared text then serves them all.
        if (std::strcmp (name, lastTagName.toRawUTF8()) != 0)
            lastTagName = textOf (name);

        UntrustedXmlElement* element;
        // An empty stack means this is the document element. Expat never reports a second
        // top-level element, because that is a well-formedness error.
        if (openElements.empty())
        {
            root = std::make_unique<UntrustedXmlElement> (lastTagName);
            element = root.get();
        }
        else
        {
            // Siblings are added only once the element before them has closed, so no open
            // element moves when a vector of children grows.
            element = &openElements.back()->children.emplace_back (lastTagName);
        }

        // Expat gives attributes as a null-terminated array of alternating names and values, so
        // the pointer steps by two.
        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            element->attributes.emplace_back (textOf (attribute[0]), textOf (attribute[1]));
        openElements.push_back (element);
    }

    static void XMLCALL startElement (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<UntrustedXmlBuilder*> (self)->open (name, attributes);
    }

    static void XMLCALL endElement (void* self, const XML_Char*)
    {
        auto& builder = *static_cast<UntrustedXmlBuilder*> (self);
        if (! builder.openElements.empty())
            builder.openElements.pop_back();
    }

    static void XMLCALL startDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<UntrustedXmlBuilder*> (self)->refuse();
    }

    XML_Parser parser;
    std::unique_ptr<UntrustedXmlElement> root;
    // Elements that have started but not ended, innermost last. Its size is the current depth.
    std::vector<UntrustedXmlElement*> openElements;
    juce::String lastTagName;
    // Set only by refuse. It makes parse return null even when expat reports success.
    bool refused = false;

    JUCE_DECLARE_NON_COPYABLE (UntrustedXmlBuilder)
};

// Leading byte-order marks (U+FEFF) and whitespace are skipped, because expat rejects an XML
// declaration that does not open the input.
std::unique_ptr<UntrustedXmlElement> parseUntrustedXml (const juce::String& text)
{
    constexpr juce::juce_wchar byteOrderMark = 0xfeff;
    auto start = text.getCharPointer();
    while (*start == byteOrderMark || start.isWhitespace())
        ++start;

    const auto* utf8 = start.getAddress();
    // The temporary builder frees its parser when this statement ends. strlen stops at the first
    // null, so an embedded null character ends the input.
    return UntrustedXmlBuilder().parse (utf8, std::strlen (utf8));
}
