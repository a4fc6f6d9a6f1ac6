#include "widgets/KeyboardFocusRule.h"
#include "widgets/WindowSystemConnection.h"

#include <algorithm>

namespace
{
// A control the mouse works, which never takes the focus.
bool isWorkedByMouse (const juce::Component& component)
{
    return dynamic_cast<const juce::Button*> (&component) != nullptr
        || dynamic_cast<const juce::ComboBox*> (&component) != nullptr
        || dynamic_cast<const juce::ListBox*> (&component) != nullptr
        || dynamic_cast<const juce::Viewport*> (&component) != nullptr
        || dynamic_cast<const juce::Label*> (&component) != nullptr;
}

// A text entry: what the focus that moves on may go to. A read-only text (the help page)
// takes no keys that matter, so the focus does not move there either.
bool takesTypedText (const juce::Component& component)
{
    const auto* editor = dynamic_cast<const juce::TextEditor*> (&component);
    return editor != nullptr && ! editor->isReadOnly();
}

// The text entry a click on the component went into (the entry itself or a part of it).
juce::Component* entryContaining (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (takesTypedText (*c))
            return c;
    return nullptr;
}

// The form the component belongs to below the root: its nearest keyboard focus container.
juce::Component* formOf (juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        if (c->isKeyboardFocusContainer())
            return c;
    return nullptr;
}

const juce::Identifier opensToBeTypedInto { "opensToBeTypedInto" };

bool isWithin (const juce::Component* outer, const juce::Component* inner)
{
    return outer != nullptr && inner != nullptr && (outer == inner || outer->isParentOf (inner));
}

// Keys whose press does something (a dialog's answer, a form's OK, a click): a held one acts
// once. Space is typed text in an entry.
bool actsOnce (const juce::KeyPress& key, const juce::Component& origin)
{
    const auto code = key.getKeyCode();
    return code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey
        || (code == juce::KeyPress::spaceKey && ! takesTypedText (origin));
}

// Where JUCE sends a key: the focused component, unless a modal one blocks it.
juce::Component* keyTargetFor (juce::Component& component)
{
    auto* target = juce::Component::getCurrentlyFocusedComponent();
    if (target == nullptr)
        target = component.getTopLevelComponent();
    if (target->isCurrentlyBlockedByAnotherModalComponent())
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            target = modal;
    return target;
}

// JUCE's keyboard traverser, narrowed to what takes typed text; the focus that moves on
// finds only the entry aimed at.
class TypedTextTraverser : public juce::ComponentTraverser
{
public:
    explicit TypedTextTraverser (juce::Component* aimedEntry) : aimed (aimedEntry) {}

    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        // Looked for directly: the entry may lie in a form, which JUCE's list of a parent's
        // focusable components does not look into.
        if (isWithin (parent, aimed) && aimed->isShowing() && aimed->isEnabled() && aimed->getWantsKeyboardFocus()
            && takesTypedText (*aimed))
            return aimed;
        return nullptr;
    }

    juce::Component* getNextComponent (juce::Component* current) override
    {
        for (auto* c = keyboard.getNextComponent (current); c != nullptr; c = keyboard.getNextComponent (c))
            if (takesTypedText (*c))
                return c;
        return nullptr;
    }

    juce::Component* getPreviousComponent (juce::Component* current) override
    {
        for (auto* c = keyboard.getPreviousComponent (current); c != nullptr; c = keyboard.getPreviousComponent (c))
            if (takesTypedText (*c))
                return c;
        return nullptr;
    }

    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        auto candidates = keyboard.getAllComponents (parent);
        candidates.erase (std::remove_if (candidates.begin(), candidates.end(),
                                          [] (const juce::Component* c) { return ! takesTypedText (*c); }),
                          candidates.end());
        return candidates;
    }

private:
    juce::KeyboardFocusTraverser keyboard;
    juce::Component* aimed;
};
} // namespace

KeyboardFocusRule::KeyboardFocusRule (juce::Component& r) : root (r)
{
    root.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    WindowSystemConnection::repeatHeldKeysWithoutReleases();
}

