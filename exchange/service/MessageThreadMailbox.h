#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// Hands work from a worker thread to the message thread, for an owner that lives on the
// message thread: what is posted runs there, unless the owner (and so this mailbox) is gone
// by then, in which case it is dropped.
class MessageThreadMailbox
{
public:
    MessageThreadMailbox() = default;
    // On the message thread, where the deliveries check it.
    ~MessageThreadMailbox() { *ownerAlive = false; }

    // From any thread.
    void post (std::function<void()> delivery) const
    {
        juce::MessageManager::callAsync ([alive = ownerAlive, delivery = std::move (delivery)]
        {
            if (*alive)
                delivery();
        });
    }

private:
    const std::shared_ptr<bool> ownerAlive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (MessageThreadMailbox)
};
