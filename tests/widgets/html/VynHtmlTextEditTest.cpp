/*
 * Drives a VynHtmlTextEdit through its public calls and synthetic mouse events, then checks the
 * text, styles, link hit-testing, tips and mobile scrolling it produces. The fixture sizes the
 * view to 600 by 300 and records every address handed to openInBrowser and onLinkClicked, so a
 * test only has to click a character and read the two lists. Mouse events are placed inside a
 * chosen character's glyph box. They go to the view's mouseUp or mouseMove, with the editor or its
 * mobile-style cover as the event source. Two tests at the end need no view and cover
 * pageTextFromBytes and withInstalledTypeface.
 */
#include "tests/support/GuiTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"
#include "widgets/InstalledTypeface.h"
#include "widgets/VynHtmlTextEdit.h"

#include <gtest/gtest.h>

namespace
{
// Renders as "go link after local", 19 characters, with "link" at 3 to 7 and "local" at 14 to 19;
// the constants below must match if the string changes. The http link goes to openInBrowser and
// the local one to onLinkClicked, as the tests below expect.
const juce::String linkPage ("go <a href=\"https://x.test/\">link</a> after <a href=\"page2\">local</a>");
constexpr int linkStart = 3;       // "link"
constexpr int linkLength = 4;
constexpr int localStart = 14;     // "local"

// A point inside the glyph of one character, at the given fraction of its width.
juce::Point<float> pointInCharacter (juce::TextEditor& editor, int index, float fraction = 0.5f)
{
    // The bounding box of a one-character range is that glyph's cell. x is taken at the given
    // fraction across it and y at its vertical centre, so 0.85 lands just inside the right edge.
    const auto box = editor.getTextBounds ({ index, index + 1 }).getBounds().toFloat();
    return { box.getX() + box.getWidth() * fraction, box.getCentreY() };
}

struct HtmlViewFixture : public testing::Test
{
    HtmlViewFixture()
    {
        view.setBounds (0, 0, 600, 300);
        // The callbacks only record, so tests compare these lists and nothing is opened.
        view.openInBrowser = [this] (const juce::String& address) { opened.add (address); };
        view.onLinkClicked = [this] (const juce::String& address) { reported.add (address); };
    }

    // Where mouse events come from: the editor, or the cover that lies over it in mobile style.
    juce::Component& eventSource()
    {
        auto& editor = view.getEditor();
        // In mobile style the cover is taken as the editor's last child. The cast gives both
        // branches of the conditional the same Component& type.
        return editor.getNumChildComponents() > 0 && view.isMobileStyle()
                   ? *editor.getChildComponent (editor.getNumChildComponents() - 1)
                   : static_cast<juce::Component&> (editor);
    }

    void click (int character, float fraction = 0.5f,
                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, bool dragged = false)
    {
        const auto at = pointInCharacter (view.getEditor(), character, fraction);
        // The release is handed to the view's own mouseUp, which is where releases become link
        // openings in these tests.
        view.mouseUp (testsupport::mouseAt (eventSource(), at, mods, dragged, at));
    }

    void move (int character, float fraction = 0.5f)
    {
        const auto at = pointInCharacter (view.getEditor(), character, fraction);
        view.mouseMove (testsupport::mouseAt (eventSource(), at, testsupport::leftButton, false, at));
    }

