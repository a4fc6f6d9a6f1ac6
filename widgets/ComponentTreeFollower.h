#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

// Follows every component below a root, there now or added later, and tells its client
// of each one it starts to follow and of each one shown or hidden. Message thread only.
class ComponentTreeFollower : private juce::ComponentListener
{
public:
    struct Client
    {
        virtual ~Client() = default;
        virtual void componentFollowed (juce::Component&) {}
        virtual void componentShown (juce::Component&) {}
        virtual void componentHidden (juce::Component&) {}
        virtual void componentGone (juce::Component&) {}
    };

    ComponentTreeFollower (juce::Component& root, Client& client);
    ~ComponentTreeFollower() override;

    // Starts following a component and everything below it (the root: from the constructor).
    void follow (juce::Component& component);

private:
    void followNewChildrenOf (juce::Component& parent);

    void componentChildrenChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void componentVisibilityChanged (juce::Component& component) override;

    Client& client;
    // Every component followed, with its number of children when last looked at.
    std::unordered_map<juce::Component*, int> followed;

    JUCE_DECLARE_NON_COPYABLE (ComponentTreeFollower)
};
