#include "widgets/SystemBrowser.h"
#include "widgets/VynHtmlTextEdit.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
constexpr int shippedSize = 8632;

juce::String helpPageBytes (int& size)
{
    const auto* data = BinaryData::getNamedResource ("help_htm", size);
    return data == nullptr ? juce::String() : juce::String (data, (size_t) size);
}

TEST (HelpPage, IsAsciiWithCrLfLinesAndStartsWithALineEnd)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("help_htm", size);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (size, shippedSize);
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
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("help_htm", size);

    VynHtmlTextEdit view;
    view.setBounds (0, 0, 1440, 780);
    view.setMobileStyle (true);
    view.showPage (VynHtmlTextEdit::pageTextFromBytes (data, size));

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
} // namespace
