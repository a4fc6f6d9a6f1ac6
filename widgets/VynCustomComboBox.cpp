/*
 * Implements a drop-down box whose list is a viewport of clickable labels that is added to the
 * box's parent and animated open or shut by the shared desktop animator. Show lays out the rows,
 * decides whether the list opens below or above the box and rolls it out. Hide rolls it back into
 * the box. Each animation's end is a delayed step tagged with a generation number, so only the
 * latest Show or Hide finishes. While open, the box hears every mouse release in its parent, so a
 * release outside the list closes it; Escape or a focus change closes it too. A click on an
 * enabled row goes through selectByClick, which selects the row, rolls the list up and calls
 * onChange last.
 */
#include "widgets/VynCustomComboBox.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PressMovement.h"

namespace
{
// Left of every row stays free for the selection dot.
constexpr int dotStripWidth = 20;
// Row text uses a plain font this many pixels smaller than the row height, set anew on each Show.
constexpr int rowFontShrink = 10;
constexpr int dotX = 6;
constexpr int dotSize = 11;
// The dot is raised this far above the row's centre, so its top sits at the row's middle minus
// this.
constexpr int dotOffsetFromRowCentre = 5;

constexpr int chevronRightInset = 27;
constexpr int chevronHalfWidth = 7;
constexpr int chevronRise = 2;
constexpr int chevronDrop = 3;
constexpr float chevronThickness = 2.0f;

constexpr int textInset = 2;
constexpr int minTextArea = 8;
constexpr int textAreaShrink = 8;
constexpr float textHeightPerArea = 0.75f;

constexpr int hintArrowRightInset = 10;
constexpr int hintArrowLength = 26;
constexpr int hintArrowEdgeGap = 4;
constexpr float hintArrowThickness = 2.0f;
constexpr float hintArrowHeadSize = 10.0f;
constexpr juce::uint8 hintAlpha = 0x80;

// Far beyond any screen, and small enough that the list's rows and edges add up without
// overflowing, whatever item size and count an owner sets.
constexpr int largestListExtent = 1 << 24;

// One animator is shared desktop-wide, so its isAnimating reports any component's animation, not
// just this list's.
juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }
} // namespace

//==============================================================================
VynCustomComboBox::ClickableLabel::ClickableLabel (const juce::String& text, int id)
    : juce::Label (text, text), itemId (id)
{
}

VynCustomComboBox::ClickableLabel::~ClickableLabel() = default;

void VynCustomComboBox::ClickableLabel::mouseUp (const juce::MouseEvent& e)
{
    // A drag scrolls the list and selects nothing. The selection may delete this label
    // (an owner refilling the list).
    if (! pressWasDragged (e))
        callCopyOf (onClick, itemId);
}

// selectedMarkY is computed in Show; a value of 0 or less, which Show gives when nothing is
// selected, draws no dot.
void VynCustomComboBox::ListContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ComboBox::backgroundColourId));
    if (selectedMarkY > 0)
    {
        g.setColour (findColour (juce::ComboBox::textColourId));
        g.fillEllipse ((float) dotX, (float) selectedMarkY, (float) dotSize, (float) dotSize);
    }
}

void VynCustomComboBox::ViweportWithOverlay::paintOverChildren (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    const auto outline = findColour (juce::ComboBox::outlineColourId);
    // A fully transparent outline colour (ARGB 0) skips the outline.
    if (outline.getARGB() != 0)
    {
        g.setColour (outline);
        g.drawRect (getLocalBounds().toFloat(), 1.0f);
    }

    // Hints only once the list stands still.
    if (animator().isAnimating())
        return;

    g.setColour (findColour (juce::ComboBox::textColourId).withAlpha (hintAlpha));
    const auto x = (float) (w - hintArrowRightInset);
    const int viewTop = getViewPositionY();
    const int listHeight = getViewedComponent() != nullptr ? getViewedComponent()->getHeight() : 0;
    // This is true only when rows lie below the visible part, and then a down arrow is drawn near
    // the bottom edge. Example: a 300-high list in a 100-high view shows it while viewTop is below
    // 200.
    if (viewTop < listHeight - h)
        g.drawArrow ({ x, (float) (h - hintArrowEdgeGap - hintArrowLength), x, (float) (h - hintArrowEdgeGap) },
                     hintArrowThickness, hintArrowHeadSize, hintArrowHeadSize);
    // Any scroll away from the top draws an upward arrow near the top edge.
    if (viewTop > 0)
        g.drawArrow ({ x, (float) (hintArrowEdgeGap + hintArrowLength), x, (float) hintArrowEdgeGap },
                     hintArrowThickness, hintArrowHeadSize, hintArrowHeadSize);
}

