/*
 * Tests a modal dialog window with numbered types, each having its own button layout, timer and
 * body colour, that is shown and hidden through Open and Close. A fixture supplies the dialog, its
 * host, and helpers to find, click and press buttons and to snapshot the window. Open takes a
 * type, title, body text, a result callback and, optionally, an end callback. OK or Return reports
 * true and Cancel or Escape reports false. Close, replacement by another Open and a self-closing
 * countdown report nothing, while the end callback runs exactly once whenever what is shown goes
 * away.
 */
#include "tests/widgets/dialogs/DialogFixture.h"

#include <optional>

using namespace testsupport;

namespace
{
using Dialog = testsupport::DialogFixture;

// Records what a dialog's callback reported: nothing yet, or each result in order.
struct Results
{
    // The returned lambda captures this, so a Results object must outlive any dialog still holding
    // its callback.
    std::function<void (bool)> callback()
    {
        return [this] (bool result) { values.push_back (result); };
    }

    // An empty vector means no result was reported, and a second entry would show that the
    // callback ran twice.
    std::vector<bool> values;
};

// These are button bounds inside the 400 by 200 dialog. A lone OK is centred at x = 200 − 60 =
// 140. With Cancel at x = 240, OK moves to x = 40, leaving an 80-pixel gap between them.
const juce::Rectangle<int> centredOk { 140, 160, 120, 30 };
const juce::Rectangle<int> leftOk { 40, 160, 120, 30 };
const juce::Rectangle<int> cancelBounds { 240, 160, 120, 30 };
} // namespace

TEST_F (Dialog, StartsHiddenWithOkShownAndCancelHidden)
{
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (dialog->getWidth(), 400);
    EXPECT_EQ (dialog->getHeight(), 200);
    EXPECT_TRUE (button ("OK").isVisible());
    EXPECT_FALSE (button ("Cancel").isVisible());
    // Cancel keeps its place even while hidden, so showing it later needs no layout change.
    EXPECT_EQ (button ("Cancel").getBounds(), cancelBounds);
    EXPECT_TRUE (dialog->getWantsKeyboardFocus());
}

TEST_F (Dialog, LaysOutEachTypeAndReopensInPlace)
{
    // Each row opens again without closing first, so it checks that the new type's layout replaces
    // the previous one. body is the colour expected at pixel (100, 140), and timerMs is the
    // expected timer interval, with 0 meaning no timer runs.
    struct Row { int type; bool okVisible; juce::Rectangle<int> ok; bool cancelVisible; int timerMs; juce::uint32 body; };
    const Row rows[] = {
        { 0, true,  centredOk, false, 0,  standardColour },
        { 1, true,  centredOk, false, 33, standardColour },
        { 2, true,  centredOk, false, 0,  0xFAC02020 },
        { 0, true,  centredOk, false, 0,  standardColour },   // the error colour does not stick
        { 3, true,  leftOk,    true,  0,  standardColour },
        { 7, true,  leftOk,    true,  0,  standardColour },   // an unknown type keeps the last layout
        { 4, false, leftOk,    false, 40, standardColour },
        { 7, true,  leftOk,    false, 0,  standardColour },
        { 2, true,  centredOk, false, 0,  0xFAC02020 },
    };

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        const auto& row = rows[i];
        const auto title = "Title " + juce::String ((int) i);
        SCOPED_TRACE ("row " + juce::String ((int) i) + ", type " + juce::String (row.type));

        dialog->Open (row.type, title, "Body", {});

        EXPECT_TRUE (dialog->isVisible());
        EXPECT_TRUE (dialog->isCurrentlyModal (false));
        // The description joins title and body after fixed prefixes, with no separator between the
        // title and "Text:".
        EXPECT_EQ (dialog->getDescription(), "Alert window: " + title + "Text: Body");
        // Centred in the host on screen, at 1.5 times its own size.
        EXPECT_EQ (dialog->getBoundsInParent(), juce::Rectangle<int> (150, 150, 600, 300));

        EXPECT_EQ (button ("OK").isVisible(), row.okVisible);
        EXPECT_EQ (button ("OK").getBounds(), row.ok);
        EXPECT_EQ (button ("Cancel").isVisible(), row.cancelVisible);
        EXPECT_EQ (button ("Cancel").getBounds(), cancelBounds);

        EXPECT_EQ (dialog->isTimerRunning(), row.timerMs != 0);
        if (row.timerMs != 0)
        {
            EXPECT_EQ (dialog->getTimerInterval(), row.timerMs);
        }

        const auto body = snapshot (*dialog).getPixelAt (100, 140);
        EXPECT_TRUE (coloursNear (body, juce::Colour (row.body), 3)) << body.toDisplayString (true);
    }
}