    VynHtmlTextEdit view;
    juce::StringArray opened, reported;
};

TEST_F (HtmlViewFixture, EditorHoldsExactlyTheRenderedText)
{
    // CR LF pairs inside one run and across two entities stay two characters.
    view.appendHtml ("<h2>T</h2>a &nbsp; b<pre>x\r\r\ny</pre>&#13;&#10;<li>z");

    // The heading gives "T" and a blank line, and "a &nbsp; b" keeps two spaces. The stray CR
    // before a CR LF inside pre is dropped, the two numeric entities make one CR LF, and the list
    // item starts a new line with a "  - " bullet.
    EXPECT_EQ (view.getEditor().getText(), juce::String ("T\n\na  bx\r\ny\r\n\n  - z"));
    // The insert position equals the editor's character count, so link ranges are counted in
    // editor characters.
    EXPECT_EQ (view.getEditor().getTotalNumChars(), view.getInsertPosition());
    EXPECT_EQ (view.getContentHeight(), view.getEditor().getTextHeight());

    // A second call appends; showPage starts afresh.
    view.appendHtml ("<a href=\"q\">k</a>");
    EXPECT_EQ (view.getEditor().getText().getLastCharacter(), 'k');
    // The first page had no links, so the only link is "k", the last character, and its range ends
    // at the insert position.
    EXPECT_EQ (view.getLinks().getFirst().range, juce::Range<int> (view.getInsertPosition() - 1, view.getInsertPosition()));

    view.showPage ("fresh");
    EXPECT_EQ (view.getEditor().getText(), juce::String ("fresh"));
    EXPECT_TRUE (view.getLinks().isEmpty());
    // showPage also drops the old links and returns the caret to 0.
    EXPECT_EQ (view.getEditor().getCaretPosition(), 0);

    // An empty page leaves the shown text as it was.
    view.showPage ({});
    EXPECT_EQ (view.getEditor().getText(), juce::String ("fresh"));
}

TEST_F (HtmlViewFixture, ALongPageShowsItsTop)
{
    juce::String page ("<h1>Title</h1>");
    for (int i = 0; i < 60; ++i)
        page << "line " << i << "<br>";

    view.appendHtml (page);   // leaves the editor scrolled to the end
    view.showPage (page);

    EXPECT_EQ (view.getEditor().getCaretPosition(), 0);
    // The first glyph must start at least 20 pixels down, so the top margin is back in view after
    // the earlier append.
    EXPECT_GE (view.getEditor().getTextBounds ({ 0, 1 }).getBounds().getY(), 20) << "top indent scrolled away";
}

TEST_F (HtmlViewFixture, RunsKeepTheirStylesInTheEditor)
{
    // Colours, the link's underline and bold must survive the joining of runs and a
    // typeface ("Verdana") that the system may not have.
    view.showPage ("<font color=\"#FF0000\">RRRRRRRR</font> <a href=\"http://x\">YYYYYYYY</a> WWWWWWWW"
                   " <b>WWWWWWWW</b>");
    // All counts below come from this one painted snapshot, read inside each run's text bounds.
    const auto image = testsupport::snapshot (view);

    struct Stats { int red = 0, yellow = 0, white = 0, widestYellowRow = 0, width = 0; };

    // Counts pixels inside the bounds of the eight characters from first. Red, yellow and white
    // are told apart by channel thresholds, and each row's yellow count is kept to find the widest
    // row.
    auto statsOf = [&] (int first)
    {
        constexpr int length = 8;
        const auto area = view.getEditor().getTextBounds ({ first, first + length }).getBounds();
        Stats stats;
        stats.width = area.getWidth();

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            int yellowInRow = 0;

            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // All three classes need red above 160 and differ in green and blue, so a pixel
                // counts in at most one of them.
                const bool bright = c.getRed() > 160;
                stats.red += bright && c.getGreen() < 60 && c.getBlue() < 60;
                yellowInRow += bright && c.getGreen() > 160 && c.getBlue() < 60;
                stats.white += bright && c.getGreen() > 160 && c.getBlue() > 160;
            }

            stats.yellow += yellowInRow;
            // An underline is a single row of nearly solid yellow, so the widest yellow row stands
            // for it.
            stats.widestYellowRow = juce::jmax (stats.widestYellowRow, yellowInRow);
        }

        return stats;
    };

    // Each run is eight characters with one space between, so the runs start at 0, 9, 18 and 27.
    const auto red = statsOf (0), link = statsOf (9), plain = statsOf (18), bold = statsOf (27);

    EXPECT_GT (red.red, 0);
    EXPECT_EQ (red.yellow + red.white, 0);
    EXPECT_GT (link.yellow, 0);
    EXPECT_EQ (link.red + link.white, 0);
    // For a run 60 pixels wide, one row needs at least 49 yellow pixels, since 60 * 8 / 10 is 48.
    EXPECT_GT (link.widestYellowRow, link.width * 8 / 10) << "no underline under the link";
    EXPECT_EQ (plain.red + plain.yellow, 0);
    // Bold must have more than 110% of the white pixels of the plain run of the same letters. For
    // example, 200 plain pixels need at least 221 bold ones.
    EXPECT_GT (bold.white, plain.white * 11 / 10) << "bold text is not heavier than plain";
}

