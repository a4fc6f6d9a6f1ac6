/*
 * Drives a one-octave MidiKeyboardWithOverlays with synthetic mouse events and pixel snapshots. A
 * fixture connects the keyboard's MidiKeyboardState to a recorder, so the tests see every note-on
 * and note-off, and it captures each note passed to onPopupClick. The tests check that a popup
 * click reports a key and plays nothing, and that an ordinary click plays on the chosen channel.
 * They also check which colour an overlay is drawn in, the arithmetic of the static velocity
 * read-out, and when the velocity bubble shows. Tests that need the keyboard to find the key under
 * the mouse skip when no display is available.
 */
#include "tests/support/GuiTestSupport.h"
#include "tests/support/SelfReplacingHandler.h"
#include "widgets/MidiKeyboardWithOverlays.h"

using namespace testsupport;

namespace
{
struct NoteRecorder : juce::MidiKeyboardState::Listener
{
    // Channel and note are packed into one int as channel * 1000 + note, so one array comparison
    // checks both; for example, channel 3, note 60 is stored as 3060.
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float) override { ons.add (channel * 1000 + note); }
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float) override { offs.add (channel * 1000 + note); }
    juce::Array<int> ons, offs;
};

// One octave from C4 (60): seven white keys of 20 pixels, 100 pixels tall.
struct KeyboardFixture
{
    KeyboardFixture()
    {
        state.addListener (&recorder);
        // Notes 60 to 71 give seven white keys, and 7 × 20 pixels matches the 140-pixel width set
        // below.
        keyboard.setAvailableRange (60, 71);
        keyboard.setKeyWidth (20.0f);
        keyboard.setBounds (0, 0, 140, 100);
        // The keyboard goes on the desktop only when a display exists; the tests that need it skip
        // otherwise.
        if (hasDisplay())
            putOnDesktop (keyboard);
        keyboard.onPopupClick = [this] (int note) { popupNotes.add (note); };
    }

    // The destructor body runs before any member is destroyed, so the listener is removed while
    // both state and recorder still exist.
    ~KeyboardFixture() { state.removeListener (&recorder); }

    juce::MidiKeyboardState state;
    NoteRecorder recorder;
    // The keyboard is declared after state because members are built in declaration order and it
    // takes state by reference.
    MidiKeyboardWithOverlays keyboard { state, juce::MidiKeyboardComponent::horizontalKeyboard };
    juce::Array<int> popupNotes;
};

// x 10 is the middle of the first white key (0–20) and x 30 the middle of the second (D4, note
// 62); y 90 lies low, where only white keys are.
const juce::Point<float> overC4 { 10.0f, 90.0f };
const juce::Point<float> overD4 { 30.0f, 90.0f };
} // namespace

TEST (MidiKeyboardWithOverlays, PopupClickReportsKeyAndPlaysNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "keys are looked up only inside a window";

    // Both a right-button press and a left-button press with Ctrl are expected to act as a popup
    // click.
    const juce::ModifierKeys popupMods[] = {
        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier),
    };

    for (auto mods : popupMods)
    {
        KeyboardFixture f;
        // The press is on C4 but the release is on D4; the expected report is 62, so the key under
        // the release is the one reported.
        f.keyboard.mouseDown (mouseAt (f.keyboard, overC4, mods));
        f.keyboard.mouseDrag (mouseAt (f.keyboard, overD4, mods, true, overC4));
        f.keyboard.mouseUp (mouseAt (f.keyboard, overD4, mods, true, overC4));
        f.keyboard.mouseDown (mouseAt (f.keyboard, overC4, mods));
        // x 300 is past the 140-pixel keyboard, so this release is expected to report -1.
        f.keyboard.mouseUp (mouseAt (f.keyboard, { 300.0f, 50.0f }, mods, true, overC4));

        EXPECT_TRUE (f.recorder.ons.isEmpty());
        EXPECT_TRUE (f.recorder.offs.isEmpty());
        ASSERT_EQ (f.popupNotes.size(), 2);
        EXPECT_EQ (f.popupNotes[0], 62);
        EXPECT_EQ (f.popupNotes[1], -1) << "released outside the keys";
    }

    // With no callback set, a right click must still play no note.
    KeyboardFixture withoutCallback;
    withoutCallback.keyboard.onPopupClick = nullptr;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    withoutCallback.keyboard.mouseDown (mouseAt (withoutCallback.keyboard, overC4, right));
    withoutCallback.keyboard.mouseUp (mouseAt (withoutCallback.keyboard, overC4, right));
    EXPECT_TRUE (withoutCallback.recorder.ons.isEmpty());
}

