// Focus, modal blocking and key routing need a real window: these tests run on a
// (virtual) display and skip without one.
#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"
#include "tests/support/GuiTestSupport.h"
#include "widgets/MobileStyleTextEditor.h"
#include "widgets/TextFieldWithLabel.h"
#include "widgets/VynDialogWindow.h"

#include <optional>

using testsupport::hasDisplay;

namespace
{
// A desktop window whose input is injected through its peer, as the windowing system would.
// It holds the keyboard focus from the start, on a small child of its own: a window whose
// focus arrives late would otherwise hand it to the first child that wants it (an overlay's
// editor, say) whenever the windowing system gets round to it.
class TestWindow : public juce::Component
{
public:
    TestWindow()
    {
        setSize (900, 600);
        focusHolder.setWantsKeyboardFocus (true);
        focusHolder.setBounds (0, 0, 1, 1);
        addAndMakeVisible (focusHolder);
        addToDesktop (0);
        setVisible (true);
        toFront (true);
        holdsFocus = pumpUntil ([this]
        {
            focusHolder.grabKeyboardFocus();
            return focusHolder.hasKeyboardFocus (false);
        });
    }

    ~TestWindow() override
    {
        removeFromDesktop();
    }

    juce::ComponentPeer& peer() const
    {
        auto* p = getPeer();
        jassert (p != nullptr);
        return *p;
    }

    juce::Point<float> centreOf (juce::Component& c) const
    {
        return getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    void mouse (juce::Point<float> position, juce::ModifierKeys mods)
    {
        time += 50;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, time);
        pumpPostedMessages();
    }

    void click (juce::Point<float> position)
    {
        drag (position, position);
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        mouse (from, {});
        mouse (from, juce::ModifierKeys::leftButtonModifier);
        if (to != from)
            mouse (to, juce::ModifierKeys::leftButtonModifier);
        mouse (to, {});
    }

    // The key as the window receives it, and whatever it posted handled.
    void press (const juce::KeyPress& key)
    {
        peer().handleKeyPress (key);
        pumpPostedMessages();
    }

    juce::Component focusHolder;
    bool holdsFocus = false;

private:
    juce::int64 time = testsupport::eventClockNow();
};

#define REQUIRE_DISPLAY() \
    if (! hasDisplay()) GTEST_SKIP() << "no display"

// The editor of the overlay has the keyboard focus and the overlay has faded in.
bool overlayReady (MobileStyleTextEditor& overlay)
{
    return pumpUntil ([&] { return overlay.editor.hasKeyboardFocus (false) && overlay.getAlpha() == 1.0f; });
}

bool nothingAnimates()
{
    return pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
}

// Whether a fade was under way at the moment the component was hidden.
struct FadeWatch : public juce::ComponentListener
{
    explicit FadeWatch (juce::Component& c) : component (c) { component.addComponentListener (this); }
    ~FadeWatch() override { component.removeComponentListener (this); }

    void componentVisibilityChanged (juce::Component& c) override
    {
        if (! c.isVisible())
            fadingWhenHidden = juce::Desktop::getInstance().getAnimator().isAnimating();
    }

    juce::Component& component;
    std::optional<bool> fadingWhenHidden;
};

struct ModalDialog : public ::testing::Test
{
    ModalDialog()
    {
        if (! hasDisplay())
            return;

        window = std::make_unique<TestWindow>();
        EXPECT_TRUE (window->holdsFocus);
        other.setBounds (20, 20, 200, 30);
        window->addAndMakeVisible (other);
        behind.setBounds (20, 550, 100, 30);
        behind.onClick = [this] { ++behindClicks; };
        window->addAndMakeVisible (behind);

        dialog.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xFA303030));
        dialog.setTransform (juce::AffineTransform::scale (1.5f));
        window->addChildComponent (dialog);
    }

    ~ModalDialog() override
    {
        dialog.Close();
        nothingAnimates();
        if (window != nullptr)
            window->removeAllChildren();
    }

    SquareButton& okButton()
    {
        for (auto* child : dialog.getChildren())
            if (child->getName() == "OK")
                return *dynamic_cast<SquareButton*> (child);
        std::abort();
    }

    std::function<void (bool)> record()
    {
        return [this] (bool result) { results.push_back (result); };
    }

    juce::TextEditor other;
    juce::TextButton behind { "behind" };
    int behindClicks = 0;
    VynDialogWindow dialog { false, true };
    std::vector<bool> results;
    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST_F (ModalDialog, BlocksTheWindowAndTakesItsKeys)
{
    REQUIRE_DISPLAY();
    other.grabKeyboardFocus();
    ASSERT_TRUE (other.hasKeyboardFocus (false));

    dialog.Open (3, "Delete?", "", record());
    ASSERT_TRUE (nothingAnimates());

    // Typing and clicking elsewhere in the window reach nothing while the dialog is up.
    window->press (juce::KeyPress ('x', {}, 'x'));
    window->click (window->centreOf (behind));
    EXPECT_EQ (other.getText(), "");
    EXPECT_EQ (behindClicks, 0);
    EXPECT_TRUE (results.empty());

    // Keys pressed anywhere are routed to the dialog.
    window->press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (results, std::vector<bool> { true });
    EXPECT_FALSE (dialog.isVisible());

    dialog.Open (3, "Delete?", "", record());
    ASSERT_TRUE (nothingAnimates());
    window->press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (results, (std::vector<bool> { true, false }));

    dialog.Open (0, "Info", "", record());
    ASSERT_TRUE (nothingAnimates());
    window->click (window->centreOf (okButton()));
    EXPECT_EQ (results, (std::vector<bool> { true, false, true }));
    EXPECT_FALSE (dialog.isVisible());

    // Once closed, the window works again.
    window->click (window->centreOf (behind));
    EXPECT_EQ (behindClicks, 1);
}

