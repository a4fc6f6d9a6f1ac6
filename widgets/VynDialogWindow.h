#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/SquareButton.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The editor's one in-window message box: a message, a message that closes itself, an
// error, a yes/no confirmation or a wait notice, opened and closed from any thread.
class VynDialogWindow : public juce::Component,
                        public juce::KeyListener,
                        public juce::Timer
{
public:
    // The types that Open takes.
    static constexpr int messageType = 0;
    static constexpr int selfClosingType = 1;
    static constexpr int errorType = 2;
    static constexpr int confirmationType = 3;
    static constexpr int waitType = 4;

    VynDialogWindow (bool draggable, bool modal);
    ~VynDialogWindow() override;

    // Both may be called on any thread. On the message thread they act at once; from another
    // thread they are handed to the message thread and return without waiting for it, so a
    // message thread that waits for the caller (a MIDI port being closed) cannot deadlock.
    // A call made later, on any thread, supersedes one still waiting to be handed over.
    // `whenGone` is called once, on the message thread, when what this Open shows stops being
    // shown, however it goes: answered, closed by a key, by Close or by its own countdown, or
    // replaced by a later Open (whose callback takes the place of `callback`, which is then
    // never called). So what waits behind a dialog ends even when a message takes its place.
    void Open (int type, juce::String title, juce::String text, std::function<void (bool)> callback,
               std::function<void()> whenGone = {});
    void Close();

    // What the dialog shows since its last Open on the message thread (message thread).
    int getType() const noexcept                  { return dialogType; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getText() const noexcept  { return text; }

    // While modal it still lets the window's click guard judge the presses on it.
    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    void openOnMessageThread (int type, juce::String newTitle, juce::String newText,
                              std::function<void (bool)> callback, std::function<void()> whenGone);
    void closeOnMessageThread();
    void finish (bool result);

    std::unique_ptr<SquareButton> okButton;
    std::unique_ptr<SquareButton> cancelButton;
    int dialogType = -1;
    juce::String title;
    juce::String text;
    juce::Colour backgroundColour;
    bool isDraggable;
    bool isModal;
    float animPhase = 0.0f;
    float countdownStep = 0.0f;
    std::function<void (bool)> resultCallback;
    // The `whenGone` of what is shown now; empty while hidden.
    std::function<void()> endOfShown;
    juce::ComponentDragger dragger;

    // Numbers every Open and Close call; a call handed over from another thread runs only if
    // no later call was made meanwhile.
    std::atomic<std::uint64_t> lastRequest { 0 };
    // Made once on the message thread, so other threads only ever copy it.
    const juce::Component::SafePointer<VynDialogWindow> self { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynDialogWindow)
};
