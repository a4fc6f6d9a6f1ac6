#pragma once

#include "widgets/ComponentTreeFollower.h"
#include "widgets/EventClock.h"
#include "widgets/ShownAnew.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// A click acts only on what the user saw when pressing. Where the screen changed under the
// pointer, a press is ignored for the framework's double-click interval, judged by the time the
// press was made, however late the message thread handles it:
// - when something of the window that took clicks over what lies below it closes (a dialog, a
//   message that closes itself, a list, a form, a covering panel, a text-entry overlay; by a
//   click, a key or by itself), on the area it uncovered, from when the message thread is done
//   with what closed it: the rest of a double click whose first click closed it does nothing;
// - when such a thing appears (asked for long ago, or by the first click of the same gesture),
//   on its area, until it has been fully shown (its fade-in over) for the interval: the rest of
//   the click or double click that opened it, or a click meant for what was there, does nothing;
//   so too something shown that shows anew in place (a dialog opened again with other texts).
//
// A transparent shield on top of the window takes the presses on those areas. One made
// within the interval is swallowed with its drag and release. One made after it, which
// reaches the shield when the message thread was too busy to take the shield away in time,
// is handed on at once, at its own time, counted as a click of its own as it would have been
// without the shield: the shield steps aside and the press goes through the window again
// to whatever lies there, drags included; the wheel scrolls what lies there. The shield goes
// a while after the interval, once every event the window system had sent by then has been
// judged. A modal window that comes after a close (the progress window, a question) blocks
// the whole window: the interval of what the close uncovered then runs from its end.
class ScreenChangeClickGuard : private ComponentTreeFollower::Client,
                               private ShownAnew::Listener,
                               private juce::Timer
{
public:
    explicit ScreenChangeClickGuard (juce::Component& root);
    ~ScreenChangeClickGuard() override;

    // Whether presses on something that closed or appeared are still judged.
    bool isGuarding() const noexcept  { return ! areas.empty(); }

    // The time, on the clock the pointer events carry, from which presses made anywhere act
    // again (at least the interval from now while something appearing is not yet fully shown);
    // 0 while nothing is guarded.
    juce::int64 pressesActAgainAt() const;

    // Now, as the guard reads the clock the pointer events carry.
    juce::int64 eventClockNow() const  { return clock.nowOnEventClock(); }

    static int intervalMs()  { return juce::MouseEvent::getDoubleClickTimeout(); }

    // Whether the component is a guard's shield, which a modal dialog of the window lets take
    // the presses on it.
    static bool isShield (const juce::Component* component);

    // How long the shield stays beyond the interval, handing on what comes: a press made
    // within the interval that a busy message thread handles up to this late is still
    // judged (where the window system's queue cannot be looked into, too).
    static constexpr int lingerMs = 1000;
    static constexpr int checkIntervalMs = 25;
    // The kit's fades take at most a few hundred milliseconds: something that has not become
    // opaque by then is shown as it stays (drawn translucent).
    static constexpr int appearanceLimitMs = 2000;

private:
    class Shield;

    struct Area
    {
        int id = 0;
        juce::Rectangle<int> bounds; // in the shield's parent
        // Uncovered by a close, or taken by something that appeared.
        bool closed = true;
        // On the monotonic clock: the close was handled, or what appeared had been fully shown.
        juce::int64 sinceMs = 0;
        // Something that appeared and is not yet fully shown: presses on it are ignored, and
        // the interval has not started.
        bool appearing = false;
        juce::Component::SafePointer<juce::Component> appeared;
        juce::int64 appearedAtMs = 0;
    };

    void componentShown (juce::Component& component) override;
    void componentHidden (juce::Component& component) override;
    void shownAnew (juce::Component& component) override;
    void timerCallback() override;

    void addArea (Area area);
    void forgetAppearanceOf (juce::Component& component);
    void noteFullyShown (juce::int64 nowMs);
    void pressOnShield (const juce::MouseEvent& e);
    // Sends events through the window with the shield out of their way.
    void handOn (const std::function<void()>& throughTheWindow);
    bool isGuarded (juce::Point<int> where) const;
    // When presses on the area act again (monotonic): the interval after it was fully shown, or
    // after its close, or, where a modal window blocked the presses meanwhile (`blockedByModal`),
    // after the end of that window.
    juce::int64 endOf (const Area& area, bool blockedByModal = true) const;
    // `overModal`: pressed on the modal dialog of the window, which no modal window blocks.
    bool isTooSoon (juce::Point<int> where, juce::int64 pressedAtEventMs, bool overModal) const;
    void forgetAreasEndedBy (juce::int64 monotonicMs);

    juce::Component& root;
    EventClock clock;
    std::unique_ptr<Shield> shield;
    std::vector<Area> areas;
    int lastAreaId = 0;
    // While the shield hands a press or the wheel on, it takes none itself.
    bool handingOn = false;
    // While the shield takes a press of its own making that clears the framework's memory of
    // recent clicks (so that the press handed on counts as the click it is).
    bool clearingClickHistory = false;
    // The last time (monotonic) a modal window was seen while areas were guarded.
    juce::int64 modalSeenAtMs = 0;
    // Gone with the guard: after a call that may end it (the window's events handled) the
    // guard looks whether it is still there.
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    ComponentTreeFollower follower { root, *this };

    JUCE_DECLARE_NON_COPYABLE (ScreenChangeClickGuard)
};
