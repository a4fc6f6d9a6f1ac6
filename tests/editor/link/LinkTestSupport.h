/*
 * Supplies test doubles for the link's outward interfaces, plus toMessage, which wraps frame bytes
 * in a MIDI message. FakeProgress guards its state with one mutex, so the link's threads and the
 * test can call it at once. Each beginJob starts a new job id, and calls made for any other id, or
 * after a job has reached full progress, are dropped. RecordingListener only appends and counts,
 * so a test reads afterwards what the link asked of the user interface and in what order.
 */
#pragma once

#include "tests/support/Hex.h"
#include "tests/support/MessagePump.h"

#include "editor/link/ModuleLink.h"
#include "tools/emulator/ModuleFrameWriter.h"

#include <gtest/gtest.h>
#include <mutex>

// A progress window stand-in with the window's rule for jobs: keeps every status text, the
// last progress of the current job and how many jobs began.
class FakeProgress : public ProgressSink
{
public:
    JobId beginJob (const juce::String& text) override
    {
        const std::lock_guard<std::mutex> l (lock);
        // Taking a fresh id from the counter makes every earlier job's id stop matching current,
        // so a replaced job can no longer add status or progress.
        current = ++last;
        ended = false;
        progress = 0.0;
        statusTexts.add (text);
        ++launches;
        return current;
    }

    void setJobStatus (JobId job, const juce::String& text) override
    {
        const std::lock_guard<std::mutex> l (lock);
        if (isCurrent (job))
            statusTexts.add (text);
    }

    void setJobProgress (JobId job, double value) override
    {
        const std::lock_guard<std::mutex> l (lock);
        if (! isCurrent (job))
            return;
        progress = value;
        // A value of 1.0 or more ends the job; isCurrent then rejects it, so a late status text
        // after completion is not recorded.
        ended = ! (value < 1.0);
    }

    bool isJobRunning() const
    {
        const std::lock_guard<std::mutex> l (lock);
        return current != noJob && ! ended;
    }

    juce::StringArray getStatusTexts() const
    {
        const std::lock_guard<std::mutex> l (lock);
        return statusTexts;
    }

    // Starts at -1.0 so a test can tell that no job ever began; beginJob resets it to 0.0.
    std::atomic<double> progress { -1.0 };
    std::atomic<int> launches { 0 };

private:
    bool isCurrent (JobId job) const  { return job != noJob && job == current && ! ended; }

    mutable std::mutex lock;
    JobId current = noJob, last = noJob;
    // Starting as ended keeps isJobRunning false until the first beginJob.
    bool ended = true;
    juce::StringArray statusTexts;
};

// Records what the link asks of the user interface (on the message thread).
class RecordingListener : public ModuleLinkListener
{
public:
    struct ReadEnd
    {
        ValueReadPurpose purpose;
        bool complete;
    };

    void linkDialogRequested (const LinkDialog& dialog) override  { dialogs.push_back (dialog); }
    void linkDialogCloseRequested() override                      { ++closeRequests; }
    void linkWasReset() override                                  { ++resets; }
    void linkValueReadEnded (ValueReadPurpose p, bool c) override { readEnds.push_back ({ p, c }); }

    // The counter rises before onCompleted runs, so a hook that checks completions already sees
    // this download counted.
    void linkDownloadCompleted() override
    {
        ++completions;
        if (onCompleted)
            onCompleted();
    }

    std::vector<LinkDialog> dialogs;
    std::vector<ReadEnd> readEnds;
    int closeRequests = 0, resets = 0, completions = 0;
    std::function<void()> onCompleted;
};

inline juce::MidiMessage toMessage (const FrameBytes& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}