//==============================================================================
VynCustomComboBox::VynCustomComboBox (int animationTime, bool shouldDrawArrow)
    : animationTimeMs (animationTime), drawArrow (shouldDrawArrow)
{
    // Dragging with any input scrolls the list; together with the next line, vertical scrolling
    // works without a visible scroll bar.
    listViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    listViewport.setScrollBarsShown (false, false, true, false);
    // Registered for the box's whole lifetime and removed in the destructor.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

VynCustomComboBox::~VynCustomComboBox()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    // Neither the animation nor the parent's listener registration may outlive the box;
    // pending delayed steps find the box gone and do nothing.
    animator().cancelAnimation (&listViewport, false);
    listenToParent (false);
}

void VynCustomComboBox::addItem (const juce::String& text, int itemId, bool enabled, juce::Colour colour)
{
    // items owns the label; clear() deletes it.
    auto* label = items.add (new ClickableLabel (text, itemId));
    label->setEnabled (enabled);
    // A disabled row gets no onClick, so releasing on it selects nothing.
    if (enabled)
        label->onClick = [this] (int id) { selectByClick (id); };

    // The colour is read once, here; colourChanged later recolours the list container and viewport
    // but not existing rows.
    const bool useBoxColour = colour.getARGB() == 0;
    label->setColour (juce::Label::textColourId, useBoxColour ? findColour (juce::ComboBox::textColourId) : colour);
}

void VynCustomComboBox::clear()
{
    items.clear();
}

void VynCustomComboBox::setSelectedId (int id)
{
    // An id that matches no row clears every row's selection but leaves selectedText as it was.
    selectedId = id;
    for (auto* label : items)
    {
        label->isSelected = label->itemId == id;
        if (label->isSelected)
            selectedText = label->getText();
    }
    repaint();
}

void VynCustomComboBox::setFont (const juce::Font& newFont)
{
    // Show later replaces each row's font with one derived from the row height, and paint
    // overrides the height.
    font = newFont;
    for (auto* label : items)
        label->setFont (newFont);
    repaint();
}

int VynCustomComboBox::rowHeight() const
{
    // Rows shrink rather than make the list taller than any list can be.
    const int h = itemHeight > 0 ? itemHeight : getHeight();
    // Example: 100 items, itemHeight 0, box height 24: min(24, 16777216 / 100) gives 24. With no
    // items the divisor is clamped to 1.
    return juce::jmin (h, largestListExtent / juce::jmax (1, items.size()));
}

int VynCustomComboBox::listWidth() const
{
    return juce::jmin (itemWidth > 0 ? itemWidth : getWidth(), largestListExtent);
}

int VynCustomComboBox::firstSelectedIndex() const
{
    for (int i = 0; i < items.size(); ++i)
        if (items.getUnchecked (i)->isSelected)
            return i;
    return -1;
}

bool VynCustomComboBox::isPartOfList (const juce::Component* component) const
{
    return component != nullptr && (component == &listViewport || listViewport.isParentOf (component)
                                    || items.contains (dynamic_cast<const ClickableLabel*> (component)));
}