TEST_F (Dialog, TakesTheStandardColourAnewAtEachOpen)
{
    dialog->Open (0, "A", "", {});
    // Changing the background colour after Open leaves the current paint as it was, but the next
    // Open takes the changed value.
    dialog->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xFF102030));
    EXPECT_TRUE (coloursNear (snapshot (*dialog).getPixelAt (100, 140), juce::Colour (standardColour), 3));

    dialog->Open (0, "B", "", {});
    EXPECT_TRUE (coloursNear (snapshot (*dialog).getPixelAt (100, 140), juce::Colour (0xFF102030), 3));
}

TEST_F (Dialog, FadesInOnlyWhenNotFullyShown)
{
    dialog->Open (0, "A", "", {});
    // Opening a hidden dialog starts at alpha 0, and the desktop animator fades it in. pumpUntil
    // waits until that animation has finished.
    EXPECT_EQ (dialog->getAlpha(), 0.0f);

    ASSERT_TRUE (pumpUntil ([this] { return ! juce::Desktop::getInstance().getAnimator().isAnimating (dialog.get()); }));
    ASSERT_EQ (dialog->getAlpha(), 1.0f);

    // Reopening while fully shown keeps alpha at 1, so replacing a visible dialog does not fade it
    // again.
    dialog->Open (3, "B", "", {});
    EXPECT_EQ (dialog->getAlpha(), 1.0f);

    dialog->Close();
    dialog->Open (0, "C", "", {});
    EXPECT_EQ (dialog->getAlpha(), 0.0f);
}

TEST_F (Dialog, SelfClosingMessageEndsOnItsLastTickWithoutCallback)
{
    Results results;
    // Type 1 closes itself when its countdown ends. Its callback is given but must never run.
    dialog->Open (1, "", "Preset stored", results.callback());

    const auto titleBarAt = [this] (int x) { return snapshot (*dialog).getPixelAt (x, 16); };
    const auto plainTitleBar = juce::Colour (0xFFA0A0A0);
    // At first the bar covers the whole title bar; it then shrinks from the right, 2 pixels a tick.
    EXPECT_GT (titleBarAt (395).getBrightness(), plainTitleBar.getBrightness() + 0.05f);

    // Ticks come from calling timerCallback directly, so real time plays no part. At 2 pixels a
    // tick the 400-pixel bar lasts 200 ticks, and after 100 ticks its right end is at x = 200, so
    // x = 195 is still lit and x = 210 is plain.
    for (int tick = 1; tick < 200; ++tick)
    {
        dialog->timerCallback();

        if (tick == 100)
        {
            EXPECT_GT (titleBarAt (195).getBrightness(), plainTitleBar.getBrightness() + 0.05f);
            EXPECT_TRUE (coloursNear (titleBarAt (210), plainTitleBar, 3));
        }
    }

    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isTimerRunning());

    dialog->timerCallback();   // the 200th tick uses up the 400 pixels

    // Running out ends visibility, the timer and modal state together. Even after posted messages
    // are handled, no result is reported.
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isTimerRunning());
    EXPECT_FALSE (dialog->isCurrentlyModal (false));
    pumpPostedMessages();
    EXPECT_TRUE (results.values.empty());
}

TEST_F (Dialog, SelfClosingMessageConfirmedBeforeItsEnd)
{
    Results results;
    dialog->Open (1, "Kestal says...", "Preset stored", results.callback());

    for (int tick = 0; tick < 50; ++tick)
        dialog->timerCallback();

    // Pressing OK before the countdown ends reports true and stops the timer.
    click ("OK");
    EXPECT_EQ (results.values, std::vector<bool> { true });
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isTimerRunning());
}

