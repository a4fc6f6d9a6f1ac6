#include "widgets/SystemBrowser.h"
#include "widgets/VynHtmlTextEdit.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
juce::String helpPageBytes (int& size)
{
    const auto* data = BinaryData::getNamedResource ("help_htm", size);
    return data == nullptr ? juce::String() : juce::String (data, (size_t) size);
}

// Shows the page in the view as the Help tab does.
void showHelpPage (VynHtmlTextEdit& view)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("help_htm", size);

    view.setBounds (0, 0, 1440, 780);
    view.setMobileStyle (true);
    view.showPage (VynHtmlTextEdit::pageTextFromBytes (data, size));
}

// The page's text as the Help tab shows it, without the tags.
juce::String renderedHelpText()
{
    VynHtmlTextEdit view;
    showHelpPage (view);
    return view.getEditor().getText();
}

// The sentences of a text, each trimmed; a line break ends one as a full stop does.
juce::StringArray sentencesOf (const juce::String& text)
{
    juce::StringArray sentences;
    sentences.addTokens (text, ".!?\r\n", {});
    sentences.trim();
    sentences.removeEmptyStrings();
    return sentences;
}

// Whether a sentence says that the editor asks something ("without asking first" says the opposite).
bool promisesAQuestion (const juce::String& sentence)
{
    const auto text = sentence.toLowerCase().replace ("without asking first", {});
    return text.contains ("ask") || text.contains ("question") || text.contains ("confirm");
}

TEST (HelpPage, IsAsciiWithCrLfLinesAndStartsWithALineEnd)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("help_htm", size);
    ASSERT_NE (data, nullptr);
    ASSERT_GT (size, 2);
    EXPECT_EQ (data[size], 0);

    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    EXPECT_TRUE (bytes[0] == '\r' && bytes[1] == '\n');

    for (int i = 0; i < size; ++i)
    {
        ASSERT_TRUE (bytes[i] != 0 && bytes[i] < 0x80) << "byte " << i;
        if (bytes[i] == '\n')
        {
            ASSERT_EQ (bytes[i - 1], '\r') << "byte " << i;
        }

        if (bytes[i] == '\r')
        {
            ASSERT_EQ (bytes[i + 1], '\n') << "byte " << i;
        }
    }
}

TEST (HelpPage, HasTheTagsAndEntitiesOfItsStructure)
{
    int size = 0;
    const auto page = helpPageBytes (size);

    const std::pair<const char*, int> counts[] = {
        { "<h1>", 1 }, { "<h2>", 6 }, { "<h3>", 1 }, { "<p>", 12 }, { "<br>", 22 }, { "<br />", 34 },
        { "<b>", 19 }, { "<i>", 3 }, { "<a href=", 2 }, { "<ul>", 2 }, { "<li>", 26 },
        { "<font color=", 1 }, { "&nbsp;", 7 }, { "&quot;", 2 },
        { "<br/>", 0 }, { "<html", 0 }, { "<head", 0 }, { "<body", 0 },
    };

    for (const auto& [text, expected] : counts)
    {
        int found = 0;
        for (auto at = page.indexOf (text); at >= 0; at = page.indexOf (at + 1, text))
            ++found;

        EXPECT_EQ (found, expected) << text;
    }

    // Every tag is in lower case.
    for (auto open = page.indexOfChar ('<'); open >= 0; open = page.indexOfChar (open + 1, '<'))
    {
        const auto tag = page.substring (open, page.indexOfChar (open, '>'));
        const auto name = tag.upToFirstOccurrenceOf (" ", false, false);
        EXPECT_EQ (name, name.toLowerCase()) << tag;
    }
}

TEST (HelpPage, RendersWithTwoWebLinks)
{
    VynHtmlTextEdit view;
    showHelpPage (view);

    const auto text = view.getEditor().getText();
    EXPECT_TRUE (text.contains ("Vyn Kestal Editor"));
    EXPECT_EQ (view.getInsertPosition(), text.length());
    EXPECT_GT (view.getContentHeight(), 780);

    const auto& links = view.getLinks();
    ASSERT_EQ (links.size(), 2);

    const juce::String anchors[] = { "this page", "www.drevantis.com" };

    for (int i = 0; i < links.size(); ++i)
    {
        const auto& link = links.getReference (i);
        EXPECT_TRUE (link.href.startsWith ("http")) << link.href;
        EXPECT_TRUE (SystemBrowser::isSafeAddress (link.href)) << link.href;
        EXPECT_EQ (text.substring (link.range.getStart(), link.range.getEnd()), anchors[i]);
    }

    EXPECT_TRUE (links[0].href.startsWith ("https://") && links[0].href.endsWith ("a=showproduct&b=43"));
}

// What the page tells a user about the actions that change what the Kestal keeps: which act at
// once and which ask first. A page that promises a question the editor does not ask lets a user
// lose a preset, so each sentence about such an action is held to what the editor does.
TEST (HelpPage, SaysWhichActionsActAtOnceAndWhichAskFirst)
{
    const auto sentences = sentencesOf (renderedHelpText());
    ASSERT_FALSE (sentences.isEmpty());

    enum class Promise { atOnce, asksFirst };
    struct Action
    {
        const char* sentenceStart;
        Promise promise;
    };
    const Action actions[] = {
        { "OK in that form", Promise::atOnce },          // the store form's OK
        { "INITIALIZE", Promise::atOnce },
        { "A click on a file imports", Promise::atOnce }, // a preset file from IMPORT's list
        { "- Update Firmware", Promise::atOnce },
        { "EXPORT", Promise::asksFirst },
        { "Import Preset Bank", Promise::asksFirst },
        { "- Install Expansion", Promise::asksFirst },
        { "- Uninstall Expansion", Promise::asksFirst },
        { "Reset Midi Map to Factory Default", Promise::asksFirst },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.sentenceStart);
        int found = 0;
        for (const auto& sentence : sentences)
        {
            if (! sentence.startsWith (action.sentenceStart))
                continue;

            ++found;
            if (action.promise == Promise::atOnce)
            {
                EXPECT_TRUE (sentence.contains ("at once") && sentence.contains ("without asking first")) << sentence;
                EXPECT_FALSE (promisesAQuestion (sentence)) << sentence;
            }
            else
            {
                EXPECT_TRUE (sentence.contains ("asks first") || sentence.contains ("asks before")) << sentence;
            }
        }
        EXPECT_GT (found, 0) << "no sentence begins so";
    }

    // Wherever else the page names an action that acts at once, it promises no question for it.
    const char* const actingAtOnce[] = { "store", "initializ", "overwrit", "imports it", "update firmware", "firmware update" };
    for (const auto& sentence : sentences)
        for (const auto* word : actingAtOnce)
            EXPECT_FALSE (sentence.toLowerCase().contains (word) && promisesAQuestion (sentence)) << word << ": " << sentence;
}
} // namespace
