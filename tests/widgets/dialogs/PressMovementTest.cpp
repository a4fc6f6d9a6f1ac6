// A press is a drag by its movement alone. The framework's own flag also calls every press
// held longer than 300 ms a drag; the presses here run through a real window's mouse source,
// with the times of the events given, so no test waits for a press to grow long.
#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/PressMovement.h"

#include <optional>
#include <vector>

using testsupport::hasDisplay;

namespace
{
// Records what the release of each press says.
struct ReleaseRecorder : public juce::Component
{
    void mouseUp (const juce::MouseEvent& e) override
    {
        dragged = pressWasDragged (e);
        frameworkDragged = e.mouseWasDraggedSinceMouseDown();
    }

    std::optional<bool> dragged;
    bool frameworkDragged = false;
};

struct Gesture
{
    const char* what;
    int heldMs;
    std::vector<juce::Point<float>> movesWhileDown; // offsets from the press point
    juce::Point<float> releasedAt;                  // offset from the press point
    bool drag;
};
} // namespace

TEST (PressMovement, ThroughAWindowOnlyMovementMakesADrag)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";

    const Gesture gestures[] = {
        { "50 ms, still",                           50,   {},                      {},        false },
        { "300 ms, still",                          300,  {},                      {},        false },
        { "301 ms, still",                          301,  {},                      {},        false },
        { "0.5 s, still",                           500,  {},                      {},        false },
        { "1 s, still",                             1000, {},                      {},        false },
        { "2 s, still",                             2000, {},                      {},        false },
        { "50 ms, 3 px",                            50,   { { 3, 0 } },            { 3, 0 },  false },
        { "2 s, 3 px",                              2000, { { 0, 3 } },            { 0, 3 },  false },
        { "50 ms, 4 px",                            50,   { { 4, 0 } },            { 4, 0 },  true },
        { "50 ms, 3 px each way",                   50,   { { 3, 3 } },            { 3, 3 },  true },
        { "2 s, 4 px",                              2000, { { 0, -4 } },           { 0, -4 }, true },
        { "1 s, 10 px away and back to the start",  1000, { { 10, 0 }, { 0, 0 } }, {},        true },
        { "50 ms, 10 px away and back to the start", 50,  { { 10, 0 }, { 0, 0 } }, {},        true },
    };

    ReleaseRecorder recorder;
    recorder.setBounds (100, 100, 200, 200);
    recorder.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    recorder.setVisible (true);
    auto* peer = recorder.getPeer();
    ASSERT_NE (peer, nullptr);

    const juce::Point<float> start { 100.0f, 100.0f };
    const juce::ModifierKeys down { juce::ModifierKeys::leftButtonModifier };
    auto time = testsupport::eventClockNow();
    const auto send = [&] (juce::Point<float> at, juce::ModifierKeys mods, juce::int64 when)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, when);
    };

    for (const auto& g : gestures)
    {
        SCOPED_TRACE (g.what);
        recorder.dragged.reset();
        // Far apart in time, so no press joins the one before into a double click.
        time += 10000;
        send (start, {}, time);
        const auto pressedAt = time + 1;
        send (start, down, pressedAt);
        for (size_t i = 0; i < g.movesWhileDown.size(); ++i)
            send (start + g.movesWhileDown[i], down, pressedAt + 1 + (juce::int64) i);
        send (start + g.releasedAt, {}, pressedAt + g.heldMs);

        ASSERT_TRUE (recorder.dragged.has_value());
        EXPECT_EQ (*recorder.dragged, g.drag);
        // The framework's flag, which the helper must not follow for a long press held still.
        EXPECT_EQ (recorder.frameworkDragged, g.drag || g.heldMs > 300);
    }

    recorder.removeFromDesktop();
}

// Events made by code belong to no press of the mouse source: their two ends decide, on the
// screen, and a flag the framework left clear is taken as it is.
TEST (PressMovement, AnEventMadeByCodeIsJudgedByItsEnds)
{
    struct Row
    {
        const char* what;
        bool flagged;
        juce::Point<float> releasedAt;
        float scale;
        bool drag;
    };
    const Row rows[] = {
        { "held long, still",                   true,  {},        1.0f, false },
        { "held long, 3 px",                    true,  { 3, 0 },  1.0f, false },
        { "4 px",                               true,  { 0, 4 },  1.0f, true },
        { "unflagged: neither moved nor held",  false, { 40, 0 }, 1.0f, false },
        { "3 px inside a component scaled 1.5", true,  { 3, 0 },  1.5f, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        juce::Component parent, c;
        parent.addAndMakeVisible (c);
        c.setBounds (0, 0, 100, 100);
        c.setTransform (juce::AffineTransform::scale (row.scale));
        const juce::Point<float> pressedAt { 10.0f, 10.0f };

        const auto release = testsupport::mouseAt (c, pressedAt + row.releasedAt, testsupport::leftButton, row.flagged,
                                                   pressedAt, 1, 1000);
        EXPECT_EQ (pressWasDragged (release), row.drag);
    }
}
