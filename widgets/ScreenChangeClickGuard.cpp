#include "widgets/ScreenChangeClickGuard.h"
#include "widgets/WindowSystemConnection.h"

#include <algorithm>
#include <limits>

namespace
{
bool takesClicks (juce::Component& component)
{
    bool clicksOnItself = false, clicksOnChildren = false;
    component.getInterceptsMouseClicks (clicksOnItself, clicksOnChildren);
    return clicksOnItself || clicksOnChildren;
}

// Whether the component, just hidden, stood over something of the window that shows: it
// took clicks, and a sibling below it, shown, lies partly under it.
bool coveredWhatShows (juce::Component& component)
{
    auto* parent = component.getParentComponent();
    if (parent == nullptr || ! parent->isShowing() || ! takesClicks (component))
        return false;

    const auto bounds = component.getBoundsInParent();
    for (auto* sibling : parent->getChildren())
    {
        if (sibling == &component)
            return false;
        if (sibling->isVisible() && sibling->getBoundsInParent().intersects (bounds))
            return true;
    }
    return false;
}

// Whether the component, just shown, lies over something of the window that shows: it takes
// clicks, and a shown sibling lies partly under it. Its place among them does not count: what
// appears is brought to the front after it is made visible as often as before.
bool liesOverWhatShows (juce::Component& component)
{
    auto* parent = component.getParentComponent();
    if (parent == nullptr || ! component.isShowing() || ! takesClicks (component))
        return false;

    const auto bounds = component.getBoundsInParent();
    for (auto* sibling : parent->getChildren())
        if (sibling != &component && sibling->isVisible() && sibling->getBoundsInParent().intersects (bounds))
            return true;
    return false;
}

// Shown as it will stay: neither it nor what holds it is being faded or moved, or translucent.
bool isFullyShown (juce::Component& component)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (c->getAlpha() < 1.0f || animator.isAnimating (c))
            return false;
    return true;
}

constexpr auto never = std::numeric_limits<juce::int64>::max();
// The framework counts a press with those close before it in time and place; one this long
// before counts with none.
constexpr juce::int64 longBeforeAnyClickMs = 24 * 60 * 60 * 1000;
} // namespace

// Over the window, taking the presses the guard judges and no others.
class ScreenChangeClickGuard::Shield : public juce::Component
{
public:
    explicit Shield (ScreenChangeClickGuard& g) : owner (g)
    {
        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
        setInterceptsMouseClicks (true, false);
    }

    bool hitTest (int x, int y) override
    {
        if (owner.clearingClickHistory)
            return true;
        if (owner.handingOn || isCurrentlyBlockedByAnotherModalComponent())
            return false;
        // Under a modal dialog of the window only the dialog takes presses: the framework
        // refuses the others as it would without the shield.
        if (auto* modal = getCurrentlyModalComponent(); modal != nullptr && ! isOver (*modal, { x, y }))
            return false;
        return owner.isGuarded ({ x, y });
    }

    bool isOver (juce::Component& other, juce::Point<int> where)
    {
        return other.isShowing() && getLocalArea (&other, other.getLocalBounds()).contains (where);
    }

    void mouseDown (const juce::MouseEvent& e) override  { owner.pressOnShield (e); }

    // The wheel scrolls what lies under the shield, at once.
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
    {
        if (auto* peer = getPeer())
            owner.handOn ([&] { peer->handleMouseWheel (e.source.getType(), peer->getComponent().getLocalPoint (this, e.position),
                                                        e.eventTime.toMilliseconds(), wheel, e.source.getIndex()); });
    }
    // A press swallowed here ends here too: its drag and release do nothing.

private:
    ScreenChangeClickGuard& owner;
};

ScreenChangeClickGuard::ScreenChangeClickGuard (juce::Component& r) : root (r)
{
    ShownAnew::add (*this);
}

ScreenChangeClickGuard::~ScreenChangeClickGuard()
{
    ShownAnew::remove (*this);
}

bool ScreenChangeClickGuard::isShield (const juce::Component* component)
{
    return dynamic_cast<const Shield*> (component) != nullptr;
}