KeyboardFocusRule::~KeyboardFocusRule()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    root.removeMouseListener (this);
    for (auto* target : keyTargets)
        target->removeKeyListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyboardFocusRule::createTraverser() const
{
    return std::make_unique<TypedTextTraverser> (aimed.getComponent());
}

void KeyboardFocusRule::componentFollowed (juce::Component& component)
{
    if (isWorkedByMouse (component))
        component.setWantsKeyboardFocus (false);

    // The root swallows what reaches it, so it may hold the keyboard too (it wants the focus
    // once it is made, after the rule).
    if (&component == &root || dynamic_cast<juce::TextEditor*> (&component) != nullptr || component.getWantsKeyboardFocus())
        if (keyTargets.insert (&component).second)
            component.addKeyListener (this);
}

void KeyboardFocusRule::componentGone (juce::Component& component)
{
    keyTargets.erase (&component);
}

void KeyboardFocusRule::componentHidden (juce::Component& component)
{
    // A dialog of the window closed: what takes the keys itself without being a text entry
    // (the message dialog) went away.
    if (&component != &root && keyTargets.count (&component) != 0 && ! takesTypedText (component))
        keepKeyboardOnlyWhereAimed();
}

void KeyboardFocusRule::keyboardLeavesWindow()
{
    keepKeyboardOnlyWhereAimed();
}

void KeyboardFocusRule::focusOfRootChanged()
{
    if (root.hasKeyboardFocus (true))
        keepKeyboardOnlyWhereAimed();
}

void KeyboardFocusRule::markOpensToBeTypedInto (juce::Component& entry)
{
    entry.getProperties().set (opensToBeTypedInto, true);
}

void KeyboardFocusRule::keepKeyboardOnlyWhereAimed()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && root.isParentOf (focused) && takesTypedText (*focused) && focused != aimed.getComponent()
        && root.isShowing())
        root.grabKeyboardFocus();
}

void KeyboardFocusRule::mouseDown (const juce::MouseEvent& e)
{
    auto* clicked = e.eventComponent;
    if (clicked == nullptr)
        return;

    // Answering a dialog does not leave the entry it stands over.
    if (isWithin (juce::Component::getCurrentlyModalComponent(), clicked))
        return;

    // JUCE has already given the entry the focus.
    if (auto* entry = entryContaining (clicked))
    {
        aimed = entry;
        return;
    }

    aimed = nullptr;
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && root.isParentOf (focused) && takesTypedText (*focused)
        && ! isWithin (formOf (*focused, root), clicked) && root.isShowing())
        root.grabKeyboardFocus();
}

void KeyboardFocusRule::mouseUp (const juce::MouseEvent&)
{
    // The click (its release, heard after the component's own) opened an entry to be typed
    // into, which took the keyboard; a click elsewhere has taken it to the root on the press.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && root.isParentOf (focused) && takesTypedText (*focused)
        && focused->getProperties()[opensToBeTypedInto])
        aimed = focused;
}

bool KeyboardFocusRule::judgesKeyAt (juce::Component& component) const
{
    // A press passes every key target on its way up from where JUCE sent it; the first one
    // judges it, once.
    for (auto* c = keyTargetFor (component); c != nullptr; c = c->getParentComponent())
    {
        if (c == &component)
            return true;
        if (keyTargets.count (c) != 0)
            return false;
    }
    return false;
}

bool KeyboardFocusRule::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    if (origin == nullptr || ! judgesKeyAt (*origin))
        return false;

    // A key typed into an entry aims at it.
    if (takesTypedText (*origin) && origin->hasKeyboardFocus (false))
        aimed = origin;

    // A repeat is used up here, before it reaches anything that would act on it.
    return actsOnce (key, *origin) && heldKeys.isRepeat (key);
}

bool KeyboardFocusRule::keyStateChanged (bool, juce::Component*)
{
    heldKeys.forgetReleased();
    return false;
}

void KeyboardFocusRule::globalFocusChanged (juce::Component*)
{
    // A key's release goes to the window that has the focus then: one released in another
    // window is seen up once the focus moves.
    heldKeys.forgetReleased();
}
