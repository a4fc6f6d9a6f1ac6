#pragma once

#include "widgets/ComponentTreeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// A click acts only on what was on screen when it was pressed. When something of the window
// that took clicks over what lies below it closes (a dialog, a message that closes itself, a
// list, a form, a covering panel, a text-entry overlay; by a click, a key or by itself), a
// press on the area it uncovered is ignored for the framework's double-click interval,
// judged by the press's own time: the rest of a double click whose first click closed it does
// nothing, however late the message thread handles it.
//
// A transparent shield on top of the window takes the presses on those areas. One made
// within the interval is swallowed with its drag and release. One made after it, which
// reaches the shield when the message thread was too busy to take the shield away in time,
// is handed on at once: the shield steps aside and the press goes through the window again
// to whatever lies there, drags included; the wheel scrolls what lies there. The interval
// runs from when the message thread is done with what closed it; the shield goes a while
// after it, once every event the window system had sent by then has been judged. A modal window that
// comes meanwhile (the progress window, a question) blocks the whole window: the interval
// then runs from its end.
class UncoveredClickGuard : private ComponentTreeFollower::Client,
                            private juce::Timer
{
public:
    explicit UncoveredClickGuard (juce::Component& root);
    ~UncoveredClickGuard() override;

    // Whether presses on something a close uncovered are still judged.
    bool isGuarding() const noexcept  { return ! areas.empty(); }

    // The time (on the clock's base, as events carry it) from which presses made anywhere act
    // again; 0 while nothing is guarded.
    juce::int64 pressesActAgainAt() const;

    static int intervalMs()  { return juce::MouseEvent::getDoubleClickTimeout(); }

    // How long the shield stays beyond the interval, handing on what comes: a press made
    // within the interval that a busy message thread handles up to this late is still
    // judged (where the window system's queue cannot be looked into, too).
    static constexpr int lingerMs = 1000;
    static constexpr int checkIntervalMs = 25;

private:
    class Shield;

    struct Area
    {
        juce::Rectangle<int> bounds; // in the shield's parent
        juce::int64 closedAtMs;
    };

    void componentHidden (juce::Component& component) override;
    void timerCallback() override;

    void guard (juce::Component& closed);
    void pressOnShield (const juce::MouseEvent& e);
    // Sends an event through the window with the shield out of its way.
    void handOn (const std::function<void()>& throughTheWindow);
    bool isGuarded (juce::Point<int> where) const;
    // When presses on the area act again: the interval after its close, or after the end of
    // a modal window that blocked the presses meanwhile.
    juce::int64 endOf (const Area& area) const;
    bool isTooSoon (juce::Point<int> where, juce::int64 pressedAtMs) const;
    void forgetAreasEndedBy (juce::int64 timeMs);

    juce::Component& root;
    std::unique_ptr<Shield> shield;
    std::vector<Area> areas;
    // While the shield hands a press or the wheel on, it takes none itself.
    bool handingOn = false;
    // The last time a modal window was seen while areas were guarded.
    juce::int64 modalSeenAtMs = 0;
    // Gone with the guard: after a call that may end it (the window's events handled) the
    // guard looks whether it is still there.
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    ComponentTreeFollower follower { root, *this };

    JUCE_DECLARE_NON_COPYABLE (UncoveredClickGuard)
};
