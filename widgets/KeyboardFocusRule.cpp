#include "widgets/KeyboardFocusRule.h"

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

// Where the focus that moves on may go. A read-only text (the help page) takes no keys that
// matter, so the focus does not move there either.
bool takesTypedText (const juce::Component& component)
{
    const auto* editor = dynamic_cast<const juce::TextEditor*> (&component);
    return editor != nullptr && ! editor->isReadOnly();
}

// JUCE's keyboard traverser, narrowed to what takes typed text.
class TypedTextTraverser : public juce::ComponentTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        const auto candidates = getAllComponents (parent);
        return candidates.empty() ? nullptr : candidates.front();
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
};
} // namespace

KeyboardFocusRule::KeyboardFocusRule (juce::Component& root)
{
    follow (root);
}

KeyboardFocusRule::~KeyboardFocusRule()
{
    for (const auto& entry : followed)
        entry.first->removeComponentListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyboardFocusRule::createTraverser()
{
    return std::make_unique<TypedTextTraverser>();
}

void KeyboardFocusRule::follow (juce::Component& component)
{
    if (! followed.emplace (&component, 0).second)
        return;

    if (isWorkedByMouse (component))
        component.setWantsKeyboardFocus (false);

    component.addComponentListener (this);
    followNewChildrenOf (component);
}

void KeyboardFocusRule::followNewChildrenOf (juce::Component& parent)
{
    const auto found = followed.find (&parent);
    if (found == followed.end())
        return;

    // A reference into the map stays valid as following the children adds to it.
    auto& childrenSeen = found->second;
    const int before = childrenSeen;
    const int count = parent.getNumChildComponents();
    childrenSeen = count;

    // Children are nearly always appended one by one, and a page may get a thousand of them:
    // then only the last one is new. Anything else (an insertion, a reordering, children gone
    // without a word while hidden) is looked at whole.
    auto* last = count > 0 ? parent.getChildComponent (count - 1) : nullptr;
    if (count == before + 1 && followed.count (last) == 0)
    {
        follow (*last);
        return;
    }

    for (auto* child : parent.getChildren())
        follow (*child);
}

void KeyboardFocusRule::componentChildrenChanged (juce::Component& component)
{
    followNewChildrenOf (component);
}

void KeyboardFocusRule::componentBeingDeleted (juce::Component& component)
{
    followed.erase (&component);
}