void VynCustomComboBox::Show()
{
    // The list lives in the parent: without one there is nowhere to show it.
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const int h = rowHeight();
    const int w = listWidth();
    const int n = items.size();

    for (int i = 0; i < n; ++i)
    {
        auto* label = items.getUnchecked (i);
        label->setVisible (true);
        if (label->getParentComponent() != &listContainer)
            listContainer.addAndMakeVisible (label);
        label->setBounds (dotStripWidth, i * h, juce::jmax (0, w - dotStripWidth), h);
        label->setFont (juce::Font ((float) (h - rowFontShrink)));
    }

    // Without a selection no row carries the dot, also after an earlier selection.
    const int selectedIndex = firstSelectedIndex();
    // Example: h = 30, third row selected: 3 * 30 - 15 - 5 = 70, so the 11-pixel dot spans 70 to
    // 81 inside the row from 60 to 90. If selectedId matches no row, the index is -1, the value is
    // negative, and no dot is drawn.
    listContainer.selectedMarkY = selectedId > 0 ? (selectedIndex + 1) * h - h / 2 - dotOffsetFromRowCentre : 0;
    listContainer.setSize (w, n * h);

    const int y = getY();
    const int top = y + h;
    const int listHeight = n * h;
    const int parentHeight = parent->getHeight();
    const int spaceBelow = parentHeight - top;

    juce::Rectangle<int> finalBounds;
    int startTop = 0;
    // Opens below when there is more room below than above, when the list fits below, or when
    // forced. Example: parent 600 high, y = 400, h = 30, 10 rows: spaceBelow is 170, 170 > 400 and
    // 300 < 170 both fail, so the list opens above, from 100 to 400.
    if (spaceBelow > y || listHeight < spaceBelow || forceOpenBelow)
    {
        openedAbove = false;
        // The height is cut off at the parent's bottom edge, and the viewport scrolls to reach the
        // rest.
        finalBounds = { getX(), top, w, juce::jmax (0, juce::jmin (top + listHeight, parentHeight) - top) };
        startTop = top;
    }
    else
    {
        openedAbove = true;
        const int t = juce::jmax (0, y - listHeight);
        finalBounds = { getX(), t, w, y - t };
        startTop = y;
    }

    listViewport.setViewedComponent (&listContainer, false);
    // The list starts with zero height on the edge where it leaves the box, so the animation grows
    // it out of that edge.
    listViewport.setBounds (getX(), startTop, getWidth(), 0);
    // Scrolls so that the selected row comes first.
    listViewport.setViewPosition (0, firstSelectedIndex() * h);
    if (listViewport.getParentComponent() != parent)
        parent->addChildComponent (listViewport);

    // Only the bounds move; alpha stays 1, and no proxy is used.
    animator().animateComponent (&listViewport, finalBounds, 1.0f, animationTimeMs, false, 0.0, 0.0);

    // isOpen and the parent listener start only after the roll-out, so during it a release on the
    // box still counts as an opening click, and releases elsewhere do not close the list.
    afterAnimation ([] (VynCustomComboBox& box)
    {
        box.listenToParent (true);
        box.isOpen = true;
    });
}

void VynCustomComboBox::Hide()
{
    // Nothing to watch roll up on a box that is not showing (a form hidden with its list
    // out): the list goes at once, or it would stay out and listening until shown again.
    if (! isShowing() || getParentComponent() == nullptr)
    {
        // Bumping the generation makes any pending roll-out or roll-up step do nothing.
        ++animationGeneration;
        animator().cancelAnimation (&listViewport, false);
        removeList();
        return;
    }

    // Collapses onto the box's top edge if the list opened above, otherwise onto its bottom edge.
    const juce::Rectangle<int> rolledUp (getX(), openedAbove ? getY() : getBottom(), getWidth(), 0);
    animator().animateComponent (&listViewport, rolledUp, 1.0f, animationTimeMs, false, 0.0, 0.0);

    afterAnimation ([] (VynCustomComboBox& box) { box.removeList(); });
}

void VynCustomComboBox::removeList()
{
    // The list is removed from whatever holds it now, even if the box has since moved to another
    // parent.
    if (auto* holder = listViewport.getParentComponent())
        holder->removeChildComponent (&listViewport);
    listenToParent (false);
    isOpen = false;
}

