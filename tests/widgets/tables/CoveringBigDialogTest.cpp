#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/CoveringBigDialog.h"

using namespace testsupport;

namespace
{
// A panel holding the dialog as a hidden child that fills it, as its owners do.
struct Panel
{
    Panel()
    {
        panel.setSize (600, 400);
        panel.addChildComponent (dialog);
        dialog.setBounds (panel.getLocalBounds());
    }

    juce::Component panel;
    CoveringBigDialog dialog;
};
} // namespace

TEST (CoveringBigDialog, ClicksCloseItAndOnlyTheYesSquareSaysYes)
{
    struct Case
    {
        bool question;
        juce::Point<int> at;
        bool expected;
    };
    // 600 x 400: squares of 100 with tops at 150; NO at x 0, YES at x 500, OK at x 250.
    const Case cases[] = {
        { true, { 550, 200 }, true },   // YES
        { true, { 500, 150 }, true },   // YES, top-left corner
        { true, { 50, 200 }, false },   // NO
        { true, { 300, 100 }, false },  // message
        { true, { 300, 390 }, false },  // veil
        { true, { 499, 200 }, false },  // just left of YES
        { false, { 300, 200 }, false }, // OK
        { false, { 550, 200 }, true },  // where YES would be: the flag means nothing for a message
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.question ? "question " : "message ") + c.at.toString());
        Panel p;
        std::vector<bool> answers;
        p.dialog.Show ("Delete?", c.question, [&] (bool yes) { answers.push_back (yes); });
        EXPECT_TRUE (p.dialog.isVisible());

        click (p.dialog, c.at);
        EXPECT_FALSE (p.dialog.isVisible());
        EXPECT_EQ (answers, std::vector<bool> ({ c.expected }));
    }
}

TEST (CoveringBigDialog, LayoutAndPaintOfBothModes)
{
    Panel p;
    p.dialog.Show ("Sure?", true, {});
    EXPECT_EQ (p.dialog.squareSize, 100);
    EXPECT_EQ (p.dialog.leftButton, juce::Rectangle<int> (0, 150, 100, 100));
    EXPECT_EQ (p.dialog.rightButton, juce::Rectangle<int> (500, 150, 100, 100));

    // The squares are painted over the veil, so their pixels are blends: compare loosely.
    auto isRed = [] (juce::Colour c) { return c.getRed() > 0xE0 && c.getGreen() < 0x20; };
    auto isGreen = [] (juce::Colour c) { return c.getGreen() > 0xE0 && c.getRed() < 0x20; };
    auto isVeil = [] (juce::Colour c) { return c.getRed() < 0x14 && c.getGreen() < 0x14 && c.getAlpha() == 0xF7; };
    auto isLightGrey = [] (juce::Colour c) { return c.getRed() > 0xC0 && c.getRed() == c.getGreen(); };

    auto image = paintToImage (p.dialog);
    EXPECT_TRUE (isRed (image.getPixelAt (10, 160)));
    EXPECT_TRUE (isGreen (image.getPixelAt (590, 160)));
    EXPECT_TRUE (isVeil (image.getPixelAt (300, 390)));
    EXPECT_TRUE (isVeil (image.getPixelAt (10, 140)));

    // The message's single line stands on the baseline at H / 2 - squareSize, in a font of
    // squareSize / 4: ink above the baseline, none below the descender.
    auto inkInRows = [&image] (int from, int to)
    {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getRed() > 0x80)
                    return true;
        return false;
    };
    EXPECT_TRUE (inkInRows (80, 100));
    EXPECT_FALSE (inkInRows (60, 75));
    EXPECT_FALSE (inkInRows (108, 150));

    p.dialog.Show ("Done", false, {});
    EXPECT_EQ (p.dialog.leftButton, juce::Rectangle<int> (250, 150, 100, 100));
    image = paintToImage (p.dialog);
    EXPECT_TRUE (isLightGrey (image.getPixelAt (260, 160)));
    EXPECT_TRUE (isVeil (image.getPixelAt (590, 160)));
    EXPECT_TRUE (isVeil (image.getPixelAt (10, 160)));
}

