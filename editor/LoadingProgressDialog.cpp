#include "editor/LoadingProgressDialog.h"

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
        if (! (sharedProgress.load() < 1.0))
            return;
        wait (-1);
    }
}

void LoadingProgressDialog::BarFollower::timerCallback()
{
    dialog.setProgress (juce::jlimit (0.0, 1.0, dialog.sharedProgress.load()));
    if (! dialog.isThreadRunning())
        stopTimer();
}

void LoadingProgressDialog::setStatusText (const juce::String& text)
{
    setStatusMessage (text);
}

void LoadingProgressDialog::setSharedProgress (double progress)
{
    sharedProgress.store (progress);
    // Only the end wakes the window's thread; a wake-up sent before it waits is kept.
    if (! (progress < 1.0))
        notify();
}

void LoadingProgressDialog::launch()
{
    launchThread (juce::Thread::Priority::normal);
    barFollower.startTimer (barIntervalMs);
}