void VynCustomComboBox::afterAnimation (std::function<void (VynCustomComboBox&)> step)
{
    // A later Show or Hide supersedes a pending step: a box reopened while it rolls up
    // must not lose its list when the roll-up's step comes due.
    const int generation = ++animationGeneration;
    // The SafePointer becomes null if the box is deleted before the delay ends.
    juce::Timer::callAfterDelay (animationTimeMs, [self = Self (this), generation, step = std::move (step)]
    {
        if (self != nullptr && self->animationGeneration == generation)
            step (*self);
    });
}

void VynCustomComboBox::listenToParent (bool shouldListen)
{
    auto* parent = shouldListen ? getParentComponent() : nullptr;
    // Asking for the same parent twice leaves the registration as it is.
    if (listenedParent.getComponent() == parent)
        return;

    if (listenedParent != nullptr)
        listenedParent->removeMouseListener (this);
    listenedParent = parent;
    // With nested events enabled, releases on any descendant of the parent reach this box's
    // mouseUp.
    if (parent != nullptr)
        parent->addMouseListener (this, true);
}

void VynCustomComboBox::selectByClick (int id)
{
    setSelectedId (id);
    Hide();
    repaint();
    // onChange comes last, after the selection and the start of the roll-up.
    callCopyOf (onChange);
}

// While open, a release on the box itself is not part of the list, so it closes the list. Releases
// on rows are left to the rows' own mouseUp.
void VynCustomComboBox::mouseUp (const juce::MouseEvent& e)
{
    // While open the box also hears every release in its parent.
    if (! isOpen && e.eventComponent == this)
        Show();
    else if (! isPartOfList (e.eventComponent))
        Hide();
}

bool VynCustomComboBox::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (isOpen && key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
        Hide();
    // Every key is reported as handled, Escape or not and open or not.
    return true;
}

void VynCustomComboBox::globalFocusChanged (juce::Component* focusedComponent)
{
    // While the desktop animator moves anything, focus changes do not close the list, so a
    // roll-out is not cut short.
    if (isShowing() && isOpen && focusedComponent != this && ! isPartOfList (focusedComponent)
        && ! animator().isAnimating())
        Hide();
}

void VynCustomComboBox::colourChanged()
{
    // The list's colours follow the box's; the rows keep the colour they were given when added.
    listContainer.setColour (juce::ComboBox::backgroundColourId, findColour (juce::ComboBox::backgroundColourId));
    listContainer.setColour (juce::ComboBox::textColourId, findColour (juce::ComboBox::textColourId));
    listViewport.setColour (juce::ComboBox::textColourId, findColour (juce::ComboBox::textColourId));
    listViewport.setColour (juce::ComboBox::outlineColourId, findColour (juce::ComboBox::outlineColourId));
}

void VynCustomComboBox::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.fillAll (findColour (juce::Label::backgroundColourId));
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    g.setColour (findColour (juce::ComboBox::textColourId));
    if (drawArrow)
    {
        // Example: h = 30 and w = 200: the chevron runs through (173, 13), (180, 18), (187, 13).
        const int middle = h / 2;
        const int left = w - chevronRightInset;
        juce::Path chevron;
        chevron.startNewSubPath ((float) left, (float) (middle - chevronRise));
        chevron.lineTo ((float) (left + chevronHalfWidth), (float) (middle + chevronDrop));
        chevron.lineTo ((float) (left + 2 * chevronHalfWidth), (float) (middle - chevronRise));
        g.strokePath (chevron, juce::PathStrokeType (chevronThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // Example: h = 30 gives max(22, 8) * 0.75 = 16.5; h = 10 gives max(2, 8) * 0.75 = 6.
    font.setHeight ((float) juce::jmax (h - textAreaShrink, minTextArea) * textHeightPerArea);
    g.setFont (font);
    // One line only; drawFittedText shrinks or truncates longer text to fit.
    g.drawFittedText (selectedText, textInset, textInset, w - 2 * textInset, h - 2 * textInset,
                      juce::Justification::centredLeft, 1);
}