void ScreenChangeClickGuard::componentShown (juce::Component& component)
{
    if (isShield (&component) || ! liesOverWhatShows (component))
        return;

    Area area;
    area.closed = false;
    area.appearing = true;
    area.appeared = &component;
    area.appearedAtMs = EventClock::monotonicNowMs();
    area.sinceMs = area.appearedAtMs;
    // Judged from its place when it appears: a list that rolls out of its box appears empty
    // and is not judged.
    if (auto* top = root.getTopLevelComponent())
        area.bounds = top->getLocalArea (&component, component.getLocalBounds());
    if (! area.bounds.isEmpty())
        addArea (std::move (area));
}

void ScreenChangeClickGuard::shownAnew (juce::Component& component)
{
    if (root.getTopLevelComponent() == component.getTopLevelComponent())
    {
        forgetAppearanceOf (component);
        componentShown (component);
    }
}

void ScreenChangeClickGuard::componentHidden (juce::Component& component)
{
    if (isShield (&component))
        return;

    forgetAppearanceOf (component);
    if (! coveredWhatShows (component))
        return;

    Area area;
    auto* top = root.getTopLevelComponent();
    area.bounds = top->getLocalArea (&component, component.getLocalBounds());
    area.sinceMs = EventClock::monotonicNowMs();
    addArea (area);

    // The window shows the close once the message thread is done with what closed it (an
    // answer that fetches a program from the web, say): the interval runs from then.
    juce::MessageManager::callAsync ([stillHere = std::weak_ptr<bool> (alive), this, id = lastAreaId]
    {
        if (stillHere.expired())
            return;
        for (auto& a : areas)
            if (a.id == id)
                a.sinceMs = EventClock::monotonicNowMs();
    });
}

void ScreenChangeClickGuard::addArea (Area area)
{
    // On top of the window, outside the root: the root's own listeners (the keyboard focus
    // rule) never hear a press the shield takes.
    auto* top = root.getTopLevelComponent();
    if (shield == nullptr)
        shield = std::make_unique<Shield> (*this);
    if (shield->getParentComponent() != top)
    {
        areas.clear();
        // A window keeps its children to itself in the framework; the shield is one it may
        // hold, as it neither lays out nor paints.
        top->juce::Component::addChildComponent (shield.get());
    }

    shield->setBounds (top->getLocalBounds());
    area.id = ++lastAreaId;
    areas.push_back (std::move (area));
    shield->setVisible (true);
    shield->toFront (false);
    startTimer (checkIntervalMs);
}

void ScreenChangeClickGuard::forgetAppearanceOf (juce::Component& component)
{
    areas.erase (std::remove_if (areas.begin(), areas.end(),
                                 [&] (const Area& a) { return a.appearing && a.appeared == &component; }),
                 areas.end());
}

void ScreenChangeClickGuard::noteFullyShown (juce::int64 nowMs)
{
    for (auto it = areas.begin(); it != areas.end();)
    {
        if (! it->appearing)
        {
            ++it;
            continue;
        }
        // Gone before it was fully shown: nothing stands there to press on.
        if (it->appeared == nullptr || ! it->appeared->isShowing())
        {
            it = areas.erase (it);
            continue;
        }
        if (isFullyShown (*it->appeared) || nowMs - it->appearedAtMs >= appearanceLimitMs)
        {
            it->appearing = false;
            it->sinceMs = nowMs;
        }
        ++it;
    }
}

bool ScreenChangeClickGuard::isGuarded (juce::Point<int> where) const
{
    return std::any_of (areas.begin(), areas.end(), [&] (const Area& a) { return a.bounds.contains (where); });
}

juce::int64 ScreenChangeClickGuard::endOf (const Area& area, bool blockedByModal) const
{
    if (area.appearing)
        return never;
    // What a close uncovered could not be pressed on while a modal window blocked it.
    return (area.closed && blockedByModal ? juce::jmax (area.sinceMs, modalSeenAtMs) : area.sinceMs) + intervalMs();
}

