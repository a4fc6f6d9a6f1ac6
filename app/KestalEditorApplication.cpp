#include "app/KestalEditorApplication.h"
#include "app/DisplayCheck.h"
#include "app/LostDisplay.h"
#include "editor/MainComponent.h"
#include "editor/settings/SettingsFile.h"
#include "widgets/KeyboardKeepingAlert.h"

#include <iostream>

KestalEditorApplication::MainWindow::MainWindow (const juce::String& name)
    : juce::DocumentWindow (name,
                            juce::Desktop::getInstance().getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

KestalEditorApplication::MainWindow::~MainWindow() = default;

void KestalEditorApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

KestalEditorApplication::~KestalEditorApplication()
{
    mainWindow = nullptr;
}

const juce::String KestalEditorApplication::getApplicationName()    { return "KestalEditor"; }
const juce::String KestalEditorApplication::getApplicationVersion() { return KESTAL_EDITOR_VERSION; }

// Where the editor hands a second start over itself, JUCE's own test would end that start
// before the editor could.
bool KestalEditorApplication::moreThanOneInstanceAllowed()           { return KESTAL_OWN_INSTANCE_HAND_OVER; }

void KestalEditorApplication::initialise (const juce::String&)
{
   #if KESTAL_CHECKS_DISPLAY
    // Before the single-instance lock too: a start that cannot show a window leaves nothing
    // for the next start to find.
    if (const auto why = DisplayCheck::whyNoDisplay(); why.isNotEmpty())
    {
        std::cerr << why << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

    // A display that goes later ends the editor at once: what a quit by signal would have
    // saved and cleared is saved and cleared first.
    LostDisplay::endEditorWhenLost ([]
                                    {
                                        SettingsFile::savePendingFromAnyThread();
                                       #if KESTAL_OWN_INSTANCE_HAND_OVER
                                        InstanceHandOver::clearFromAnyThread();
                                       #endif
                                    },
                                    "The editor lost the connection to its display " + DisplayCheck::displayNamed() + " and ends");
   #endif

   #if KESTAL_OWN_INSTANCE_HAND_OVER
    instanceHandOver = std::make_unique<InstanceHandOver> (InstanceHandOver::userFolder (getApplicationName()));
    instanceHandOver->onAnotherStart = [this] { anotherInstanceStarted ({}); };
    // Once the quit is asked for, no alert will show: a start made now waits for this
    // editor's end and becomes the next editor. A quit signal counts from its arrival, as
    // the message thread may be busy for a while before it takes the quit up.
    instanceHandOver->isGoingAway = []
    {
       #if KESTAL_OWN_QUIT_SIGNALS
        if (QuitSignals::hasArrived())
            return true;
       #endif
        return juce::MessageManager::getInstance()->hasStopMessageBeenSent();
    };

    switch (instanceHandOver->claimOrHandOver())
    {
        case InstanceHandOver::Outcome::runsTheEditor:
            break;

        case InstanceHandOver::Outcome::notHandedOver:
            // Said on the standard error; a second editor would share the module's ports.
            setApplicationReturnValue (1);
            quit();
            return;

        case InstanceHandOver::Outcome::handedOver:
            quit(); // before any window or MIDI port is opened
            return;
    }
   #endif

   #if KESTAL_OWN_QUIT_SIGNALS
    // Only the start that runs the editor: one waiting for a hand-over has nothing to save.
    quitSignals = std::make_unique<QuitSignals> ([this] { systemRequestedQuit(); });
   #endif

    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void KestalEditorApplication::shutdown()
{
    mainWindow = nullptr;

   #if KESTAL_OWN_QUIT_SIGNALS
    quitSignals = nullptr;
   #endif
   #if KESTAL_OWN_INSTANCE_HAND_OVER
    instanceHandOver = nullptr; // after the window, so that the next start finds the MIDI ports closed
   #endif
}

void KestalEditorApplication::anotherInstanceStarted (const juce::String&)
{
    showKeyboardKeepingAlert (mainWindow.get(), "Vyn Kestal Editor", "Another instance of this application is already running.");
}

void KestalEditorApplication::systemRequestedQuit()
{
    quit();
}
