#include "untrusted/UntrustedXml.h"
#include "untrusted/CharacterPlaceholders.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>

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
    UntrustedXmlBuilder (TextBetweenElements textBetweenElements, bool placeholdersPlaced)
        : parser (XML_ParserCreate ("UTF-8")), restorePlaceholders (placeholdersPlaced)
    {
        if (parser == nullptr)
            return;

        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        if (textBetweenElements == TextBetweenElements::kept)
            XML_SetCharacterDataHandler (parser, characterData);
    }

    ~UntrustedXmlBuilder()
    {
        if (parser != nullptr)
            XML_ParserFree (parser);
    }

    std::unique_ptr<UntrustedXmlElement> parse (const char* utf8, size_t size)
    {
        if (parser == nullptr || size > (size_t) std::numeric_limits<int>::max())
            return {};

        if (XML_Parse (parser, utf8, (int) size, XML_TRUE) != XML_STATUS_OK || refused || root == nullptr)
            return {};

        return std::move (root);
    }

private:
    static juce::String nameTextOf (const XML_Char* utf8)
    {
        // expat hands out only what it checked as UTF-8.
        return juce::String::fromUTF8 (utf8, (int) std::strlen (utf8));
    }

    // A value or text; placeholders stand only there, since no name may hold one.
    juce::String textOf (const XML_Char* utf8, size_t size) const
    {
        return restorePlaceholders ? CharacterPlaceholders::restore (utf8, size) : juce::String::fromUTF8 (utf8, (int) size);
    }

    // A document uses a few tags and attribute names over and over, mostly in the same
    // order: the first few dozen are made once and shared by every element that uses them,
    // and the name that followed a name last time is tried first.
    juce::String nameOf (const XML_Char* utf8)
    {
        const auto isShared = [&] (int index)
        {
            return index >= 0 && std::strcmp (sharedNames[(size_t) index].name.toRawUTF8(), utf8) == 0;
        };

        int found = previousName >= 0 ? sharedNames[(size_t) previousName].nextName : -1;
        if (! isShared (found))
        {
            found = -1;
            for (int index = 0; index < (int) sharedNames.size() && found < 0; ++index)
                if (isShared (index))
                    found = index;
        }

        if (found < 0 && sharedNames.size() < maxSharedNames)
        {
            sharedNames.push_back ({ nameTextOf (utf8), -1 });
            found = (int) sharedNames.size() - 1;
        }
        if (previousName >= 0)
            sharedNames[(size_t) previousName].nextName = found;
        previousName = found;

        return found >= 0 ? sharedNames[(size_t) found].name : nameTextOf (utf8);
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    // Text gathered since the last tag becomes a child of the open element, unless it is
    // nothing but spaces, tabs and line ends. A vertical tab or form feed stands here as its
    // placeholder, so text holding one is kept.
    void keepPendingText()
    {
        if (pendingText.empty())
            return;

        const bool white = std::all_of (pendingText.begin(), pendingText.end(), [] (char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        });
        if (! white && ! openElements.empty())
            openElements.back()->children.emplace_back (juce::String()).text = textOf (pendingText.data(), pendingText.size());
        pendingText.clear();
    }

    void open (const XML_Char* name, const XML_Char** attributes)
    {
        keepPendingText();
        if ((int) openElements.size() >= maxUntrustedXmlDepth)
        {
            refuse();
            return;
        }

        UntrustedXmlElement* element;
        if (openElements.empty())
        {
            root = std::make_unique<UntrustedXmlElement> (nameOf (name));
            element = root.get();
        }
        else
        {
            // Elements of a list never move, so the open ones stay where they are.
            element = &openElements.back()->children.emplace_back (nameOf (name));
        }

        size_t numAttributes = 0;
        while (attributes[2 * numAttributes] != nullptr)
            ++numAttributes;
        element->attributes.reserve (numAttributes);
        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            element->attributes.emplace_back (nameOf (attribute[0]), textOf (attribute[1], std::strlen (attribute[1])));
        openElements.push_back (element);
    }

    static void XMLCALL startElement (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<UntrustedXmlBuilder*> (self)->open (name, attributes);
    }

    static void XMLCALL endElement (void* self, const XML_Char*)
    {
        auto& builder = *static_cast<UntrustedXmlBuilder*> (self);
        builder.keepPendingText();
        if (! builder.openElements.empty())
            builder.openElements.pop_back();
    }

    static void XMLCALL characterData (void* self, const XML_Char* utf8, int size)
    {
        static_cast<UntrustedXmlBuilder*> (self)->pendingText.append (utf8, (size_t) size);
    }

    static void XMLCALL startDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<UntrustedXmlBuilder*> (self)->refuse();
    }

    XML_Parser parser;
    const bool restorePlaceholders;
    std::string pendingText;
    std::unique_ptr<UntrustedXmlElement> root;
    std::vector<UntrustedXmlElement*> openElements;
    struct SharedName
    {
        juce::String name;
        // The shared name looked up right after this one last time, or -1.
        int nextName;
    };
    static constexpr size_t maxSharedNames = 32;
    std::vector<SharedName> sharedNames;
    // The shared name looked up last, or -1.
    int previousName = -1;
    bool refused = false;

    JUCE_DECLARE_NON_COPYABLE (UntrustedXmlBuilder)
};

std::unique_ptr<UntrustedXmlElement> parseUntrustedXml (const juce::String& text, TextBetweenElements textBetweenElements)
{
    constexpr juce::juce_wchar byteOrderMark = 0xfeff;
    auto start = text.getCharPointer();
    while (*start == byteOrderMark || start.isWhitespace())
        ++start;

    const auto* utf8 = start.getAddress();
    const auto size = std::strlen (utf8);
    if (const auto placed = CharacterPlaceholders::place (utf8, size))
        return UntrustedXmlBuilder (textBetweenElements, true).parse (placed->data(), placed->size());
    return UntrustedXmlBuilder (textBetweenElements, false).parse (utf8, size);
}
