#pragma once

#include "editor/link/ProgressSink.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include <mutex>

// The modal "Please wait..." window with a progress bar and a status line, shown while the
// editor downloads from the module or sends a long series of messages. Workers on any
// thread set the status text and the progress of the job they began; the job's end (any
// value not below 1.0) ends the window's thread, and the window closes.
//
// Lock order: jobLock, then the base's status-text lock.
class LoadingProgressDialog : public juce::ThreadWithProgressWindow,
                              public ProgressSink
{
public:
    LoadingProgressDialog();
    ~LoadingProgressDialog() override;

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    JobId beginJob (const juce::String& statusText) override;
    void setJobStatus (JobId job, const juce::String& text) override;
    void setJobProgress (JobId job, double progress) override;

    // Whether the window's current job runs (message thread or any; for the owner and tests).
    bool isJobRunning() const;

    // Called on the message thread just before the window comes up and takes the keyboard,
    // which goes back, when it has gone, to what had it then.
    std::function<void()> beforeWindowTakesKeyboard;

    // The progress of the current job, read by the bar.
    std::atomic<double> sharedProgress { 0.0 };

private:
    static constexpr int stopTimeoutMs = 10000;
    static constexpr int barIntervalMs = 30;

    void launchForCurrentJob();

    // The bar reads its value on the message thread, so the shared progress is copied into
    // it there too, not on the window's thread.
    class BarFollower : public juce::Timer
    {
    public:
        explicit BarFollower (LoadingProgressDialog& d) : dialog (d) {}
        void timerCallback() override;

    private:
        LoadingProgressDialog& dialog;
    };

    mutable std::mutex jobLock;
    JobId currentJob = noJob;   // guarded by jobLock
    JobId lastJob = noJob;      // likewise
    bool jobEnded = true;       // likewise; latched until the next job begins
    bool runReturning = false;  // likewise: run() saw the end and is leaving

    // What had the keyboard focus when the window came up (message thread only).
    juce::Component::SafePointer<juce::Component> focusBeforeWindow;

    juce::LookAndFeel_V4 ownLookAndFeel;
    BarFollower barFollower { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadingProgressDialog)
};
