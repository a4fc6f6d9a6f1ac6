#pragma once

#include <juce_core/juce_core.h>

// Where a long job reports how far it got: the progress window, with a status text and a
// shared progress from 0 to 1. Each job that opens the window gets its own id, and only
// that job moves or ends the window: a value from a job that has ended, or that a later
// job replaced, changes nothing. So a job that starts while another still runs takes the
// window over, and the earlier job's end no longer closes it.
//
// Threads: beginJob on the message thread; the rest on any thread.
class ProgressSink
{
public:
    using JobId = juce::uint32;
    static constexpr JobId noJob = 0;

    virtual ~ProgressSink() = default;

    // Sets the status text and the progress 0 and shows the window; returns the job's id.
    virtual JobId beginJob (const juce::String& statusText) = 0;

    // Ignored unless `job` is the window's current job and has not ended.
    virtual void setJobStatus (JobId job, const juce::String& text) = 0;

    // As above. Any value that is not below 1.0 (NaN too) ends the job, and the window closes.
    virtual void setJobProgress (JobId job, double progress) = 0;

    void endJob (JobId job)  { setJobProgress (job, 1.0); }
};
