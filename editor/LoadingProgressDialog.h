#pragma once

#include "editor/link/ProgressSink.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

// The modal "Please wait..." window with a progress bar and a status line, shown while the
// editor downloads from the module or sends a long series of messages. Workers on any
// thread set the status text and the shared progress; any value not below 1.0 ends the
// window.
class LoadingProgressDialog : public juce::ThreadWithProgressWindow,
                              public ProgressSink
{
public:
    LoadingProgressDialog();
    ~LoadingProgressDialog() override;

    void run() override;

    void setStatusText (const juce::String& text) override;
    void setSharedProgress (double progress) override;
    void launch() override;

    std::atomic<double> sharedProgress { 0.0 };

private:
    static constexpr int stopTimeoutMs = 10000;

    static constexpr int barIntervalMs = 30;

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

    juce::LookAndFeel_V4 ownLookAndFeel;
    BarFollower barFollower { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadingProgressDialog)
};
