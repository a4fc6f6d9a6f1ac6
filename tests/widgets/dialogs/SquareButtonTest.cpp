/*
 * Tests a button that reports a left click to its owner through onClick and paints its fill, text
 * and optional icon from its on-state and enablement, plus a label that sizes itself to its text.
 * Each test builds the widget directly, drives it by calling mouseUp with an event from the
 * support helpers, and checks pixels of a snapshot rendered off screen. Case tables run under
 * SCOPED_TRACE so that a failure names its row.
 */
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/QuickLabel.h"
#include "widgets/SquareButton.h"

#include <cmath>

using namespace testsupport;

TEST (SquareButton, ClickReachesOwnerOnlyWhenEnabledAndNotDragged)
{
    // Each row pairs the button's own enablement, its parent's enablement and whether the mouse
    // moved between press and release with whether onClick should fire. A disabled parent must
    // block the click too, because a juce::Component counts as disabled while any parent is.
    struct Case { const char* what; bool buttonEnabled; bool parentEnabled; bool dragged; bool expectClick; };
    const Case cases[] = {
        { "plain click",          true,  true,  false, true },
        { "press, drag, release", true,  true,  true,  false },
        { "button disabled",      false, true,  false, false },
        { "parent disabled",      true,  false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component parent;
        SquareButton button ("DSP 1", 0);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 80, 40);
        button.setEnabled (c.buttonEnabled);
        parent.setEnabled (c.parentEnabled);

        int clicks = 0;
        button.onClick = [&] (const juce::MouseEvent&) { ++clicks; };
        // mouseUp is called directly, with no desktop or real mouse. The fourth argument of
        // mouseAt marks the event as dragged.
        button.mouseUp (mouseAt (button, { 10.0f, 10.0f }, leftButton, c.dragged));

        EXPECT_EQ (clicks, c.expectClick ? 1 : 0);
    }

    // This button has no onClick set and must still take a release. Nothing is asserted, so the
    // test fails only if mouseUp misbehaves on the empty handler.
    SquareButton withoutHandler ("x", 0);
    withoutHandler.mouseUp (mouseAt (withoutHandler, { 1.0f, 1.0f }));
}

TEST (SquareButton, HandlerMayDeleteTheButton)
{
    auto button = std::make_unique<SquareButton> ("Preset", 0);
    button->setBounds (0, 0, 50, 20);
    // The handler destroys the button from inside its own mouseUp. raw keeps the address so that
    // the call runs on an object that dies during it, and mouseUp must not touch its members after
    // calling onClick.
    button->onClick = [&] (const juce::MouseEvent&) { button.reset(); };
    auto* raw = button.get();
    raw->mouseUp (mouseAt (*raw, { 5.0f, 5.0f }));
    EXPECT_EQ (button, nullptr);
}

TEST (SquareButton, PaintsFillAndTextByStateAndEnablement)
{
    // The fill is sampled at pixel (3, 15), inside the 120 by 30 button and left of the text. The
    // text colour must appear somewhere within a tolerance of 40, and absentText must not, which
    // checks that the other state's text colour is gone.
    struct Case { const char* what; bool on; bool parentEnabled; juce::uint32 fill; juce::uint32 text; juce::uint32 absentText; }; // absentText 0: not checked
    const Case cases[] = {
        { "off",              false, true,  0xFF404244, 0xFFFFFFFF, 0xFF000000 },
        { "on",               true,  true,  0xFFFFFAFA, 0xFF000000, 0 },
        { "parent disabled",  false, false, 0xFF404244, 0xFF808080, 0xFFFFFFFF },
        { "on and disabled",  true,  false, 0xFFFFFAFA, 0xFF808080, 0xFF000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component parent;
        SquareButton button ("MMMM", 0);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 120, 30);
        button.setOnState (c.on);
        parent.setEnabled (c.parentEnabled);

        const auto image = snapshot (button);
        EXPECT_TRUE (coloursNear (image.getPixelAt (3, 15), juce::Colour (c.fill), 3));
        EXPECT_TRUE (imageContains (image, juce::Colour (c.text), 40));
        if (c.absentText != 0)
        {
            EXPECT_FALSE (imageContains (image, juce::Colour (c.absentText), 40));
        }
    }
}

