/*
 * Implements a fixed-size in-window dialog with five kinds, chosen by the type passed to Open.
 * Open and Close work from any thread: each call takes a number, and calls from other threads are
 * posted to the message thread, where they are dropped if a later call was numbered meanwhile.
 * openOnMessageThread resets the state, lays out the buttons for the type, starts the countdown or
 * pendulum timer, fades the dialog in, enters modal state if asked, and then ends what was shown
 * before. closeOnMessageThread hides the dialog, leaves modal state, stops the timer and ends what
 * it showed. finish, reached from the buttons and from Return or Escape, closes the dialog before
 * calling the result callback.
 */
#include "widgets/VynDialogWindow.h"
#include "widgets/CallbackCopy.h"
#include "widgets/ScreenChangeClickGuard.h"
#include "widgets/ShownAnew.h"

#include <cmath>

namespace
{
constexpr int dialogWidth = 400;
constexpr int dialogHeight = 200;
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 30;
constexpr int buttonBottomGap = 40;
constexpr int confirmOkX = 40;
constexpr int cancelRightGap = 160;
constexpr int countdownTickMs = 33;
constexpr int pendulumTickMs = 40;
constexpr int countdownTicksAcrossWidth = 150;
constexpr int fadeMs = 150;
constexpr float pendulumStep = 0.2f;

constexpr float cornerRadius = 5.0f;
constexpr float titleBarInset = 2.0f;
constexpr float titleBarHeight = 30.0f;
constexpr float titleFontHeight = 22.0f;
constexpr float bodyFontHeight = 16.0f;
constexpr int bodyFirstBaseline = 60;
constexpr int bodyLeft = 10;
constexpr int pendulumPivotY = 100;
constexpr double pendulumSwing = 0.2;
constexpr double pendulumBottomGap = 20.0;
constexpr double pendulumRise = 10.0;
constexpr float pendulumRodThickness = 5.0f;
constexpr float pendulumBobDiameter = 40.0f;

const juce::Colour errorBackground { 0xFAC02020 };
const juce::Colour titleBarColour { 0xFFA0A0A0 };
const juce::Colour textColour { 0xFFFAFAFA };
const juce::Colour countdownColour { 0x80FFFFFF };
} // namespace

VynDialogWindow::VynDialogWindow (bool draggable, bool modal)
    : isDraggable (draggable), isModal (modal)
{
    setSize (dialogWidth, dialogHeight);
    addKeyListener (this);
    setWantsKeyboardFocus (true);

    okButton = std::make_unique<SquareButton> ("OK", 0);
    addAndMakeVisible (okButton.get());
    okButton->onClick = [this] (const juce::MouseEvent&) { finish (true); };

    cancelButton = std::make_unique<SquareButton> ("Cancel", 0);
    // With the 400x200 size, Cancel sits at x 240, y 160.
    cancelButton->setBounds (getWidth() - cancelRightGap, getHeight() - buttonBottomGap, buttonWidth, buttonHeight);
    addChildComponent (cancelButton.get());
    cancelButton->onClick = [this] (const juce::MouseEvent&) { finish (false); };

    // Integer division: 400 / 150 gives 2, so the countdown bar shrinks 2 pixels per 33 ms tick
    // and runs out after 200 ticks, about 6.6 seconds.
    countdownStep = (float) (getWidth() / countdownTicksAcrossWidth);
}

VynDialogWindow::~VynDialogWindow()
{
    removeKeyListener (this);
}

void VynDialogWindow::Open (int type, juce::String newTitle, juce::String newText,
                            std::function<void (bool)> callback, std::function<void()> whenGone)
{
    // The number is taken even when the call acts at once, so a call posted earlier from another
    // thread is then skipped.
    const auto request = ++lastRequest;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        openOnMessageThread (type, std::move (newTitle), std::move (newText), std::move (callback), std::move (whenGone));
        return;
    }

    juce::MessageManager::callAsync ([target = self, request, type, newTitle = std::move (newTitle),
                                      newText = std::move (newText), callback = std::move (callback),
                                      whenGone = std::move (whenGone)]() mutable
    {
        // Runs only if the dialog still exists and no Open or Close was numbered after this one.
        if (target != nullptr && target->lastRequest.load() == request)
            target->openOnMessageThread (type, std::move (newTitle), std::move (newText), std::move (callback),
                                         std::move (whenGone));
    });
}

