#pragma once

#include "widgets/HtmlRunOutput.h"

#include <string>

// Turns a fragment of HTML (the small tag and entity vocabulary of the help page) into
// styled runs of text, in a single pass, and records the character ranges of its links.
// The style of new text lives in a few fields with one saved slot each; there is no tree.
class HtmlSubsetRenderer
{
public:
    static constexpr const char* defaultFontName = "Verdana";
    static constexpr float defaultFontSize = 18.0f;
    static constexpr juce::uint32 defaultTextColour = 0xFFFFFFFF;
    static constexpr juce::uint32 defaultLinkColour = 0xFFFFFF00;

    // An entity longer than this is not one: its "&" and text are shown as written.
    static constexpr size_t maxEntityLength = 10;

    explicit HtmlSubsetRenderer (HtmlRunOutput& output);

    // Renders the fragment behind everything rendered before; the style fields carry over.
    void appendHtml (const juce::String& html);

    // Forgets the text position and the links, for a caller that has cleared its output.
    void resetPage();

    int getInsertPosition() const noexcept                  { return insertPosition; }
    const juce::Array<HtmlLink>& getLinks() const noexcept  { return links; }

    // The font that new text gets: typeface name, height and style flags of the fields.
    juce::Font getCurrentFont() const;
    juce::Colour getTextColour() const noexcept             { return textColour; }

private:
    using CodePoints = std::basic_string<juce::juce_wchar>;

    // What lasts for one call only.
    struct Walk
    {
        CodePoints pending, tagText, entityText;
        bool inTag = false, tagReady = false;
        bool inEntity = false, entityReady = false;
        bool preMode = false;
        juce::juce_wchar lastCharacter = 0;
    };

    void step (Walk&, juce::juce_wchar c);
    void finishTagOrEntity (Walk&, juce::juce_wchar c);
    void appendOrdinary (Walk&, juce::juce_wchar c);
    void appendPending (Walk&, juce::juce_wchar c);
    void abandonEntity (Walk&);
    void flush (Walk&);

    void insertNow (const juce::String& text);
    void lineBreak (Walk&);

    void handleEntity (const juce::String& entity);
    void handleTag (Walk&, const juce::String& tag);
    void applyFontAttributes (const juce::String& tag);
    void applySpanStyle (const juce::String& tag);
    void openLink (const juce::String& tag);
    void closeLink();

    void applyFont();
    void applyTextColour (juce::Colour colour);

    HtmlRunOutput& output;

    int insertPosition = 0;
    juce::String fontName { defaultFontName }, savedFontName { defaultFontName };
    float fontSize = defaultFontSize, savedFontSize = defaultFontSize;
    int styleFlags = juce::Font::plain;
    juce::Colour textColour { defaultTextColour }, savedTextColour { defaultTextColour };
    const juce::Colour linkColour { defaultLinkColour };
    HtmlLink currentLink;
    juce::Array<HtmlLink> links;

    JUCE_DECLARE_NON_COPYABLE (HtmlSubsetRenderer)
};