TEST (SquareButton, OnTextFallsBackToOffTextAndFollowsOnState)
{
    // Each render builds a fresh button, so no state carries over between the images being
    // compared.
    const auto render = [] (const juce::String& offText, const juce::String& onText, bool on)
    {
        SquareButton button ("Connect", 0);
        button.setBounds (0, 0, 120, 30);
        button.setTexts (offText, onText);
        button.setOnState (on);
        return snapshot (button);
    };
    // Compares pixel by pixel and assumes both images have the same size, which holds because
    // every render uses 120 by 30 bounds.
    const auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    // An empty on-text shows the off-text in both states; white on grey becomes black on white.
    EXPECT_TRUE (sameImage (render ("Connect", "", true), render ("Connect", "Connect", true)));
    // The same texts must still differ between states, so the equal images above come from the
    // choice of text and not from setOnState being ignored.
    EXPECT_FALSE (sameImage (render ("Connect", "", true), render ("Connect", "", false)));
    // Two texts: the on-state shows the second.
    EXPECT_TRUE (sameImage (render ("Connect", "Connected", true), render ("Connected", "", true)));
    EXPECT_TRUE (sameImage (render ("Connect", "Connected", false), render ("Connect", "", false)));

    // One text for both states, as the connection shows "Connected" on the disabled button.
    SquareButton button ("Connect", 0);
    // setText after setTexts overwrites both fields, so the on-state no longer keeps a text of its
    // own.
    button.setTexts ("Off", "On");
    button.setText ("Connected");
    EXPECT_EQ (button.offText, "Connected");
    EXPECT_EQ (button.onText, "Connected");
}

TEST (SquareButton, IconFillsTheLeftSquareOfAWideButton)
{
    // On a 100 by 40 button the icon fills the left 40 by 40 square. Pixels (20, 20) and (38, 38)
    // lie inside it and (42, 20) already shows the plain fill, so the 8 by 8 image is scaled up to
    // the button's height.
    SquareButton button ("", 0);
    button.setBounds (0, 0, 100, 40);
    button.setImage (makeSolid (8, 8, juce::Colours::red));
    const auto image = snapshot (button);

    EXPECT_EQ (image.getPixelAt (20, 20), juce::Colour (juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (38, 38), juce::Colour (juce::Colours::red));
    EXPECT_TRUE (coloursNear (image.getPixelAt (42, 20), juce::Colour (0xFF404244), 3));

    // An empty image removes the icon, and the square goes back to the plain fill.
    button.setImage ({});
    EXPECT_TRUE (coloursNear (snapshot (button).getPixelAt (20, 20), juce::Colour (0xFF404244), 3));
}

TEST (SquareButton, LongTextStaysBesideTheIcon)
{
    SquareButton button ("Symphonic Vintage Layers Wide", 0);
    button.setBounds (0, 0, 160, 40);
    button.setImage (makeSolid (8, 8, juce::Colours::red));
    const auto image = snapshot (button);

    // White text pixels may lie only right of x = 40, so a long label is kept beside the icon's
    // square rather than drawn over it.
    EXPECT_FALSE (imageContains (image.getClippedImage ({ 0, 0, 40, 40 }), juce::Colours::white, 60));
    EXPECT_TRUE (imageContains (image.getClippedImage ({ 40, 0, 120, 40 }), juce::Colours::white, 60));
}

TEST (QuickLabel, SizesItselfToItsText)
{
    // Covers a long caption, an empty string and a single character. The expected bounds come from
    // a default juce::Label font, so the test follows that font rather than fixed numbers.
    for (const juce::String text : { "Optional MIDI Keyboard Input:", "", "W" })
    {
        SCOPED_TRACE (text);
        QuickLabel label (text, 220, 830);
        const auto font = juce::Label().getFont();

        EXPECT_EQ (label.getText(), text);
        // Width is the string width rounded up and height is the font height plus 2, at the
        // position passed to the constructor. For the empty text this gives a width of 0.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (220, 830,
                                                            (int) std::ceil (font.getStringWidthFloat (text)),
                                                            (int) (font.getHeight() + 2.0f)));
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xFFFFFFFF));
        EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colour (0x00000000));
        EXPECT_EQ (label.getDescription(), text);
    }

    EXPECT_EQ (QuickLabel ("", 0, 0).getWidth(), 0);
}
