#pragma once

#include <juce_core/juce_core.h>

// Where a long job reports how far it got: a status text and a shared progress from 0 to 1,
// where any value not below 1.0 ends the job's window. Text and progress may be set from
// any thread; launch only on the message thread.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setStatusText (const juce::String& text) = 0;
    virtual void setSharedProgress (double progress) = 0;
    virtual void launch() = 0;
};
