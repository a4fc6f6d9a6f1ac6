/*
 * Renders a help-page HTML fragment into styled runs on an HtmlRunOutput, one code point at a
 * time. appendHtml feeds each character to step, which switches between plain text, a tag
 * collected between "<" and ">", and an entity collected between "&" and ";". Plain characters
 * pile up in Walk::pending until flush sends them as one run. finishTagOrEntity flushes that text
 * before handleTag or handleEntity acts, so style changes and inserted text keep document order.
 * insertPosition counts every character sent, pending or inserted, and gives the link ranges; the
 * style fields and their single saved slots outlast the call, Walk does not.
 */
#include "widgets/HtmlSubsetRenderer.h"
#include "widgets/DecimalText.h"

#include <cmath>
#include <cstring>

namespace
{
using CodePoints = std::basic_string<juce::juce_wchar>;

constexpr juce::juce_wchar lineFeed = '\n';
constexpr juce::juce_wchar carriageReturn = '\r';
constexpr juce::juce_wchar space = ' ';

constexpr juce::juce_wchar highestCodePoint = 0x10FFFF;
constexpr juce::juce_wchar firstSurrogate = 0xD800;
constexpr juce::juce_wchar lastSurrogate = 0xDFFF;

constexpr int italicFlag = juce::Font::italic;
constexpr int boldFlag = juce::Font::bold;
constexpr int underlineFlag = juce::Font::underlined;

constexpr float headingBaseSize = 40.0f;
constexpr float headingSizeStep = 4.0f;
constexpr float preformattedFontSize = 12.0f;
constexpr juce::uint32 opaqueAlpha = 0xFF000000;

// Font sizes read from the page are kept within this bound so no reading overflows.
constexpr int largestReadNumber = 1000000;

const juce::String bulletLine ("\n  - ");
const juce::String headingEnd ("\n\n");

juce::String toString (const CodePoints& text)
{
    return juce::String (juce::CharPointer_UTF32 (text.c_str()), text.size());
}

bool isAsciiLetterOrDigit (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isEntityCharacter (juce::juce_wchar c)
{
    return c == '#' || isAsciiLetterOrDigit (c);
}

// "#" and a decimal number: the character of that code, or 0 for nothing. Only the leading
// digits count; 0, surrogates and values past the last code point give nothing.
juce::juce_wchar numericEntityCharacter (const juce::String& entity)
{
    juce::juce_wchar value = 0;

    // Starts past the "#"; no digits gives 0, which callers treat as nothing. Stopping as soon as
    // the value passes the last code point keeps the sum from overflowing: "#1114112" returns 0 at
    // its last digit, while "#65x" gives 65.
    for (auto p = entity.getCharPointer() + 1; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        value = value * 10 + (juce::juce_wchar) (*p - '0');

        if (value > highestCodePoint)
            return 0;
    }

    if (value >= firstSurrogate && value <= lastSurrogate)
        return 0;

    return value;
}

// Leading integer with an optional sign; stays within largestReadNumber whatever the digits.
int readLeadingInteger (const juce::String& text)
{
    // For " -12px" this skips the space, notes the sign and reads 12, giving -12. Each step is
    // capped before the next multiply, so value * 10 stays far inside int and "99999999" gives
    // 1000000.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    int value = 0;

    for (; juce::CharacterFunctions::isDigit (*p); ++p)
        value = juce::jmin (largestReadNumber, value * 10 + (int) (*p - '0'));

    return negative ? -value : value;
}

float readDecimal (const juce::String& text)
{
    // A non-finite reading becomes 0; any other is clamped to plus or minus largestReadNumber.
    const auto value = (float) decimalValueOf (text);
    return std::isfinite (value) ? juce::jlimit (-(float) largestReadNumber, (float) largestReadNumber, value)
                                 : 0.0f;
}

// The hexadecimal digits of the text, everything else skipped and the last eight digits
// counting (the framework's colour parser), with 0xFF000000 added.
juce::Colour colourFromHex (const juce::String& text)
{
    return juce::Colour ((juce::uint32) (opaqueAlpha + juce::Colour::fromString (text).getARGB()));
}

// The value of an attribute of a font or span tag, found by its lower-case name with "=".
// It runs up to the next double quote; a face value starts one character later, past its
// opening quote. Without a closing quote the value is empty.
juce::String attributeValue (const juce::String& tag, const char* nameWithEquals, bool isFace)
{
    // indexOf is case-sensitive, so only lower-case names match. For size="14" the value starts at
    // the opening quote and runs to the closing one, giving a string that still holds the opening
    // quote, which callers strip. For face="Mono" both the start and the quote search move one
    // further, giving Mono.
    const auto at = tag.indexOf (nameWithEquals);

    if (at < 0)
        return {};

    const auto valueStart = at + (int) std::strlen (nameWithEquals);
    const auto from = isFace ? valueStart + 1 : valueStart;
    const auto quote = tag.indexOfChar (isFace ? valueStart + 2 : valueStart + 1, '"');

    return quote < 0 ? juce::String() : tag.substring (from, quote);
}

bool startsWithIgnoringCase (const juce::String& tag, const char* pattern)
{
    return tag.startsWithIgnoreCase (pattern);
}

bool isHeadingDigitTag (const juce::String& tag, const char* prefix)
{
    // The digit may sit anywhere in the tag, so "h2" and "/h3" both count.
    return startsWithIgnoringCase (tag, prefix) && tag.containsAnyOf ("1234");
}

juce::String entityText (const juce::String& entity)
{
    // Named entities match exactly and case-sensitively, and nbsp becomes a plain space. Unknown
    // names and numeric entities that give nothing return an empty string, which insertNow drops.
    if (entity == "nbsp")   return " ";
    if (entity == "amp")    return "&";
    if (entity == "quot")   return "\"";
    if (entity == "lt")     return "<";
    if (entity == "gt")     return ">";
    if (entity == "laquo")  return juce::String::charToString (0xAB);
    if (entity == "raquo")  return juce::String::charToString (0xBB);

    if (entity.startsWithChar ('#'))
        if (const auto c = numericEntityCharacter (entity); c != 0)
            return juce::String::charToString (c);

    return {};
}
} // namespace

HtmlSubsetRenderer::HtmlSubsetRenderer (HtmlRunOutput& outputToUse)
    : output (outputToUse)
{
}

void HtmlSubsetRenderer::resetPage()
{
    insertPosition = 0;
    links.clear();
}

juce::Font HtmlSubsetRenderer::getCurrentFont() const
{
    return juce::Font (fontName, fontSize, styleFlags);
}

void HtmlSubsetRenderer::appendHtml (const juce::String& html)
{
    // Walk lasts for this call only, so pre mode ends with the fragment, and a tag still unclosed
    // at the end is never handled.
    Walk walk;

    // The text ends at its first zero character, as the string's own length says. Malformed
    // UTF-8 can decode to one (an overlong C0 80) behind a non-zero first byte; read on,
    // it would become a run that no output can hold.
    for (auto p = html.getCharPointer();;)
    {
        const auto c = p.getAndAdvance();

        if (c == 0)
            break;

        // A CR LF pair counts as one LF.
        if (c == carriageReturn && *p == lineFeed)
            continue;

        step (walk, c);
    }

    // An entity still open at the end is shown as written, so a trailing "&amp" with no ";"
    // appears as "&amp".
    if (walk.inEntity)
        abandonEntity (walk);

    flush (walk);
}

void HtmlSubsetRenderer::step (Walk& walk, juce::juce_wchar c)
{
    if (c == '<')
    {
        if (walk.inEntity)
            abandonEntity (walk);

        flush (walk);
        walk.inTag = true;
        walk.tagReady = false;
        return;
    }

    if (walk.inTag)
    {
        if (c != '>')
        {
            walk.tagText += c;
            return;
        }

        // tagReady tells finishTagOrEntity to handle the collected text as a tag. "<>" collects
        // nothing, so its ">" falls through as ordinary text.
        walk.inTag = false;
        walk.tagReady = true;
        finishTagOrEntity (walk, c);
        return;
    }

    if (c == '&')
    {
        if (walk.inEntity)
            abandonEntity (walk);

        flush (walk);
        walk.inEntity = true;
        walk.entityReady = false;
        return;
    }

    if (walk.inEntity)
    {
        if (c == ';')
        {
            walk.inEntity = false;
            walk.entityReady = true;
            finishTagOrEntity (walk, c);
            return;
        }

        // At most maxEntityLength characters are collected; the next one, or any character that is
        // not "#", a letter or a digit, ends the attempt.
        if (isEntityCharacter (c) && walk.entityText.size() < maxEntityLength)
        {
            walk.entityText += c;
            return;
        }

        // Not an entity after all (a lone "&" in running text): show it as written.
        abandonEntity (walk);
    }

    finishTagOrEntity (walk, c);
}

void HtmlSubsetRenderer::finishTagOrEntity (Walk& walk, juce::juce_wchar c)
{
    // Text collected before a tag or entity goes out before whatever it inserts.
    if (walk.entityReady && ! walk.entityText.empty())
    {
        const auto entity = toString (walk.entityText);
        walk.entityText.clear();
        flush (walk);
        handleEntity (entity);
        return;
    }

    if (walk.tagReady && ! walk.tagText.empty())
    {
        const auto tag = toString (walk.tagText);
        walk.tagText.clear();
        flush (walk);
        handleTag (walk, tag);
        return;
    }

    // The ready flags can stay set after a tag or entity, but its text has been cleared by then,
    // so later characters reach here as ordinary text.
    appendOrdinary (walk, c);
}

void HtmlSubsetRenderer::appendOrdinary (Walk& walk, juce::juce_wchar c)
{
    if (! walk.preMode)
    {
        // Outside pre, whitespace collapses. After a line feed, a space or line feed is dropped; a
        // second space is dropped; a remaining line feed becomes a space. "<br>\n  x" gives just a
        // line break and "x", and "a  b" gives "a b".
        if (walk.lastCharacter == lineFeed && (c == lineFeed || c == space))
            return;

        if (walk.lastCharacter == space && c == space)
            return;

        if (c == lineFeed)
            c = space;
    }

    appendPending (walk, c);
}

void HtmlSubsetRenderer::appendPending (Walk& walk, juce::juce_wchar c)
{
    // A pending character counts toward insertPosition as it is collected, before flush sends it,
    // so a link opened right after that text starts at the right character.
    walk.pending += c;
    walk.lastCharacter = c;
    ++insertPosition;
}

void HtmlSubsetRenderer::abandonEntity (Walk& walk)
{
    walk.inEntity = false;
    appendPending (walk, '&');

    // The "&" and whatever characters were collected go out unchanged as text.
    for (auto c : walk.entityText)
        appendPending (walk, c);

    walk.entityText.clear();
}

void HtmlSubsetRenderer::flush (Walk& walk)
{
    if (walk.pending.empty())
        return;

    output.appendText (toString (walk.pending));
    walk.pending.clear();
}

void HtmlSubsetRenderer::insertNow (const juce::String& text)
{
    if (text.isEmpty())
        return;

    output.appendText (text);
    // Counts the string's characters, the same unit as the pending text, so link ranges stay
    // consistent.
    insertPosition += text.length();
}

void HtmlSubsetRenderer::lineBreak (Walk& walk)
{
    insertNow ("\n");
    // Records the break as a line feed so that spaces and line feeds right after it are dropped
    // outside pre.
    walk.lastCharacter = lineFeed;
}

void HtmlSubsetRenderer::handleEntity (const juce::String& entity)
{
    insertNow (entityText (entity));
}

void HtmlSubsetRenderer::handleTag (Walk& walk, const juce::String& tag)
{
    // Bare tags match exactly and case-sensitively. Tags that may carry attributes are matched by
    // a prefix ending in a space, so "a " opens a link while "a" alone does nothing.
    auto isOneOf = [&tag] (const char* a, const char* b) { return tag == a || tag == b; };

    if (startsWithIgnoringCase (tag, "br ") || tag == "br")
    {
        lineBreak (walk);
    }
    else if (isOneOf ("i", "em"))
    {
        styleFlags |= italicFlag;
        applyFont();
    }
    else if (isOneOf ("/i", "/em"))
    {
        // XOR toggles the flag, clearing the one the opening tag set.
        styleFlags ^= italicFlag;
        applyFont();
    }
    else if (isOneOf ("b", "strong"))
    {
        styleFlags |= boldFlag;
        applyFont();
    }
    else if (isOneOf ("/b", "/strong"))
    {
        styleFlags ^= boldFlag;
        applyFont();
    }
    else if (tag == "u")
    {
        styleFlags |= underlineFlag;
        applyFont();
    }
    else if (tag == "/u")
    {
        styleFlags ^= underlineFlag;
        applyFont();
    }
    else if (startsWithIgnoringCase (tag, "a "))
    {
        openLink (tag);
    }
    else if (tag == "/a")
    {
        closeLink();
    }
    else if (startsWithIgnoringCase (tag, "font "))
    {
        applyFontAttributes (tag);
    }
    else if (tag == "/font")
    {
        // All font tags share the one saved slot, so closing one restores only what the latest
        // font, span or pre tag stored.
        fontName = savedFontName;
        fontSize = savedFontSize;
        applyFont();
        textColour = savedTextColour;
        applyTextColour (textColour);
    }
    else if (startsWithIgnoringCase (tag, "li"))
    {
        insertNow (bulletLine);
    }
    else if (startsWithIgnoringCase (tag, "/ul") || startsWithIgnoringCase (tag, "/ol"))
    {
        lineBreak (walk);
    }
    else if (isHeadingDigitTag (tag, "h"))
    {
        // The size comes from the last character: "h2" gives 40 - 4 * 2 = 32, and a tag ending in
        // a non-digit gets 40.
        const auto last = tag.getLastCharacter();
        const auto digit = juce::CharacterFunctions::isDigit (last) ? (int) (last - '0') : 0;
        savedFontSize = fontSize;
        fontSize = headingBaseSize - headingSizeStep * (float) digit;
        applyFont();
    }
    else if (isHeadingDigitTag (tag, "/h"))
    {
        fontSize = savedFontSize;
        applyFont();
        // A heading ends with a blank line, and lastCharacter is set so that whitespace after it
        // is swallowed.
        insertNow (headingEnd);
        walk.lastCharacter = lineFeed;
    }
    else if (startsWithIgnoringCase (tag, "p ") || isOneOf ("p", "/p"))
    {
        lineBreak (walk);
    }
    else if (startsWithIgnoringCase (tag, "span "))
    {
        applySpanStyle (tag);
    }
    else if (startsWithIgnoringCase (tag, "/span"))
    {
        // Closing a span sets the style flags back to plain, whatever they were before the span.
        fontSize = savedFontSize;
        textColour = savedTextColour;
        fontName = savedFontName;
        styleFlags = juce::Font::plain;
        applyFont();
        applyTextColour (textColour);
    }
    else if (tag == "pre")
    {
        styleFlags = juce::Font::plain;
        savedFontName = fontName;
        fontName = juce::Font::getDefaultMonospacedFontName();
        fontSize = preformattedFontSize;
        applyFont();
        // Inside pre, appendOrdinary keeps spaces and line feeds as written.
        walk.preMode = true;
    }
    else if (tag == "/pre")
    {
        fontSize = savedFontSize;
        fontName = savedFontName;
        applyFont();
        walk.preMode = false;
    }
}

void HtmlSubsetRenderer::applyFontAttributes (const juce::String& tag)
{
    if (tag.containsIgnoreCase ("size"))
    {
        savedFontSize = fontSize;
        // For size="14" the value keeps its opening quote, which is removed before reading, giving
        // 14.
        fontSize = readDecimal (attributeValue (tag, "size=", false).removeCharacters ("\""));
        applyFont();
    }

    if (tag.containsIgnoreCase ("color"))
    {
        savedTextColour = textColour;
        // The color value keeps its opening quote, which the hex parser skips as a non-digit.
        textColour = colourFromHex (attributeValue (tag, "color=", false));
        applyTextColour (textColour);
    }

    if (tag.containsIgnoreCase ("face"))
    {
        savedFontName = fontName;
        fontName = attributeValue (tag, "face=", true);
        applyFont();
    }
}

void HtmlSubsetRenderer::applySpanStyle (const juce::String& tag)
{
    // Without a style attribute nothing is saved or changed, though the closing span still
    // restores the saved fields.
    if (! tag.containsIgnoreCase ("style"))
        return;

    const auto style = attributeValue (tag, "style=", false).removeCharacters ("\"");

    savedFontSize = fontSize;
    savedTextColour = textColour;
    savedFontName = fontName;

    juce::StringArray items;
    // Items split at ";" and each item at ":", with single quotes protecting separators inside
    // them, as in "font-size: 20px; font-family: 'Mono'".
    items.addTokens (style, ";", "'");

    for (const auto& item : items)
    {
        juce::StringArray parts;
        parts.addTokens (item, ":", "'");

        if (parts.size() < 2)
            continue;

        const auto key = parts[0].trim();
        const auto value = parts[1].trim();

        if (key == "text-decoration")
        {
            if (value.contains ("underline"))
                styleFlags |= underlineFlag;
        }
        else if (key == "font-weight")
        {
            if (value.contains ("bold"))
                styleFlags |= boldFlag;
        }
        else if (key == "font-size")
        {
            if (value.contains ("px"))
                fontSize = (float) readLeadingInteger (value.replace ("px", ""));
        }
        else if (key == "font-family")
        {
            fontName = value.removeCharacters ("'");
        }
        else if (key == "color")
        {
            textColour = colourFromHex (value);
            applyTextColour (textColour);
        }
    }

    // The font goes out once, after all items; a colour goes out as soon as it is read.
    applyFont();
}

void HtmlSubsetRenderer::openLink (const juce::String& tag)
{
    savedTextColour = textColour;
    // A link replaces the style flags with underline alone; closeLink toggles it off again,
    // leaving plain.
    styleFlags = underlineFlag;
    applyFont();
    applyTextColour (linkColour);

    if (tag.containsIgnoreCase ("href"))
    {
        const auto at = tag.indexOfIgnoreCase ("href=");
        // The address is everything after "href=", in either case, up to the end of the tag, with
        // every double quote removed.
        currentLink.href = at < 0 ? juce::String()
                                  : tag.substring (at + 5).removeCharacters ("\"");
        currentLink.range.setStart (insertPosition);
    }
}

void HtmlSubsetRenderer::closeLink()
{
    styleFlags ^= underlineFlag;
    applyFont();
    applyTextColour (savedTextColour);

    // The range's end is exclusive: it covers the characters appended while the link was open.
    currentLink.range.setEnd (insertPosition);
    links.add (currentLink);
}

void HtmlSubsetRenderer::applyFont()
{
    output.setFont (getCurrentFont());
}

void HtmlSubsetRenderer::applyTextColour (juce::Colour colour)
{
    output.setTextColour (colour);
}
