#include "app/KestalEditorApplication.h"
#include "editor/MainComponent.h"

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
bool KestalEditorApplication::moreThanOneInstanceAllowed()           { return false; }

void KestalEditorApplication::initialise (const juce::String&)
{
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void KestalEditorApplication::shutdown()
{
    mainWindow = nullptr;
}

void KestalEditorApplication::anotherInstanceStarted (const juce::String&)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Vyn Kestal Editor",
                                       "Another instance of this application is already running.");
}

void KestalEditorApplication::systemRequestedQuit()
{
    quit();
}