void VynDialogWindow::Close()
{
    const auto request = ++lastRequest;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        closeOnMessageThread();
        return;
    }

    juce::MessageManager::callAsync ([target = self, request]
    {
        if (target != nullptr && target->lastRequest.load() == request)
            target->closeOnMessageThread();
    });
}

void VynDialogWindow::openOnMessageThread (int type, juce::String newTitle, juce::String newText,
                                           std::function<void (bool)> callback, std::function<void()> whenGone)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // What was shown ends once this shows in its place (below): an end that opens the dialog
    // again then replaces this one properly, ending it too.
    const auto replacedEnd = std::exchange (endOfShown, std::move (whenGone));
    // Used below to tell a dialog that was already showing that its content changed.
    const bool shownBefore = isVisible();
    dialogType = type;
    title = std::move (newTitle);
    text = std::move (newText);
    resultCallback = std::move (callback);
    animPhase = 0.0f;

    backgroundColour = findColour (juce::AlertWindow::backgroundColourId);
    // setDescription gives accessibility clients the title and text.
    setDescription ("Alert window: " + title + "Text: " + text);

    okButton->setVisible (true);

    // Leaving and entering the modal state both happen here, on the message thread, so the
    // dialog can never end up shown but no longer modal.
    if (isCurrentlyModal (false))
        exitModalState (0);

    // Each type starts its own timer below, so a countdown or pendulum from the previous content
    // never carries over.
    if (isTimerRunning())
        stopTimer();

    const auto width = getWidth();
    const auto height = getHeight();
    // Example: (400 - 120) / 2 places the centred OK at x 140, y 160.
    const juce::Rectangle<int> centredOk ((width - buttonWidth) / 2, height - buttonBottomGap, buttonWidth, buttonHeight);

    switch (type)
    {
        case messageType:
        case selfClosingType:
        case errorType:
            okButton->setBounds (centredOk);
            cancelButton->setVisible (false);

            // The countdown starts from animPhase 0, reset above, even when it replaces a running
            // one.
            if (type == selfClosingType)
                startTimer (countdownTickMs);
            else if (type == errorType)
                backgroundColour = errorBackground;
            break;

        case confirmationType:
            okButton->setBounds (confirmOkX, height - buttonBottomGap, buttonWidth, buttonHeight);
            cancelButton->setVisible (true);
            break;

        case waitType:
            // A wait notice has no buttons; Return, Escape, Close or another Open ends it.
            okButton->setVisible (false);
            cancelButton->setVisible (false);
            startTimer (pendulumTickMs);
            break;

        // An unknown type keeps the OK bounds and Cancel visibility of the previous content.
        default:
            break;
    }

    repaint();

    // Without a parent there is nothing to centre in (and, headless, no screen either).
    if (getParentComponent() != nullptr)
        centreWithSize (width, height);

    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);
    toFront (false);
    // Opened anew in place it does not fade in again, but a click meant for what it showed
    // before must not answer what it shows now.
    if (shownBefore)
        ShownAnew::tell (*this);

    // This modal state takes no focus, has no callback and does not delete the dialog when it
    // ends.
    if (isModal && ! isCurrentlyModal (false))
        enterModalState (false, nullptr, false);

    // Called last, after the new content is fully in place.
    callCopyOf (replacedEnd);
}

void VynDialogWindow::closeOnMessageThread()
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto end = std::exchange (endOfShown, nullptr);

    // Fades only while showing; hides in any case.
    juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);
    setVisible (false);

    if (isCurrentlyModal (false))
        exitModalState (0);

    if (isTimerRunning())
        stopTimer();

    callCopyOf (end);
}

