#include "app/LayoutWindowContent.h"

namespace
{
class KestalEditorWindow : public juce::DocumentWindow
{
public:
    explicit KestalEditorWindow (const juce::String& name)
        : juce::DocumentWindow (name, juce::Colours::black, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, false);
        setContentOwned (new LayoutWindowContent(), true);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};

class KestalEditorApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "Kestal Editor"; }
    const juce::String getApplicationVersion() override { return KESTAL_EDITOR_VERSION; }
    bool moreThanOneInstanceAllowed() override           { return false; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<KestalEditorWindow> (getApplicationName());
    }

    void shutdown() override
    {
        window = nullptr;
    }

private:
    std::unique_ptr<KestalEditorWindow> window;
};
} // namespace

START_JUCE_APPLICATION (KestalEditorApplication)