TEST_F (ModalDialog, ReturnStillWorksAfterAPressOnOkWasDraggedOff)
{
    REQUIRE_DISPLAY();
    dialog.Open (3, "Store?", "", record());
    ASSERT_TRUE (nothingAnimates());

    // A press on OK dragged onto the dialog's body and released there: no click, and the
    // button has not become a focus target that swallows Return.
    window->drag (window->centreOf (okButton()), window->centreOf (dialog));
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (dialog.isVisible());

    window->press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (results, std::vector<bool> { true });
}

TEST_F (ModalDialog, PressOnTheBodyFocusesButDoesNotMoveAFixedDialog)
{
    REQUIRE_DISPLAY();
    other.grabKeyboardFocus();
    dialog.Open (0, "Info", "", record());
    ASSERT_TRUE (nothingAnimates());
    const auto start = dialog.getPosition();

    window->drag (window->centreOf (dialog), window->centreOf (dialog) + juce::Point<float> (40.0f, 30.0f));

    EXPECT_TRUE (dialog.hasKeyboardFocus (false));
    EXPECT_EQ (dialog.getPosition(), start);
    EXPECT_TRUE (results.empty());
}

TEST (OverlayOnScreen, TakesTheKeysTypedAsItOpens)
{
    REQUIRE_DISPLAY();
    TestWindow window;
    ASSERT_TRUE (window.holdsFocus);
    MobileStyleTextEditor overlay (0, "");
    overlay.setBounds (window.getLocalBounds());
    window.addChildComponent (overlay);
    juce::StringArray confirmed;
    overlay.onConfirm = [&] (const juce::String& text) { confirmed.add (text); };

    // A key typed at once, while the overlay is still fading in, lands in its editor and
    // replaces the text it opened with.
    overlay.ShowHide (true, "Resonance", "1", 200, 36);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_TRUE (overlay.editor.hasKeyboardFocus (false));
    window.press (juce::KeyPress ('2', {}, '2'));
    EXPECT_EQ (overlay.editor.getText(), "2");
    ASSERT_TRUE (overlayReady (overlay));

    // Typed keys reach the editor; Return confirms and fades the overlay out.
    FadeWatch fade (overlay);
    window.press (juce::KeyPress ('5', {}, '5'));
    window.press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (confirmed, juce::StringArray ("25"));
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (fade.fadingWhenHidden, std::optional<bool> (true));

    // Escape and a click beside the editor close it without confirming.
    overlay.ShowHide (true, "Resonance", "12", 200, 36);
    ASSERT_TRUE (overlayReady (overlay));
    window.press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (overlay.isVisible());

    overlay.ShowHide (true, "Resonance", "12", 200, 36);
    ASSERT_TRUE (overlayReady (overlay));
    window.click ({ 450.0f, 500.0f });
    EXPECT_FALSE (overlay.isVisible());

    // OK confirms.
    overlay.ShowHide (true, "Resonance", "7", 200, 36);
    ASSERT_TRUE (overlayReady (overlay));
    window.click (window.centreOf (*overlay.okButton));
    EXPECT_EQ (confirmed, juce::StringArray ({ "25", "7" }));
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (nothingAnimates());
}

TEST (OverlayOnScreen, ANumberFieldTakesOnlyDigitsTypedOverTheShownValue)
{
    REQUIRE_DISPLAY();
    TestWindow window;
    ASSERT_TRUE (window.holdsFocus);
    MobileStyleTextEditor overlay (0, "");
    overlay.setInputRestriction (3, "0123456789");
    overlay.setBounds (window.getLocalBounds());
    window.addChildComponent (overlay);
    juce::StringArray confirmed;
    overlay.onConfirm = [&] (const juce::String& text) { confirmed.add (text); };

    struct Case { const char* shown; const char* keys; const char* confirmed; };
    const Case cases[] = {
        { "64", "100", "100" },     // not 64100
        { "64", "abc", "64" },      // nothing taken: the shown value stays
        { "64", "4a2-", "42" },
        { "OFF", "5", "5" },        // what was shown need not be digits
        { "7", "12345", "123" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.shown) + " " + c.keys);
        confirmed.clear();
        overlay.ShowHide (true, "Cutoff", c.shown, 200, 36);
        ASSERT_TRUE (overlayReady (overlay));
        for (auto key : juce::String (c.keys))
            window.press (juce::KeyPress ((int) key, {}, key));
        window.press (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_EQ (confirmed, juce::StringArray (c.confirmed));
        ASSERT_TRUE (nothingAnimates());
    }
}

TEST (TextFieldOnScreen, ReportsLosingTheFocus)
{
    REQUIRE_DISPLAY();
    TestWindow window;
    ASSERT_TRUE (window.holdsFocus);
    TextFieldWithLabel field ("UserName", "User Name:", "", 120, 360, 32);
    juce::TextEditor elsewhere;
    elsewhere.setBounds (0, 100, 200, 30);
    window.addAndMakeVisible (field);
    window.addAndMakeVisible (elsewhere);
    int focusLosses = 0;
    field.onFocusLost = [&] { ++focusLosses; };

    field.editor->grabKeyboardFocus();
    ASSERT_TRUE (field.editor->hasKeyboardFocus (false));
    window.press (juce::KeyPress ('a', {}, 'a'));
    EXPECT_EQ (field.editor->getText(), "a");
    EXPECT_EQ (focusLosses, 0);

    elsewhere.grabKeyboardFocus();
    pumpPostedMessages();
    EXPECT_EQ (focusLosses, 1);
}