TEST_F (Dialog, ReturnAndEscapeWithoutModifiersCloseEveryType)
{
    // result holds the value the callback should report, or nullopt where the dialog must stay
    // open. Any modifier turns Return or Escape into a key the dialog ignores.
    struct Key { const char* what; juce::KeyPress key; std::optional<bool> result; };
    const Key keys[] = {
        { "Return",       juce::KeyPress (juce::KeyPress::returnKey),                                    true },
        { "Escape",       juce::KeyPress (juce::KeyPress::escapeKey),                                    false },
        { "Shift+Return", juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), std::nullopt },
        { "Ctrl+Escape",  juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0),  std::nullopt },
        { "Alt+Return",   juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier, 0),   std::nullopt },
        { "space",        juce::KeyPress (juce::KeyPress::spaceKey),                                     std::nullopt },
    };

    // Types 0 to 4 are each tried, including type 4, whose OK button is hidden; the keys still
    // close it.
    for (int type = 0; type <= 4; ++type)
    {
        for (const auto& k : keys)
        {
            SCOPED_TRACE ("type " + juce::String (type) + ", " + k.what);
            Results results;
            dialog->Open (type, "T", "", results.callback());

            // Never consumed, so the key travels on to other handlers.
            EXPECT_FALSE (dialog->keyPressed (k.key, dialog.get()));

            if (k.result.has_value())
            {
                EXPECT_EQ (results.values, std::vector<bool> { *k.result });
                EXPECT_FALSE (dialog->isVisible());
                EXPECT_FALSE (dialog->isCurrentlyModal (false));
                EXPECT_FALSE (dialog->isTimerRunning());
            }
            else
            {
                EXPECT_TRUE (results.values.empty());
                EXPECT_TRUE (dialog->isVisible());
            }
        }
    }
}

TEST_F (Dialog, CallbackRules)
{
    // A replaced dialog drops its callback uncalled.
    Results first, second;
    // The second Open replaces the first while it is shown, so first's callback never runs even
    // though OK is clicked afterwards.
    dialog->Open (3, "Store?", "", first.callback());
    dialog->Open (3, "Really store?", "", second.callback());
    click ("OK");
    EXPECT_TRUE (first.values.empty());
    EXPECT_EQ (second.values, std::vector<bool> { true });

    // Cancel reports false; Close reports nothing.
    Results cancelled, closed;
    dialog->Open (3, "Delete?", "", cancelled.callback());
    click ("Cancel");
    EXPECT_EQ (cancelled.values, std::vector<bool> { false });

    dialog->Open (3, "Delete?", "", closed.callback());
    dialog->Close();
    // Handling posted messages here makes sure no result was merely deferred.
    pumpPostedMessages();
    EXPECT_TRUE (closed.values.empty());
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isCurrentlyModal (false));

    // A press that ended a drag does nothing, however long it was held.
    Results dragged;
    dialog->Open (3, "Delete?", "", dragged.callback());
    // The second argument of click marks the release as the end of a drag.
    click ("OK", true);
    click ("Cancel", true);
    // A press held 1000 ms that moves by (0, 4) before release counts as a drag, not a click.
    press (button ("OK"), 1000, { 0, 4 }, { 5, 5 });
    EXPECT_TRUE (dragged.values.empty());
    EXPECT_TRUE (dialog->isVisible());

    // A press held still is a click, however long.
    for (const int heldMs : { 500, 1000 })
    {
        SCOPED_TRACE (heldMs);
        Results held;
        dialog->Open (3, "Delete?", "", held.callback());
        // An empty move means the press is held still, so 500 or 1000 ms held is still a click
        // reporting true.
        press (button ("OK"), heldMs, {}, { 5, 5 });
        EXPECT_EQ (held.values, std::vector<bool> { true });
        EXPECT_FALSE (dialog->isVisible());
    }

    // No callback at all is fine.
    dialog->Open (0, "Info", "", {});
    click ("OK");
    EXPECT_FALSE (dialog->isVisible());
}