TEST_F (HtmlViewFixture, EveryGlyphOfALinkHitsItAndNeighboursDoNot)
{
    view.showPage (linkPage);
    auto& editor = view.getEditor();

    // Four characters times three positions, near the left edge, at the centre and near the right
    // edge; each must give link index 0.
    for (int i = linkStart; i < linkStart + linkLength; ++i)
        for (auto fraction : { 0.2f, 0.5f, 0.85f })
            EXPECT_EQ (view.getLinkIndexAt (pointInCharacter (editor, i, fraction).toInt()), 0)
                << "character " << i << " at " << fraction;

    // The spaces on either side of the link, characters 2 and 7, must miss it.
    EXPECT_EQ (view.getLinkIndexAt (pointInCharacter (editor, linkStart - 1).toInt()), -1);
    EXPECT_EQ (view.getLinkIndexAt (pointInCharacter (editor, linkStart + linkLength).toInt()), -1);

    // Right of the end of the text on the same line is no link either.
    const auto last = pointInCharacter (editor, editor.getTotalNumChars() - 1);
    // x is 10 pixels inside the view's right edge, past the last glyph at that height.
    EXPECT_EQ (view.getLinkIndexAt ({ view.getWidth() - 10, (int) last.y }), -1);

    // The pointer: a hand over the last character of the link, the arrow right after it.
    move (linkStart + linkLength - 1, 0.85f);
    EXPECT_TRUE (editor.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    move (linkStart + linkLength);
    EXPECT_TRUE (editor.getMouseCursor() == juce::MouseCursor::NormalCursor);
}

TEST_F (HtmlViewFixture, AnyReleaseOverALinkOpensIt)
{
    view.showPage (linkPage);

    // The button and a drag before the release are not looked at.
    struct Release { const char* what; juce::ModifierKeys mods; bool dragged; };
    // Each release lands near the right edge of the link's last character, and each must open the
    // address exactly once.
    const Release releases[] = {
        { "left click", juce::ModifierKeys::leftButtonModifier, false },
        { "end of a drag", juce::ModifierKeys::leftButtonModifier, true },
        { "right click", juce::ModifierKeys::rightButtonModifier, false },
        { "ctrl click", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), false },
    };

    for (const auto& release : releases)
    {
        opened.clear();
        click (linkStart + linkLength - 1, 0.85f, release.mods, release.dragged);
        EXPECT_EQ (opened, juce::StringArray { "https://x.test/" }) << release.what;
    }

    // An http link never also reaches onLinkClicked.
    EXPECT_TRUE (reported.isEmpty());

    // Character 16 is the "c" of "local", a non-http link, so it is reported rather than opened.
    click (localStart + 2);
    EXPECT_EQ (reported, juce::StringArray { "page2" });

    // Events of the view itself (it listens to itself) are not a second click.
    opened.clear();
    const auto onLink = pointInCharacter (view.getEditor(), linkStart);
    // Same spot, but the event's source is the view itself rather than the editor or cover, and it
    // must not open anything.
    view.mouseUp (testsupport::mouseAt (view, onLink, testsupport::leftButton, false, onLink));
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (HtmlViewFixture, HandlersMayReplaceTheirOwnCallbacks)
{
    view.showPage (linkPage);
    juce::StringArray log;
    // Each callback gets a handler that replaces that same callback while it is running, and the
    // view must cope with this during the call.
    installSelfReplacingHandler (view.openInBrowser, log, "browser");
    installSelfReplacingHandler (view.onLinkClicked, log, "link");

    click (linkStart);
    click (localStart);
    // One log entry per click. The browser entry comes first because the http link is clicked
    // first.
    EXPECT_EQ (log, juce::StringArray ({ "replaced browser", "replaced link" }));
}

TEST_F (HtmlViewFixture, UnsafeHttpAddressesReachNeitherBrowserNorCallback)
{
    // Renders as "a b c", so characters 0, 2 and 4 hit the three links. One contains "$(", one has
    // no "://" and one contains a space.
    view.showPage ("<a href=\"http://x.test/$(reboot)\">a</a> <a href=\"httpfoo\">b</a> <a href=\"http://x y\">c</a>");

    for (auto character : { 0, 2, 4 })
        click (character);

    EXPECT_TRUE (opened.isEmpty());
    // "httpfoo" is not passed on as a local link to onLinkClicked either.
    EXPECT_TRUE (reported.isEmpty());
}

TEST_F (HtmlViewFixture, TipShowsTheAddressAndStaysInsideTheView)
{
    view.showPage (linkPage);

    move (linkStart);
    ASSERT_TRUE (view.isTipVisible());
    EXPECT_EQ (view.getTipText(), juce::String ("https://x.test/"));
    // Tip width is the address measured in 14-point Arial, rounded up, plus 10 pixels.
    EXPECT_EQ (view.getTipBounds().getWidth(),
               (int) std::ceil (juce::Font ("Arial", 14.0f, juce::Font::plain).getStringWidthFloat ("https://x.test/")) + 10);

    // A view too small for the tip where it stands: drawing pulls it back to the edges.
    const auto tip = view.getTipBounds();
    // The new size cuts the tip at half its width and 10 pixels below its top, so it overflows
    // right and bottom. Painting the snapshot moves it until its right and bottom edges meet the
    // view's.
    view.setSize (tip.getX() + tip.getWidth() / 2, tip.getY() + 10);
    testsupport::snapshot (view);
    EXPECT_EQ (view.getTipBounds().getRight(), view.getWidth());
    EXPECT_EQ (view.getTipBounds().getBottom(), view.getHeight());

    // No tip for a link that is not "http".
    view.setSize (600, 300);
    move (localStart);
    // Character 14 starts "local", which is not an http link.
    EXPECT_FALSE (view.isTipVisible());
}

TEST_F (HtmlViewFixture, MobileStyleSizesTheEditorToItsTextAndScrollsByDragging)
{
    view.setMobileStyle (true);
    view.showLinkTips = false;

    juce::String page;
    for (int i = 0; i < 40; ++i)
        page << "<p>line " << i << "</p>";
    // linkPage comes after 40 paragraphs and ends the text, so positions counted back from the
    // insert position fall inside it.
    page << linkPage;
    view.showPage (page);

    auto& editor = view.getEditor();
    // The page is taller than the 300-pixel view, and the editor grows to the full content height
    // instead of scrolling itself.
    EXPECT_GT (view.getContentHeight(), view.getHeight());
    EXPECT_EQ (editor.getHeight(), view.getContentHeight());
    EXPECT_EQ (editor.getWidth(), view.getWidth());
    auto& cover = eventSource();
    EXPECT_NE (&cover, &editor);
    EXPECT_EQ (cover.getBounds(), editor.getLocalBounds());

    // The editor sits in a holder inside a Viewport. The viewport does the scrolling, by dragging
    // and with no vertical bar.
    auto* viewport = dynamic_cast<juce::Viewport*> (editor.getParentComponent()->getParentComponent());
    ASSERT_NE (viewport, nullptr);
    EXPECT_EQ (viewport->getBounds(), view.getLocalBounds());
    EXPECT_EQ (viewport->getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
    EXPECT_FALSE (viewport->isVerticalScrollBarShown());

    // Scrolled to the link, the release that ends the drag through the cover still opens it;
    // no tip in this style.
    const auto linkIndex = view.getInsertPosition() - 16;
    // Scrolls so that the link sits 50 pixels below the viewport's top.
    viewport->setViewPosition (0, (int) pointInCharacter (editor, linkIndex).y - 50);
    move (linkIndex);
    EXPECT_FALSE (view.isTipVisible());
    EXPECT_TRUE (cover.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    // dragged is true: this release ends a drag through the cover, and it must still open the
    // link.
    click (linkIndex, 0.5f, juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_EQ (opened, juce::StringArray { "https://x.test/" });

    // Laid out again, the page starts from its top.
    view.resized();
    EXPECT_EQ (viewport->getViewPosition(), juce::Point<int>());
}

TEST (HtmlPageText, ReadsLatin1BytesUpToTheFirstZeroOrTheSize)
{
    // The zero stops reading before "x". Byte 0xE9 becomes the single character U+00E9, since
    // Latin-1 maps each byte to the same code point.
    const char bytes[] = { 'a', '\xe9', '<', 'b', '>', '\0', 'x' };

    EXPECT_EQ (VynHtmlTextEdit::pageTextFromBytes (bytes, (int) sizeof (bytes)),
               juce::String ("a") + juce::String::charToString (0xE9) + "<b>");
    EXPECT_EQ (VynHtmlTextEdit::pageTextFromBytes (bytes, 2), juce::String ("a") + juce::String::charToString (0xE9));
    EXPECT_EQ (VynHtmlTextEdit::pageTextFromBytes (bytes, 0), juce::String());
    // A zero size and a null pointer both give an empty string.
    EXPECT_EQ (VynHtmlTextEdit::pageTextFromBytes (nullptr, 5), juce::String());
}
} // namespace

namespace
{
TEST (InstalledTypeface, LoadedFaceKeepsTheRequestedWeightAndSlant)
{
    const std::pair<const char*, int> fonts[] = {
        { "Verdana", juce::Font::plain },
        { "Verdana", juce::Font::bold },
        { "Verdana", juce::Font::italic },
        { "Verdana", juce::Font::bold | juce::Font::italic },
        { "<Monospaced>", juce::Font::italic },
        { "", juce::Font::bold },
    };

    for (const auto& [name, flags] : fonts)
    {
        // Underlining is added to every request. The loaded face must still carry bold and italic
        // as the flags ask, and keep the height of 18 and the underline.
        const auto font = withInstalledTypeface (juce::Font (name, 18.0f, flags | juce::Font::underlined));
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);

        const auto style = typeface->getStyle();
        // Style words are matched whole and case-insensitively, and "Oblique" also counts as
        // italic; "Bold Oblique" therefore gives both.
        const bool bold = style.containsWholeWordIgnoreCase ("Bold");
        const bool italic = style.containsWholeWordIgnoreCase ("Italic") || style.containsWholeWordIgnoreCase ("Oblique");

        // The failure message names the request and the style that was actually loaded.
        EXPECT_EQ (bold, (flags & juce::Font::bold) != 0) << name << " " << flags << " loaded " << style;
        EXPECT_EQ (italic, (flags & juce::Font::italic) != 0) << name << " " << flags << " loaded " << style;
        EXPECT_TRUE (font.isUnderlined());
        EXPECT_EQ (font.getHeight(), 18.0f);
    }
}
} // namespace
