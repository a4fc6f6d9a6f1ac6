#include "widgets/KeyboardKeepingAlert.h"

void showKeyboardKeepingAlert (juce::Component* window, const juce::String& title, const juce::String& text)
{
    // What the window system tells a window that another one took the keyboard: the framework
    // remembers what had it, and gives it back there when the window is activated again.
    if (auto* peer = window != nullptr ? window->getPeer() : nullptr; peer != nullptr && window->hasKeyboardFocus (true))
        peer->handleFocusLoss();

    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, title, text);
}
