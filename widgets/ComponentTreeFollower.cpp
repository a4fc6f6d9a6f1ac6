#include "widgets/ComponentTreeFollower.h"

ComponentTreeFollower::ComponentTreeFollower (juce::Component& root, Client& c) : client (c)
{
    follow (root);
}

ComponentTreeFollower::~ComponentTreeFollower()
{
    for (const auto& entry : followed)
        entry.first->removeComponentListener (this);
}

void ComponentTreeFollower::follow (juce::Component& component)
{
    if (! followed.emplace (&component, 0).second)
        return;

    component.addComponentListener (this);
    client.componentFollowed (component);
    followNewChildrenOf (component);
}

void ComponentTreeFollower::followNewChildrenOf (juce::Component& parent)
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

void ComponentTreeFollower::componentChildrenChanged (juce::Component& component)
{
    followNewChildrenOf (component);
}

void ComponentTreeFollower::componentBeingDeleted (juce::Component& component)
{
    followed.erase (&component);
    client.componentGone (component);
}

void ComponentTreeFollower::componentVisibilityChanged (juce::Component& component)
{
    if (component.isVisible())
        client.componentShown (component);
    else
        client.componentHidden (component);
}