TEST (MidiKeyboardWithOverlays, PopupHandlerMayReplaceItsOwnCallback)
{
    KeyboardFixture f;
    juce::StringArray log;
    // The handler replaces onPopupClick from inside its own call; one click must log exactly one
    // "replaced popup" entry.
    installSelfReplacingHandler (f.keyboard.onPopupClick, log, "popup");

    f.keyboard.mouseDown (mouseAt (f.keyboard, overC4, rightButton));
    f.keyboard.mouseUp (mouseAt (f.keyboard, overC4, rightButton));
    EXPECT_EQ (log, juce::StringArray ("replaced popup"));
}

TEST (MidiKeyboardWithOverlays, OrdinaryClickPlaysOnItsChannel)
{
    if (! hasDisplay())
        GTEST_SKIP() << "keys are looked up only inside a window";

    KeyboardFixture f;
    // Channel 3 turns C4 into 3060 in both the on and off records.
    f.keyboard.setMidiChannel (3);
    f.keyboard.mouseDown (mouseAt (f.keyboard, overC4));
    f.keyboard.mouseUp (mouseAt (f.keyboard, overC4));

    EXPECT_EQ (f.recorder.ons, juce::Array<int> ({ 3060 }));
    EXPECT_EQ (f.recorder.offs, juce::Array<int> ({ 3060 }));
    EXPECT_TRUE (f.popupNotes.isEmpty());
}

TEST (MidiKeyboardWithOverlays, FirstOverlayOfANoteIsDrawnInItsOrTheDefaultColour)
{
    KeyboardFixture f;
    const auto plainImage = snapshot (f.keyboard);
    // (30, 90) is in D4's white key; (25, 20) falls inside the 10 × 20 overlay placed at x 20, y
    // 10 for note 61.
    const juce::Point<int> onWhite (30, 90), onBlack (25, 20);

    f.keyboard.overlays.add ({ 62, { 20.0f, 80.0f, 20.0f, 20.0f }, juce::Colour (0xFF0000FF) });
    // Two overlays for note 62: only the first, blue, is expected at the pixel.
    f.keyboard.overlays.add ({ 62, { 20.0f, 80.0f, 20.0f, 20.0f }, juce::Colour (0xFF00FF00) });
    // An overlay colour that is fully transparent stands for the default colour. The expected
    // defaults differ by note: half-alpha yellow for 61 and half-alpha red for 64. These are
    // compared with coloursNear because blending rounds.
    f.keyboard.overlays.add ({ 61, { 20.0f, 10.0f, 10.0f, 20.0f }, juce::Colour (0x00000000) });
    f.keyboard.overlays.add ({ 64, { 40.0f, 80.0f, 20.0f, 20.0f }, juce::Colour (0x00000000) });
    const auto image = snapshot (f.keyboard);

    EXPECT_EQ (image.getPixelAt (onWhite.x, onWhite.y), juce::Colour (0xFF0000FF));
    EXPECT_TRUE (coloursNear (image.getPixelAt (onBlack.x, onBlack.y),
                              plainImage.getPixelAt (onBlack.x, onBlack.y).overlaidWith (juce::Colour (0x80FFFF00))));
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 90), plainImage.getPixelAt (50, 90).overlaidWith (juce::Colour (0x80FF0000))));
}

TEST (MidiKeyboardWithOverlays, VelocityReadOutScalesMouseHeightOverKeyHeight)
{
    struct Row { int mouseY; float keyHeight; bool shown; int readOut; };
    // The rows fit mouseY / (keyHeight − 1) × 127. For example, 50 / 99 × 127 ≈ 64.1 gives 64,
    // while 99 / 99 and 1 / 1 both give 127. Key heights under 2 show nothing.
    const Row rows[] = {
        { 50, 100.0f, true, 64 },
        { 0, 100.0f, true, 0 },
        { 99, 100.0f, true, 127 },
        { 1, 2.0f, true, 127 },
        { 1, 1.9f, false, 0 },
        { 0, 1.0f, false, 0 },
        { 0, 0.0f, false, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.mouseY) + " over " + juce::String (row.keyHeight));
        int readOut = 0;
        EXPECT_EQ (MidiKeyboardWithOverlays::velocityReadOut (row.mouseY, row.keyHeight, readOut), row.shown);
        // The read-out is checked only when shown; on a hidden result its value is not part of the
        // contract.
        if (row.shown)
        {
            EXPECT_EQ (readOut, row.readOut);
        }
    }
}

TEST (MidiKeyboardWithOverlays, VelocityBubbleShowsOnlyOverAKey)
{
    if (! hasDisplay())
        GTEST_SKIP() << "keys are looked up only inside a window";

    KeyboardFixture f;
    f.keyboard.showVelocity = true;

    // x 300 lies outside the keyboard, so no key is under the mouse and the bubble stays hidden.
    f.keyboard.mouseMove (mouseAt (f.keyboard, { 300.0f, 50.0f }));
    EXPECT_FALSE (f.keyboard.velocityBubble.isVisible());

    f.keyboard.mouseMove (mouseAt (f.keyboard, overC4));
    EXPECT_TRUE (f.keyboard.velocityBubble.isVisible());
}