TEST_F (Dialog, CallbackMayOpenTheDialogAgain)
{
    const juce::String payload ("held by the running callback");
    juce::String seen;
    // The callback reopens the dialog from inside itself and reads its captured payload
    // afterwards. seen equal to payload shows that the running callback's captures stayed alive
    // through the new Open.
    dialog->Open (3, "Install?", "", [this, payload, &seen] (bool)
    {
        dialog->Open (4, "Installing", "Please wait", {});
        seen = payload;
    });

    dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), dialog.get());

    EXPECT_EQ (seen, payload);
    EXPECT_TRUE (shows ("Installing"));
    EXPECT_TRUE (dialog->isCurrentlyModal (false));
    // The new type 4 dialog runs a timer, which shows the inner Open took effect after the outer
    // one finished.
    EXPECT_TRUE (dialog->isTimerRunning());
}

// What waits behind a dialog ends once it is no longer shown, however it goes: its end is
// called once, also when another dialog takes its place (whose callback it does not call).
TEST_F (Dialog, WhatIsShownEndsOnceHoweverItGoes)
{
    // leave is one way the shown dialog can go away, and type is what is open before it.
    struct Row
    {
        const char* what;
        int type;
        std::function<void()> leave;
    };
    const Row rows[] = {
        { "OK",                        3, [this] { click ("OK"); } },
        { "Cancel",                    3, [this] { click ("Cancel"); } },
        { "Return on a wait",          4, [this] { dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), dialog.get()); } },
        { "Escape on a wait",          4, [this] { dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), dialog.get()); } },
        { "Close",                     4, [this] { dialog->Close(); } },
        { "its own countdown",         1, [this] { while (dialog->isVisible()) dialog->timerCallback(); } },
        { "replaced by a message",     4, [this] { dialog->Open (1, "Kestal says...", "Hello", {}); } },
        { "replaced by a confirmation", 0, [this] { dialog->Open (3, "Export?", "", {}); } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        int ends = 0;
        Results results;
        // The fifth argument is the end callback, counted in ends.
        dialog->Open (row.type, "Shown", "", results.callback(), [&ends] { ++ends; });
        EXPECT_EQ (ends, 0);

        row.leave();
        EXPECT_EQ (ends, 1);
        // Two more Close calls after it has gone must not run the end callback again.
        dialog->Close();
        dialog->Close();
        EXPECT_EQ (ends, 1);
    }

    // An end that shows the dialog again replaces what took its place, and so ends that too.
    int secondEnds = 0;
    // This first dialog's end callback opens another dialog. Replacing the first dialog with the
    // message runs that end, which in turn replaces the message, so the message's end runs once
    // and the end's own dialog stays shown.
    dialog->Open (4, "Installing", "", {}, [this] { dialog->Open (0, "Shown by the end", "", {}); });
    dialog->Open (1, "Kestal says...", "Hello", {}, [&secondEnds] { ++secondEnds; });
    EXPECT_TRUE (shows ("Shown by the end"));
    EXPECT_EQ (secondEnds, 1);
}

TEST_F (Dialog, CloseOnAHiddenDialogStillEndsModalStateAndTimer)
{
    dialog->Open (4, "Wait", "", {});
    // Hiding the dialog without Close leaves the timer and modal state running, and Close must
    // still clear them.
    dialog->setVisible (false);
    ASSERT_TRUE (dialog->isTimerRunning());
    ASSERT_TRUE (dialog->isCurrentlyModal (false));

    dialog->Close();

    EXPECT_FALSE (dialog->isVisible());
    EXPECT_FALSE (dialog->isTimerRunning());
    EXPECT_FALSE (dialog->isCurrentlyModal (false));
}

TEST_F (Dialog, DragsOnlyWhenDraggable)
{
    for (const bool draggable : { false, true })
    {
        SCOPED_TRACE (draggable ? "draggable" : "fixed");
        VynDialogWindow movable (draggable, false);
        host.addChildComponent (movable);
        movable.Open (0, "Move", "", {});
        const auto start = movable.getPosition();

        const juce::Point<float> down { 50.0f, 50.0f };
        // A press at (50, 50) and a drag to (80, 70) give a move of (30, 20). The press position
        // is passed with both events so that the drag is measured from it.
        movable.mouseDown (mouseAt (movable, down, leftButton, false, down));
        movable.mouseDrag (mouseAt (movable, { 80.0f, 70.0f }, leftButton, true, down));

        EXPECT_EQ (movable.getPosition(), draggable ? start + juce::Point<int> (30, 20) : start);
        movable.Close();
    }
}
