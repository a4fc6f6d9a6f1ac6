#pragma once

#include <juce_core/juce_core.h>

#include <list>
#include <memory>
#include <utility>
#include <vector>

// One element of an XML document that came from outside (a server's reply, a downloaded
// file, the settings file): its tag, its attributes in document order and its child
// elements. Text between elements is dropped: no document the editor reads carries any.
class UntrustedXmlElement
{
public:
    explicit UntrustedXmlElement (juce::String tag) : tagName (std::move (tag)) {}

    const juce::String& getTagName() const noexcept { return tagName; }
    bool hasTagNameIgnoringCase (const juce::String& name) const { return tagName.equalsIgnoreCase (name); }

    // The value of the attribute with exactly this name; empty when there is none.
    juce::String getStringAttribute (const juce::String& name) const;
    bool hasAttribute (const juce::String& name) const;

    const std::list<UntrustedXmlElement>& getChildren() const noexcept { return children; }

    UntrustedXmlElement (UntrustedXmlElement&&) noexcept = default;
    UntrustedXmlElement& operator= (UntrustedXmlElement&&) noexcept = default;

private:
    friend class UntrustedXmlBuilder;

    juce::String tagName;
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
// Blanks and byte order marks before the document are skipped; processing instructions and
// comments are ignored.
std::unique_ptr<UntrustedXmlElement> parseUntrustedXml (const juce::String& text);

constexpr int maxUntrustedXmlDepth = 32;