// A reply from the service can be of any length: the message stays inside the dialog and above
// its squares, and a cut one ends with an ellipsis.
TEST (CoveringBigDialog, ALongMessageStaysAboveTheSquaresAndEndsWithAnEllipsis)
{
    juce::String words;
    for (int i = 0; words.length() < 4400; ++i)
        words << "Word" << i << " ";
    juce::String lines;
    for (int i = 0; i < 40; ++i)
        lines << "Line " << i << "\n";

    const struct
    {
        const char* what;
        juce::String text;
        bool cut;
    } rows[] = {
        { "4,400 characters of words", words.substring (0, 4400), true },
        { "4,400 characters without a space", juce::String::repeatedString ("x", 4400), true },
        { "forty short lines", lines, true },
        // More lines than fit under the usual first baseline move up, all of them shown.
        { "four short lines", "One\nTwo\nThree\nFour", false },
    };

    for (const bool question : { false, true })
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (question ? "question: " : "message: ") + row.what);
            Panel p;
            p.dialog.Show (row.text, question, {});

            // 600 x 400: squares of 100 with tops at 150.
            const auto glyphs = p.dialog.layOutMessage();
            ASSERT_GT (glyphs.getNumGlyphs(), 3);
            const auto bounds = glyphs.getBoundingBox (0, -1, true);
            EXPECT_GE (bounds.getX(), 0.0f);
            EXPECT_GE (bounds.getY(), 0.0f);
            EXPECT_LE (bounds.getRight(), 600.0f);
            EXPECT_LE (bounds.getBottom(), 150.0f);

            juce::String shown;
            for (const auto& glyph : glyphs)
                shown << juce::String::charToString (glyph.getCharacter());
            EXPECT_EQ (shown.endsWith ("..."), row.cut) << shown;
            if (! row.cut)
            {
                EXPECT_EQ (shown.removeCharacters ("\n"), "OneTwoThreeFour");
            }

            // No ink of the message on the squares or below them.
            const auto image = paintToImage (p.dialog);
            int inkBelow = 0;
            for (int y = 150; y < 400; ++y)
                for (int x = 0; x < 600; ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    const bool onSquare = p.dialog.leftButton.contains (x, y) || (question && p.dialog.rightButton.contains (x, y));
                    // The squares are at most 0xE0 over the veil; the message is brighter.
                    if (onSquare ? c.getRed() > 0xE8 && c.getGreen() > 0xE8 : c.getRed() > 0x40)
                        ++inkBelow;
                }
            EXPECT_EQ (inkBelow, 0);
        }
    }
}

TEST (CoveringBigDialog, ShowingWhileShownReplacesTextModeAndCallback)
{
    Panel p;
    int questionCalls = 0;
    std::vector<bool> messageCalls;
    p.dialog.Show ("Download this preset?", true, [&] (bool) { ++questionCalls; });
    ASSERT_TRUE (pumpUntil ([&] { return ! juce::Desktop::getInstance().getAnimator().isAnimating (&p.dialog); }));
    ASSERT_EQ (p.dialog.getAlpha(), 1.0f);

    p.dialog.Show ("Upload done", false, [&] (bool yes) { messageCalls.push_back (yes); });
    EXPECT_EQ (p.dialog.message, "Upload done");
    EXPECT_FALSE (p.dialog.isQuestion);
    EXPECT_EQ (p.dialog.getAlpha(), 1.0f); // no second fade-in
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating (&p.dialog));

    click (p.dialog, { 10, 10 });
    EXPECT_EQ (questionCalls, 0);
    EXPECT_EQ (messageCalls, std::vector<bool> ({ false }));
}

TEST (CoveringBigDialog, CallbackMayShowTheNextMessage)
{
    Panel p;
    std::vector<juce::String> steps;
    p.dialog.Show ("Delete?", true, [&] (bool yes)
    {
        steps.push_back (yes ? "yes" : "no");
        p.dialog.Show ("Deleted", false, [&] (bool) { steps.push_back ("closed"); });
        steps.push_back ("shown");
    });

    click (p.dialog, { 550, 200 });
    EXPECT_TRUE (p.dialog.isVisible());
    EXPECT_EQ (p.dialog.message, "Deleted");
    click (p.dialog, { 10, 10 });
    EXPECT_EQ (steps, std::vector<juce::String> ({ "yes", "shown", "closed" }));
}

TEST (CoveringBigDialog, EmptyCallbackOnlyHides)
{
    Panel p;
    p.dialog.Show ("Service unavailable", false, {});
    click (p.dialog, { 300, 200 });
    EXPECT_FALSE (p.dialog.isVisible());
    EXPECT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}
