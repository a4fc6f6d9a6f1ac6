/*
 * Checks the text-entry overlay by calling its handlers directly rather than through a window. The
 * tests cover the layout of title, editor, clear button and OK at several editor sizes, which
 * actions confirm or close, the clear button, input restrictions, the selection on opening, and
 * colours taken from the look-and-feel. Each test shows the overlay inside the fixture's 800 x 600
 * owner, whose onConfirm adds every confirmed text to confirmed. A test then acts, handles posted
 * messages and reads what was confirmed.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/MobileStyleTextEditor.h"

using namespace testsupport;

namespace
{
// The expected title centre x of 400 in the layout test is half of this width.
constexpr int areaWidth = 800;
constexpr int areaHeight = 600;

struct Overlay : public ::testing::Test
{
    Overlay()
    {
        owner.setSize (areaWidth, areaHeight);
        // A length of 0 and an empty character set mean no restriction, as the first case of
        // RestrictsTypedInputButNotTheInitialText shows.
        overlay = std::make_unique<MobileStyleTextEditor> (0, "");
        overlay->setBounds (owner.getLocalBounds());
        owner.addChildComponent (*overlay);
        overlay->onConfirm = [this] (const juce::String& text) { confirmed.add (text); };
    }

    // Counts every TextButton child, so the layout test can see that repeated shows leave just
    // one.
    int numberOfOkButtons() const
    {
        int n = 0;
        for (auto* child : overlay->getChildren())
            n += dynamic_cast<juce::TextButton*> (child) != nullptr ? 1 : 0;
        return n;
    }

    juce::Component owner;
    std::unique_ptr<MobileStyleTextEditor> overlay;
    juce::StringArray confirmed;
};
} // namespace

TEST_F (Overlay, LaysOutTitleEditorClearButtonAndOk)
{
    struct Case { int w; int h; juce::Rectangle<float> clearButton; };
    // The clear area is a square 6 px from the top whose side is the height minus 12: 36 gives 24
    // and 30 gives 18, while 10 leaves a zero-sized area.
    const Case cases[] = {
        { 200, 36, { 170.0f, 6.0f, 24.0f, 24.0f } },   // the value entry of the parameter pages
        { 140, 30, { 116.0f, 6.0f, 18.0f, 18.0f } },   // a table row
        { 100, 10, { 96.0f, 6.0f, 0.0f, 0.0f } },      // too low for a clear button
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        overlay->ShowHide (true, "Cutoff", "64", c.w, c.h);

        EXPECT_TRUE (overlay->isVisible());
        // For example, a height of 36 gives a font height of 30.6.
        EXPECT_FLOAT_EQ (overlay->editor.getFont().getHeight(), (float) c.h * 0.85f);
        // The editor's centre stays at the same point for every size in the table.
        EXPECT_EQ (overlay->editor.getBounds().getCentre(), juce::Point<int> (368, 96));
        EXPECT_EQ (overlay->editor.getWidth(), c.w);
        EXPECT_EQ (overlay->editor.getHeight(), c.h);
        EXPECT_EQ (overlay->editor.clearButtonArea, c.clearButton);
        EXPECT_EQ (overlay->editor.getText(), "64");

        EXPECT_EQ (overlay->titleLabel.getText(), "Cutoff");
        EXPECT_EQ (overlay->titleLabel.getBounds().getCentre(), juce::Point<int> (400, 30));
        EXPECT_EQ (overlay->titleLabel.getHeight(), c.h);
        // The title must take no clicks, so a click on it falls through to the overlay's own
        // mouseUp, which the confirm test expects to close it.
        bool titleTakesClicks = true, titleChildrenTakeClicks = true;
        overlay->titleLabel.getInterceptsMouseClicks (titleTakesClicks, titleChildrenTakeClicks);
        EXPECT_FALSE (titleTakesClicks || titleChildrenTakeClicks);

        const auto editorBounds = overlay->editor.getBounds();
        ASSERT_NE (overlay->okButton, nullptr);
        EXPECT_EQ (overlay->okButton->getButtonText(), "OK");
        // OK sits 5 px to the right of the editor, 80 px wide, with the editor's top and height;
        // for width 200 its left edge is the editor's right plus 5.
        EXPECT_EQ (overlay->okButton->getBounds(),
                   juce::Rectangle<int> (editorBounds.getRight() + 5, editorBounds.getY(), 80, c.h));
        // Every show makes a new OK button and deletes the one before.
        EXPECT_EQ (numberOfOkButtons(), 1);
    }
}

TEST_F (Overlay, ConfirmsOnlyThroughOkAndReturn)
{
    enum class Action { ok, returnKey, escapeKey, clickTitle, clickBackground, clickInsideEditor, hide };
    struct Case { const char* what; Action action; bool expectConfirm; bool expectHidden; };
    const Case cases[] = {
        { "OK",                    Action::ok,                true,  true },
        { "Return",                Action::returnKey,         true,  true },
        { "Escape",                Action::escapeKey,         false, true },
        { "click on the title",    Action::clickTitle,        false, true },
        { "click on background",   Action::clickBackground,   false, true },
        { "click inside editor",   Action::clickInsideEditor, false, false },
        { "hidden by the owner",   Action::hide,              false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        confirmed.clear();
        // Each case shows the overlay again and appends " 2", so a confirmed "Lead 2" proves the
        // edited text is passed, not the text it opened with.
        overlay->ShowHide (true, "Name", "Lead", 200, 36);
        overlay->editor.moveCaretToEnd();
        overlay->editor.insertTextAtCaret (" 2");

        const auto editorBounds = overlay->editor.getBounds();

        switch (c.action)
        {
            case Action::ok:                overlay->okButton->triggerClick(); break;
            case Action::returnKey:         overlay->editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); break;
            case Action::escapeKey:         overlay->editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); break;
            // The point is in the overlay's coordinates, since the title's bounds are relative to
            // the overlay.
            case Action::clickTitle:        overlay->mouseUp (mouseAt (*overlay, overlay->titleLabel.getBounds().getCentre().toFloat())); break;
            case Action::clickBackground:   overlay->mouseUp (mouseAt (*overlay, { 20.0f, 500.0f })); break;
            case Action::clickInsideEditor: overlay->mouseUp (mouseAt (*overlay, editorBounds.getCentre().toFloat())); break;
            case Action::hide:              overlay->ShowHide (false, {}, {}, 0, 0); break;
        }
        // A JUCE button's triggerClick posts its click as a message, so the OK case confirms only
        // once posted messages are handled.
        pumpPostedMessages();

        EXPECT_EQ (confirmed, c.expectConfirm ? juce::StringArray ("Lead 2") : juce::StringArray());
        EXPECT_EQ (overlay->isVisible(), ! c.expectHidden);
    }
}

TEST_F (Overlay, ConfirmWithoutCallbackOnlyHides)
{
    // With no callback set, Return must still close the overlay.
    overlay->onConfirm = nullptr;
    overlay->ShowHide (true, "Name", "x", 200, 36);
    overlay->editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpPostedMessages();
    EXPECT_FALSE (overlay->isVisible());
}

TEST_F (Overlay, ConfirmCallbackMayReplaceItself)
{
    const juce::String payload ("kept alive by the running callback");
    juce::String seen;
    // The callback overwrites onConfirm before it reads its own captured payload, so seen equals
    // payload only if the running callback outlives that assignment.
    overlay->onConfirm = [this, payload, &seen] (const juce::String&)
    {
        overlay->onConfirm = [] (const juce::String&) {};
        seen = payload;
    };
    overlay->ShowHide (true, "Name", "x", 200, 36);
    overlay->ConfirmChange();
    EXPECT_EQ (seen, payload);
}

TEST_F (Overlay, ClearButtonEmptiesTheEditorWithoutConfirming)
{
    struct Case { const char* what; int h; juce::Point<float> click; bool expectCleared; };
    // With height 36 the clear area is {170, 6, 24, 24}: (182, 18) is its centre, while (182, 33)
    // lies below its bottom at 30. With height 10 the area at (96, 6) has zero size, so nothing
    // can hit it.
    const Case cases[] = {
        { "centre of the clear button",  36, { 182.0f, 18.0f }, true },
        { "text area of the editor",     36, { 20.0f, 18.0f },  false },
        { "beside the clear button",     36, { 182.0f, 33.0f }, false },
        { "low editor has no button",    10, { 96.0f, 6.0f },   false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        confirmed.clear();
        overlay->ShowHide (true, "Name", "Pad", 200, c.h);
        int changes = 0;
        overlay->editor.onTextChange = [&] { ++changes; };

        // The press and release points are the same, and the release is not flagged as dragged.
        overlay->editor.mouseUp (mouseAt (overlay->editor, c.click, leftButton, false, c.click));
        pumpPostedMessages();

        EXPECT_EQ (overlay->editor.getText(), c.expectCleared ? juce::String() : juce::String ("Pad"));
        // Clearing does not count as a text change: changes stays 0 even when the text is emptied.
        EXPECT_EQ (changes, 0);
        EXPECT_TRUE (confirmed.isEmpty());
        EXPECT_TRUE (overlay->isVisible());
        // The callback refers to changes, which belongs to this iteration and is gone at the next,
        // so it is removed here.
        overlay->editor.onTextChange = nullptr;
    }
}

TEST_F (Overlay, RestrictsTypedInputButNotTheInitialText)
{
    struct Case { int maxLength; const char* allowed; const char* initial; const char* typed; const char* expected; };
    // In the second case "12a345" gives "123": 'a' is refused and the limit of 3 stops the rest.
    // The last case opens with "abcdef", which breaks both limits, and keeps it.
    const Case cases[] = {
        { 0, "",           "",       "any text, any length: 0123456789 !?", "any text, any length: 0123456789 !?" },
        { 3, "0123456789", "",       "12a345",                              "123" },
        { 0, "0123456789", "",       "4x2",                                 "42" },
        { 4, "",           "",       "abcdef",                              "abcd" },
        { 3, "0123456789", "abcdef", "",                                    "abcdef" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.maxLength) + " '" + c.allowed + "' " + c.typed);
        // The restriction is given to the constructor, so each case builds its own overlay.
        MobileStyleTextEditor restricted (c.maxLength, c.allowed);
        restricted.setBounds (owner.getLocalBounds());
        restricted.ShowHide (true, "Value", c.initial, 200, 36);
        restricted.editor.moveCaretToEnd();

        // Inserting one character at a time passes each one through the restriction on its own.
        for (auto character : juce::String (c.typed))
            restricted.editor.insertTextAtCaret (juce::String::charToString (character));

        EXPECT_EQ (restricted.editor.getText(), c.expected);
    }
}

TEST_F (Overlay, OpensWithItsTextSelectedSoTheFirstKeyReplacesIt)
{
    const auto type = [this] (const juce::String& keys)
    {
        for (auto key : keys)
            overlay->editor.keyPressed (juce::KeyPress ((int) key, {}, key));
    };

    overlay->ShowHide (true, "Cutoff", "64", 200, 36);
    // All of "64" is selected, so the first typed key replaces it; with no restriction, 'a' is
    // kept.
    EXPECT_EQ (overlay->editor.getHighlightedRegion(), juce::Range<int> (0, 2));
    type ("1a");
    EXPECT_EQ (overlay->editor.getText(), "1a");

    // Shown again over what was typed, after the caret was moved; a restriction set on the
    // way holds from this show on.
    overlay->editor.moveCaretToEnd();
    overlay->setInputRestriction (3, "0123456789");
    overlay->ShowHide (true, "Cutoff", "127", 200, 36);
    // A new show selects all of "127" again, even after the caret was moved to the end.
    EXPECT_EQ (overlay->editor.getHighlightedRegion(), juce::Range<int> (0, 3));
    type ("x");
    EXPECT_EQ (overlay->editor.getText(), "127"); // a refused key leaves the selected text alone
    type ("9x876");
    // '9' replaces the selection, 'x' is refused, "87" follows, and '6' would exceed the limit of
    // 3.
    EXPECT_EQ (overlay->editor.getText(), "987");
}

TEST_F (Overlay, EditorColoursFollowTheLookAndFeelByContrast)
{
    overlay->ShowHide (true, "Name", "x", 200, 36);
    // The default fill is fully transparent, and the text on it is white.
    EXPECT_EQ (overlay->editor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (overlay->editor.findColour (juce::TextEditor::textColourId), juce::Colour (0xFFFFFFFF));
    EXPECT_EQ (overlay->okButton->findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));

    // On the default transparent background the clear button is a faint white disc with a dark cross.
    const auto image = snapshot (overlay->editor);
    // (182, 8) is inside the 24 px clear area of a 200 x 36 editor but away from its cross at the
    // centre (182, 18). It is compared with a tolerance of 8.
    EXPECT_TRUE (coloursNear (image.getPixelAt (182, 8), juce::Colours::white.withAlpha ((juce::uint8) 0x59), 8));
    const auto crossing = image.getPixelAt (182, 18);
    EXPECT_LT (crossing.getBrightness(), 0.3f);
    EXPECT_GT (crossing.getAlpha(), 0xC0);

    struct Case { juce::uint32 lookAndFeelFill; juce::uint32 expectedText; };
    // The text is black or white depending on the fill's brightness: grey 0x80 is the first level
    // that gets black, and 0x7F gets white.
    const Case cases[] = {
        { 0xFFFFFFFF, 0xFF000000 },
        { 0xFF808080, 0xFF000000 },   // brightness 0.502: just bright enough for black
        { 0xFF7F7F7F, 0xFFFFFFFF },
        { 0xFF0000FF, 0xFFFFFFFF },   // blue counts for little
        { 0xFF00FF00, 0xFF000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) c.lookAndFeelFill));
        juce::LookAndFeel_V4 lookAndFeel;
        lookAndFeel.setColour (juce::Label::backgroundColourId, juce::Colour (c.lookAndFeelFill));
        // The overlay is a child of owner, so it takes this look-and-feel, and the colours are
        // read again at the next show.
        owner.setLookAndFeel (&lookAndFeel);

        overlay->ShowHide (true, "Name", "x", 200, 36);
        EXPECT_EQ (overlay->editor.findColour (juce::TextEditor::backgroundColourId), juce::Colour (c.lookAndFeelFill));
        EXPECT_EQ (overlay->editor.findColour (juce::TextEditor::textColourId), juce::Colour (c.expectedText));
        EXPECT_EQ (overlay->okButton->findColour (juce::TextButton::buttonColourId), juce::Colour (c.lookAndFeelFill));

        // The look-and-feel is local to this iteration, so owner must stop referring to it before
        // it is destroyed.
        owner.setLookAndFeel (nullptr);
    }
}

TEST_F (Overlay, FillsItselfWithItsOwnColour)
{
    overlay->ShowHide (true, "", "", 200, 36);
    // (5, 590) is the bottom-left corner, away from the title and editor, so it shows only the
    // overlay's own fill, which is opaque black by default.
    EXPECT_EQ (testsupport::snapshot (*overlay).getPixelAt (5, 590), juce::Colour (0xFF000000));

    // A colour set on the overlay itself replaces that fill; the snapshot is compared with a
    // tolerance of 3.
    overlay->setColour (juce::Label::backgroundColourId, juce::Colour (0xF2000000));
    EXPECT_TRUE (coloursNear (testsupport::snapshot (*overlay).getPixelAt (5, 590), juce::Colour (0xF2000000), 3));
}
