/*
 * The JUCE application, built from the overrides JUCE calls: initialise checks the display and the
 * single-instance hand-over before it makes the main window, and shutdown destroys the window
 * before the hand-over, so that a next start finds the ports closed.
 */
#pragma once

#include "app/InstanceHandOver.h"
#include "app/QuitSignals.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The application: one instance, one main window whose content is the editor.
class KestalEditorApplication : public juce::JUCEApplication
{
public:
    // The main window; closing it quits.
    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;

        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    KestalEditorApplication() = default;
    ~KestalEditorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

private:
    // Stays null when initialise quits before making it, as after a hand-over or a missing
    // display.
    std::unique_ptr<MainWindow> mainWindow;

   #if KESTAL_OWN_INSTANCE_HAND_OVER
    std::unique_ptr<InstanceHandOver> instanceHandOver;
   #endif
   #if KESTAL_OWN_QUIT_SIGNALS
    std::unique_ptr<QuitSignals> quitSignals;
   #endif
};
