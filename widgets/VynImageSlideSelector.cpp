/*
 * A viewport that scrolls one wide film-strip image and shows one slide's width of it at a time,
 * snapping to whole slides. Drag scrolling moves the strip. visibleAreaChanged rounds the scroll
 * offset to a slide index and reports a changed index through onSelectionChanged while
 * userScrolled is set, which drags set. Each scroll change restarts a short timer, and when it
 * fires with no glide running, the animator moves the image component to the slide at
 * currentIndex. setSelectedIndex takes the same timer path but clears userScrolled, so its move
 * goes unreported.
 */
#include "widgets/VynImageSlideSelector.h"
#include "widgets/CallbackCopy.h"
#include "widgets/FilmStripFrames.h"
#include "widgets/PressMovement.h"
#include "widgets/TruncatedInt.h"

namespace
{
constexpr float arrowLineLength = 10.0f;
constexpr float arrowHeadWidthPerHeight = 0.25f;
} // namespace

VynImageSlideSelector::VynImageSlideSelector (const juce::Image& strip, int slides)
    : juce::Viewport (juce::String()), numSlides (filmStripFrames::atLeastOneFrame (slides))
{
    // An invalid image leaves the selector unsized and with no viewed component.
    if (! strip.isValid())
        return;

    // A 600 x 100 strip of 3 slides gives a 200 x 100 view, while the image keeps its full 600
    // width, so scroll offsets 0, 200 and 400 show slides 0, 1 and 2.
    setSize (strip.getWidth() / numSlides, strip.getHeight());
    imageComponent.setImage (strip);
    imageComponent.setBounds (strip.getBounds());
    setViewedComponent (&imageComponent, false);
    // Both bars stay hidden, yet scrolling is still allowed in both directions.
    setScrollBarsShown (false, false, true, true);
    setScrollOnDragMode (ScrollOnDragMode::all);
    // Listening to nested components too lets presses and drags over the image reach this
    // selector's handlers.
    addMouseListener (this, true);
}

VynImageSlideSelector::~VynImageSlideSelector()
{
    // Detaching the strip moves the view back to the first slide: nothing of that is the
    // user's, and whoever listened may be gone already.
    onSelectionChanged = nullptr;
    // The timer and any glide stop first, so nothing moves the image once it is detached.
    stopTimer();
    animator.cancelAllAnimations (false);
    setViewedComponent (nullptr, false);
}

int VynImageSlideSelector::clampedIndex (int index) const noexcept
{
    return juce::jlimit (0, numSlides - 1, index);
}

double VynImageSlideSelector::getSelectionValue() const noexcept
{
    // One slide has no second position to divide by: it is always the first.
    if (numSlides <= 1)
        return 0.0;

    // Slide 2 of 5 gives 2 / 4 = 0.5.
    return (double) currentIndex / (double) (numSlides - 1);
}

int VynImageSlideSelector::indexForValue (double value) const noexcept
{
    // With 5 slides, 0.9 gives 3.6, which truncates to slide 3, and 1.0 gives slide 4.
    return truncatedWithin ((double) (numSlides - 1) * value, 0, numSlides - 1);
}

void VynImageSlideSelector::setSelectedIndex (int index)
{
    index = clampedIndex (index);

    if (index == currentIndex)
        return;

    currentIndex = index;
    // Cleared so the scroll that this move causes is not reported as the user's choice.
    userScrolled = false;
    startTimer (restBeforeGlideMs);
}

void VynImageSlideSelector::mouseDown (const juce::MouseEvent& e)
{
    juce::Viewport::mouseDown (e);

    // False leaves the image where the glide had brought it, so the drag continues from what is on
    // screen.
    if (animator.isAnimating())
        animator.cancelAllAnimations (false);
}

void VynImageSlideSelector::mouseDrag (const juce::MouseEvent&)
{
    userScrolled = true;
}

void VynImageSlideSelector::mouseUp (const juce::MouseEvent& e)
{
    // A press without movement neither counts as a user scroll nor schedules a glide.
    if (! pressWasDragged (e))
        return;

    userScrolled = true;
    startTimer (restBeforeGlideMs);
}

void VynImageSlideSelector::visibleAreaChanged (const juce::Rectangle<int>& visibleArea)
{
    const auto width = getWidth();
    // A selector without width has no pages: it stays on the first slide.
    const auto index = width > 0 ? juce::roundToInt ((double) ((float) visibleArea.getX() / (float) width)) : 0;

    if (index != currentIndex)
    {
        currentIndex = index;

        if (userScrolled && onSelectionChanged)
        {
            // Cleared so the glide that follows is not reported; the next drag event sets it
            // again.
            userScrolled = false;
            // The report may delete the selector (a page rebuilt from it).
            const juce::Component::SafePointer<VynImageSlideSelector> self (this);
            callCopyOf (onSelectionChanged, index);
            if (self == nullptr)
                return;
        }
    }

    // Every scroll change restarts the delay, so the glide starts only after the strip has rested
    // for restBeforeGlideMs, and no timer runs while the user is drag-scrolling.
    stopTimer();

    if (! isCurrentlyScrollingOnDrag())
        startTimer (restBeforeGlideMs);
}

void VynImageSlideSelector::timerCallback()
{
    stopTimer();

    // A running glide is left alone; its own movement restarts the timer, so the snap is checked
    // again once it ends.
    if (animator.isAnimating())
        return;

    // Slide 2 at width 200 places the image at x = -400, which the viewport shows as scroll offset
    // 400.
    const juce::Rectangle<int> target (-currentIndex * getWidth(), 0,
                                       imageComponent.getWidth(), imageComponent.getHeight());
    animator.animateComponent (&imageComponent, target, 1.0f, glideMs, false, 0.0, 0.0);
}

void VynImageSlideSelector::paintOverChildren (juce::Graphics& g)
{
    if (! showArrows)
        return;

    const auto width = (float) getWidth();
    const auto middle = (float) getHeight() * 0.5f;
    // A 100-pixel-high selector gets arrow heads 25 pixels wide.
    const auto headWidth = (float) getHeight() * arrowHeadWidthPerHeight;

    g.setColour (arrowColour);

    // Each arrow appears only when a slide lies in its direction.
    if (currentIndex < numSlides - 1)
        g.drawArrow ({ width - arrowLineLength, middle, width, middle }, 0.0f, headWidth, arrowLineLength);

    if (currentIndex > 0)
        g.drawArrow ({ arrowLineLength, middle, 0.0f, middle }, 0.0f, headWidth, arrowLineLength);
}
