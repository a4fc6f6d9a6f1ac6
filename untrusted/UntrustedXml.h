#pragma once

#include <juce_core/juce_core.h>

#include <list>
#include <memory>
#include <utility>
#include <vector>

// One element of an XML document that came from outside (a server's reply, a downloaded
// file, the settings file): its tag, its attributes in document order and its children.
// Text between elements is dropped unless the reader is asked to keep it; kept text is a
// child of its own, with an empty tag.
class UntrustedXmlElement
{
public:
    explicit UntrustedXmlElement (juce::String tag) : tagName (std::move (tag)) {}

    const juce::String& getTagName() const noexcept { return tagName; }
    bool isTextElement() const noexcept { return tagName.isEmpty(); }
    const juce::String& getText() const noexcept { return text; }
    bool hasTagNameIgnoringCase (const juce::String& name) const { return tagName.equalsIgnoreCase (name); }

    // The value of the attribute with exactly this name; empty when there is none.
    juce::String getStringAttribute (const juce::String& name) const;
    bool hasAttribute (const juce::String& name) const;

    const std::list<UntrustedXmlElement>& getChildren() const noexcept { return children; }
    const std::vector<std::pair<juce::String, juce::String>>& getAttributes() const noexcept { return attributes; }

    UntrustedXmlElement (UntrustedXmlElement&&) noexcept = default;
    UntrustedXmlElement& operator= (UntrustedXmlElement&&) noexcept = default;

private:
    friend class UntrustedXmlBuilder;

    juce::String tagName;
    juce::String text;
    std::vector<std::pair<juce::String, juce::String>> attributes;
    // A list: a long run of siblings grows without moving (or copying) those before it.
    std::list<UntrustedXmlElement> children;

    JUCE_DECLARE_NON_COPYABLE (UntrustedXmlElement)
};

// The document element of XML text from outside, or null when the text is not a well-formed
// document. Read by expat (a parser made and fuzzed for hostile input) in time linear in the
// text, with these limits of our own:
// - elements nest at most maxUntrustedXmlDepth deep (the tree is freed recursively, and no
//   document the editor reads nests more than three);
// - a document type declaration is refused, so only XML's five entities exist;
// - the text is read as UTF-8 whatever its declaration says, since it arrives decoded.
// White space (iswspace: in the C locale space, tab, line ends, vertical tab and form feed)
// and byte order marks before the document are skipped; processing instructions and comments
// are ignored. References to the characters that XML forbids but JUCE's writer writes (see
// CharacterPlaceholders) are read as those characters.
//
// Kept text is what stands between two tags, character-data sections and references
// included. Text of nothing but spaces, tabs, line feeds and carriage returns is dropped, as
// JUCE's parser drops it; JUCE's also drops text of nothing but those, vertical tabs and form
// feeds (which only references can give), and this reader keeps such text.
enum class TextBetweenElements { dropped, kept };
std::unique_ptr<UntrustedXmlElement> parseUntrustedXml (const juce::String& text,
                                                        TextBetweenElements textBetweenElements = TextBetweenElements::dropped);

constexpr int maxUntrustedXmlDepth = 32;
