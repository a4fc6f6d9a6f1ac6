#include "widgets/UncoveredClickGuard.h"
#include "widgets/WindowSystemConnection.h"

#include <algorithm>

namespace
{
// Whether the component, just hidden, stood over something of the window that shows: it
// took clicks, and a sibling below it, shown, lies partly under it.
bool coveredWhatShows (juce::Component& component)
{
    auto* parent = component.getParentComponent();
    bool clicksOnItself = false, clicksOnChildren = false;
    component.getInterceptsMouseClicks (clicksOnItself, clicksOnChildren);
    if (parent == nullptr || ! parent->isShowing() || ! (clicksOnItself || clicksOnChildren))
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
} // namespace

// Over the window, taking the presses the guard judges and no others.
class UncoveredClickGuard::Shield : public juce::Component
{
public:
    explicit Shield (UncoveredClickGuard& g) : owner (g)
    {
        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
        setInterceptsMouseClicks (true, false);
    }

    bool hitTest (int x, int y) override
    {
        // Under a modal dialog only the dialog takes presses, and it came after the close,
        // so it uncovered nothing: the shield, the dialog's outsider, would only refuse them.
        return ! owner.handingOn && ! isCurrentlyBlockedByAnotherModalComponent() && owner.isGuarded ({ x, y });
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
    UncoveredClickGuard& owner;
};

UncoveredClickGuard::UncoveredClickGuard (juce::Component& r) : root (r)
{
}

UncoveredClickGuard::~UncoveredClickGuard() = default;

void UncoveredClickGuard::componentHidden (juce::Component& component)
{
    if (shield != nullptr && &component == shield.get())
        return;
    if (coveredWhatShows (component))
        guard (component);
}

void UncoveredClickGuard::guard (juce::Component& closed)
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
    areas.push_back ({ shield->getLocalArea (&closed, closed.getLocalBounds()), juce::Time::currentTimeMillis() });

    // The window shows the close once the message thread is done with what closed it (an
    // answer that fetches a program from the web, say): the interval runs from then.
    juce::MessageManager::callAsync ([stillHere = std::weak_ptr<bool> (alive), this, closedAt = areas.back().closedAtMs]
    {
        if (stillHere.expired())
            return;
        const auto now = juce::Time::currentTimeMillis();
        for (auto& a : areas)
            if (a.closedAtMs == closedAt)
                a.closedAtMs = now;
    });
    shield->setVisible (true);
    shield->toFront (false);
    startTimer (checkIntervalMs);
}

bool UncoveredClickGuard::isGuarded (juce::Point<int> where) const
{
    return std::any_of (areas.begin(), areas.end(), [&] (const Area& a) { return a.bounds.contains (where); });
}

juce::int64 UncoveredClickGuard::endOf (const Area& area) const
{
    return juce::jmax (area.closedAtMs, modalSeenAtMs) + intervalMs();
}

juce::int64 UncoveredClickGuard::pressesActAgainAt() const
{
    juce::int64 latest = 0;
    for (const auto& a : areas)
        latest = juce::jmax (latest, endOf (a));
    return latest;
}

bool UncoveredClickGuard::isTooSoon (juce::Point<int> where, juce::int64 pressedAtMs) const
{
    return std::any_of (areas.begin(), areas.end(), [&] (const Area& a)
    {
        return a.bounds.contains (where) && pressedAtMs < endOf (a);
    });
}

void UncoveredClickGuard::pressOnShield (const juce::MouseEvent& e)
{
    const auto pressedAt = e.eventTime.toMilliseconds();
    if (isTooSoon (e.getPosition(), pressedAt))
        return;

    // Made after the interval: the areas it lies in are over, and the press goes on to what
    // lies under them, as it would had the shield already gone.
    forgetAreasEndedBy (pressedAt);
    auto* peer = shield->getPeer();
    if (peer == nullptr)
        return;

    const auto inPeer = peer->getComponent().getLocalPoint (shield.get(), e.position);
    const auto type = e.source.getType();
    const auto index = e.source.getIndex();
    // Released here first, so that the framework finds the press's component anew; then
    // pressed again, later by the interval, so that it does not count the press and its
    // repetition as a double click.
    handOn ([&]
    {
        peer->handleMouseEvent (type, inPeer, e.mods.withoutMouseButtons(), e.pressure, e.orientation, pressedAt, {}, index);
        if (juce::ComponentPeer::isValidPeer (peer))
            peer->handleMouseEvent (type, inPeer, e.mods, e.pressure, e.orientation, pressedAt + intervalMs(), {}, index);
    });
}

void UncoveredClickGuard::handOn (const std::function<void()>& throughTheWindow)
{
    // What it reaches may end the window, and the guard with it.
    const std::weak_ptr<bool> stillHere = alive;
    handingOn = true;
    throughTheWindow();
    if (! stillHere.expired())
        handingOn = false;
}

void UncoveredClickGuard::forgetAreasEndedBy (juce::int64 timeMs)
{
    areas.erase (std::remove_if (areas.begin(), areas.end(), [&] (const Area& a) { return endOf (a) <= timeMs; }),
                 areas.end());
}

void UncoveredClickGuard::timerCallback()
{
    const auto now = juce::Time::currentTimeMillis();
    // A modal window (the progress window after a program's download, a question) blocks
    // the whole window: what a close uncovered becomes clickable only once it has gone.
    if (juce::Component::getNumCurrentlyModalComponents() > 0)
    {
        modalSeenAtMs = now;
        return;
    }

    const auto endedBy = now - lingerMs;
    if (std::none_of (areas.begin(), areas.end(), [&] (const Area& a) { return endOf (a) <= endedBy; }))
        return;

    // A press made before then may still wait, unhandled, on the connection to the window
    // system (the message thread was busy): it is judged while its area still stands.
    const std::weak_ptr<bool> stillHere = alive;
    WindowSystemConnection::handleUnhandledEvents();
    if (stillHere.expired())
        return;

    forgetAreasEndedBy (endedBy);
    if (areas.empty())
    {
        stopTimer();
        shield->setVisible (false);
    }
}