void VynDialogWindow::finish (bool result)
{
    // A copy: the callback may open the dialog again, which replaces resultCallback while
    // the callback still runs.
    const auto callback = resultCallback;
    // Closing first means whenGone runs before the result callback, and the callback sees the
    // dialog hidden.
    closeOnMessageThread();

    if (callback)
        callback (result);
}

bool VynDialogWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto code = key.getKeyCode();

    // Return answers true and Escape false; a key with any modifier held is ignored.
    if ((code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey)
        && ! key.getModifiers().isAnyModifierKeyDown())
        finish (code == juce::KeyPress::returnKey);

    // Never consumed: the key also travels on to the other key handlers.
    return false;
}

bool VynDialogWindow::canModalEventBeSentToComponent (const juce::Component* target)
{
    // While modal, the only other components that get events are those the screen-change guard
    // reports as its shield.
    return ScreenChangeClickGuard::isShield (target);
}

void VynDialogWindow::mouseDown (const juce::MouseEvent& e)
{
    // The clicked component is brought to the front and takes the focus.
    if (e.eventComponent != nullptr)
        e.eventComponent->toFront (true);

    if (isDraggable)
        dragger.startDraggingComponent (this, e);
}

void VynDialogWindow::mouseDrag (const juce::MouseEvent& e)
{
    if (isDraggable)
        dragger.dragComponent (this, e, nullptr);
}

void VynDialogWindow::timerCallback()
{
    if (dialogType == selfClosingType)
    {
        animPhase += countdownStep;

        // With a step of 2 and a width of 400, this is reached on the 200th tick; the countdown
        // closes the dialog without calling the result callback.
        if (animPhase >= (float) getWidth())
        {
            stopTimer();
            closeOnMessageThread();
        }

        repaint();
    }
    else if (dialogType == waitType)
    {
        animPhase += pendulumStep;

        // Keeps the phase within (-pi, pi]; at 0.2 per 40 ms tick, one full swing takes about 31
        // ticks, roughly 1.26 seconds.
        if (animPhase > juce::MathConstants<float>::pi)
            animPhase -= juce::MathConstants<float>::twoPi;

        repaint();
    }
}

void VynDialogWindow::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);

    g.setColour (titleBarColour);
    g.fillRoundedRectangle (titleBarInset, titleBarInset, (float) width - 2.0f * titleBarInset, titleBarHeight, cornerRadius);

    g.setColour (textColour);
    g.setFont (juce::Font (titleFontHeight));
    g.drawText (title, 6, 4, width - 12, (int) titleBarHeight, juce::Justification::centredLeft, true);

    // The lighter bar covers the title bar and shortens from full width to nothing as the
    // countdown runs.
    if (dialogType == selfClosingType && (float) width - animPhase > 0.0f)
    {
        g.setColour (countdownColour);
        g.fillRoundedRectangle (titleBarInset, titleBarInset, (float) width - animPhase, titleBarHeight, cornerRadius);
    }

    if (dialogType == waitType)
    {
        g.setColour (textColour);
        const auto swing = std::sin ((double) animPhase);
        // Example: width 400, height 200: the bob swings between x 160 and 240, and its y runs
        // from 180 at the middle to 170 at either end.
        const auto bobX = (float) ((width * 0.5) * (1.0 + pendulumSwing * swing));
        const auto bobY = (float) ((height - pendulumBottomGap) - pendulumRise * swing * swing);
        g.drawLine ((float) (width / 2), (float) pendulumPivotY, bobX, bobY, pendulumRodThickness);
        g.fillEllipse (bobX - pendulumBobDiameter * 0.5f, bobY - pendulumBobDiameter * 0.5f,
                       pendulumBobDiameter, pendulumBobDiameter);
    }

    g.setColour (textColour);
    g.setFont (juce::Font (bodyFontHeight));
    // Body text starts at baseline 60 and wraps within the width less 10 pixels on each side.
    g.drawMultiLineText (text, bodyLeft, bodyFirstBaseline, width - 2 * bodyLeft, juce::Justification::left);
}
