#include "editor/LoadingProgressDialog.h"
#include "widgets/CallbackCopy.h"

LoadingProgressDialog::LoadingProgressDialog()
    : juce::ThreadWithProgressWindow ("Please wait...", true, false, stopTimeoutMs, {}, nullptr)
{
    auto* window = getAlertWindow();
    window->setColour (juce::AlertWindow::backgroundColourId, juce::Colours::darkgrey);
    window->setColour (juce::AlertWindow::outlineColourId, juce::Colours::lightgrey);
    ownLookAndFeel.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xffe0e0e0));
    ownLookAndFeel.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff9c6fe7));
    window->setLookAndFeel (&ownLookAndFeel);
    window->setDescription ("Please wait");
}

LoadingProgressDialog::~LoadingProgressDialog()
{
    // The window's thread reads this object's members: it must end before they do.
    stopThread (stopTimeoutMs);
    barFollower.stopTimer();
    getAlertWindow()->setLookAndFeel (nullptr);
}

void LoadingProgressDialog::run()
{
    while (! threadShouldExit())
    {
        {
            const std::lock_guard<std::mutex> l (jobLock);
            if (jobEnded)
            {
                // Decided under the lock, so a job that begins from now on knows this
                // thread is leaving and starts another.
                runReturning = true;
                return;
            }
        }
        wait (-1);
    }
}

void LoadingProgressDialog::threadComplete (bool)
{
    // The window is a window of its own and took the keyboard focus; hidden, it hands it to
    // no one, so the editor's window stays inactive. The click that activates it again would
    // then lose its focus: on activation the framework gives the focus back to what had it
    // before, over the field the click went to. So the focus goes back at once.
    const auto focusToReturn = focusBeforeWindow;
    focusBeforeWindow = nullptr;
    if (focusToReturn != nullptr && focusToReturn->isShowing()
        && juce::Component::getCurrentlyFocusedComponent() == nullptr)
        focusToReturn->grabKeyboardFocus();
}

ProgressSink::JobId LoadingProgressDialog::beginJob (const juce::String& statusText)
{
    JUCE_ASSERT_MESSAGE_THREAD

    JobId job;
    bool needsThread;
    {
        const std::lock_guard<std::mutex> l (jobLock);
        job = ++lastJob;
        if (job == noJob)
            job = ++lastJob;
        currentJob = job;
        jobEnded = false;
        sharedProgress.store (0.0);
        setStatusMessage (statusText);
        // A thread still waiting serves the new job; one that saw the end of the last is leaving.
        needsThread = runReturning || ! isThreadRunning();
    }

    if (needsThread)
        launchForCurrentJob();
    return job;
}

void LoadingProgressDialog::launchForCurrentJob()
{
    // Let a run that is leaving finish, so the launch below starts a thread of its own.
    stopThread (stopTimeoutMs);
    {
        const std::lock_guard<std::mutex> l (jobLock);
        runReturning = false;
    }

    // Still shown for the job before when that one has only just ended: show it anew.
    auto* window = getAlertWindow();
    if (! window->isVisible())
        callCopyOf (beforeWindowTakesKeyboard);
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && focused->getTopLevelComponent() != window)
        focusBeforeWindow = focused;

    if (window->isCurrentlyModal (false))
        window->exitModalState (0);

    launchThread (juce::Thread::Priority::normal);
    barFollower.startTimer (barIntervalMs);
}

void LoadingProgressDialog::setJobStatus (JobId job, const juce::String& text)
{
    const std::lock_guard<std::mutex> l (jobLock);
    if (job != noJob && job == currentJob && ! jobEnded)
        setStatusMessage (text);
}

void LoadingProgressDialog::setJobProgress (JobId job, double progress)
{
    const std::lock_guard<std::mutex> l (jobLock);
    if (job == noJob || job != currentJob || jobEnded)
        return;

    sharedProgress.store (progress);
    if (! (progress < 1.0))
    {
        jobEnded = true;
        notify();
    }
}

bool LoadingProgressDialog::isJobRunning() const
{
    const std::lock_guard<std::mutex> l (jobLock);
    return ! jobEnded;
}

void LoadingProgressDialog::BarFollower::timerCallback()
{
    const double progress = dialog.sharedProgress.load();
    dialog.setProgress (std::isnan (progress) ? 1.0 : juce::jlimit (0.0, 1.0, progress));
    if (! dialog.isThreadRunning())
        stopTimer();
}