juce::int64 ScreenChangeClickGuard::pressesActAgainAt() const
{
    if (areas.empty())
        return 0;

    // While a modal dialog is up, presses act on it alone.
    const bool blockedByModal = juce::Component::getNumCurrentlyModalComponents() == 0;
    juce::int64 latest = 0;
    for (const auto& a : areas)
        latest = juce::jmax (latest, a.appearing ? EventClock::monotonicNowMs() + intervalMs() : endOf (a, blockedByModal));
    return clock.toEventTime (latest);
}

bool ScreenChangeClickGuard::isTooSoon (juce::Point<int> where, juce::int64 pressedAtEventMs, bool overModal) const
{
    const auto pressedAt = clock.toMonotonic (pressedAtEventMs);
    return std::any_of (areas.begin(), areas.end(), [&] (const Area& a)
    {
        return a.bounds.contains (where) && pressedAt < endOf (a, ! overModal);
    });
}

void ScreenChangeClickGuard::pressOnShield (const juce::MouseEvent& e)
{
    if (clearingClickHistory)
        return;

    // The press itself tells how late the events' clock runs, before it is judged by it.
    clock.learn (e);
    const auto pressedAt = e.eventTime.toMilliseconds();
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (isTooSoon (e.getPosition(), pressedAt, modal != nullptr && shield->isOver (*modal, e.getPosition())))
        return;

    // Made after the interval: the areas it lies in are over, and the press goes on to what
    // lies under them, as it would had the shield already gone.
    forgetAreasEndedBy (clock.toMonotonic (pressedAt));
    auto* peer = shield->getPeer();
    if (peer == nullptr)
        return;

    const auto inPeer = peer->getComponent().getLocalPoint (shield.get(), e.position);
    const auto type = e.source.getType();
    const auto index = e.source.getIndex();
    const auto send = [&] (juce::ModifierKeys mods, juce::int64 timeMs)
    {
        if (juce::ComponentPeer::isValidPeer (peer))
            peer->handleMouseEvent (type, inPeer, mods, e.pressure, e.orientation, timeMs, {}, index);
    };
    const auto released = e.mods.withoutMouseButtons();

    handOn ([&]
    {
        // Released here first, so that the framework finds the press's component anew.
        send (released, pressedAt);
        // The framework counts a press as a second click when the one before it was made close
        // in time and place, and that would be the shield's own press. A press and release the
        // shield takes, made long before, stands between them: the press handed on counts as one
        // click, and the user's next click counts with it exactly as without the shield.
        clearingClickHistory = true;
        send (e.mods, pressedAt - longBeforeAnyClickMs);
        send (released, pressedAt - longBeforeAnyClickMs);
        clearingClickHistory = false;
        send (e.mods, pressedAt);
    });
}

void ScreenChangeClickGuard::handOn (const std::function<void()>& throughTheWindow)
{
    // What it reaches may end the window, and the guard with it.
    const std::weak_ptr<bool> stillHere = alive;
    const EventClock::NotLearning notLearning (clock);
    handingOn = true;
    throughTheWindow();
    if (! stillHere.expired())
    {
        handingOn = false;
        clearingClickHistory = false;
    }
}

void ScreenChangeClickGuard::forgetAreasEndedBy (juce::int64 monotonicMs)
{
    areas.erase (std::remove_if (areas.begin(), areas.end(), [&] (const Area& a) { return endOf (a) <= monotonicMs; }),
                 areas.end());
}

void ScreenChangeClickGuard::timerCallback()
{
    const auto now = EventClock::monotonicNowMs();
    noteFullyShown (now);
    // A modal window (the progress window after a program's download, a question) blocks
    // the whole window: what a close uncovered becomes clickable only once it has gone.
    if (juce::Component::getNumCurrentlyModalComponents() > 0)
        modalSeenAtMs = now;

    const auto endedBy = now - lingerMs;
    if (std::any_of (areas.begin(), areas.end(), [&] (const Area& a) { return endOf (a) <= endedBy; }))
    {
        // A press made before then may still wait, unhandled, on the connection to the window
        // system (the message thread was busy): it is judged while its area still stands.
        const std::weak_ptr<bool> stillHere = alive;
        WindowSystemConnection::handleUnhandledEvents();
        if (stillHere.expired())
            return;
        forgetAreasEndedBy (endedBy);
    }

    if (areas.empty())
    {
        stopTimer();
        shield->setVisible (false);
    }
}
