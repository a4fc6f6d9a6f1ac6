/*
 * An overlay as large as its area: a dimming cover plus a panel that slides in from the left and
 * holds one label row per item. addItem puts item rows and separators in items and on the panel,
 * and the menu listens to the item rows, the panel and the cover. mouseMove highlights the row
 * under the pointer. mouseUp hides the menu and, once the slide-out time has passed, reports the
 * chosen row's id through onItemSelected. Hide slides the panel to hiddenBounds, fades the cover
 * and makes the whole component invisible after the animation time; Escape without modifiers does
 * the same.
 */
#include "widgets/VynSlideMenu.h"
#include "widgets/CallbackCopy.h"

namespace
{
constexpr int defaultItemHeight = 30;
constexpr int defaultMenuWidth = 200;
constexpr int defaultAnimationMs = 250;
constexpr int maxSpacingPercent = 50;
constexpr int headerExtraHeight = 5;
constexpr int titleInset = 5;
constexpr float titleHeightPerItem = 0.9f;
constexpr float shortcutHeightPerRow = 0.65f;
constexpr float separatorThicknessPerRow = 0.1f;
constexpr float separatorContrast = 0.25f;
const juce::Colour coverColour { 0x80000000 };
const juce::Colour unhighlighted { 0x00FFFFFF };
} // namespace

//==============================================================================
VynSlideMenu::MenuPanel::MenuPanel (const juce::String& titleToShow) : title (titleToShow) {}

void VynSlideMenu::MenuPanel::paint (juce::Graphics& g)
{
    const auto width = getWidth();

    g.fillAll (panelColour);
    // Each channel at five sevenths: the framework's default amount.
    g.setColour (panelColour.darker());
    // The header band is five pixels taller than one item row.
    g.fillRect (0, 0, width, itemHeight + headerExtraHeight);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ((float) itemHeight * titleHeightPerItem));
    // With an item height of 30, the title font is 27 and its box starts at (5, 5) and is 20 high.
    g.drawText (title, juce::Rectangle<int> (titleInset, titleInset, width - titleInset, itemHeight - 2 * titleInset),
                juce::Justification::centredLeft, true);
}

void VynSlideMenu::BackgroundCover::paint (juce::Graphics& g)
{
    g.fillAll (coverColour);
}

void VynSlideMenu::MenuSeparator::paintOverChildren (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Without text the line runs through the middle of the row; with text it runs along the
    // bottom, under the text.
    const auto y = getText().isEmpty() ? h * 0.5f : h;

    g.setColour (lineColour);
    // The line is a tenth of the row height thick: 3 pixels for a 30-pixel row.
    g.drawLine (0.0f, y, w, y, h * separatorThicknessPerRow);
}

void VynSlideMenu::MenuLabel::paintOverChildren (juce::Graphics& g)
{
    if (shortcut.isEmpty())
        return;

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ((float) getHeight() * shortcutHeightPerRow));
    // The trailing space keeps the shortcut off the row's right edge.
    g.drawText (shortcut + " ", getLocalBounds(), juce::Justification::centredRight, true);
}

//==============================================================================
VynSlideMenu::VynSlideMenu (const juce::String& title, int areaWidth, int areaHeight)
    : menuPanel (title), menuHeight (areaHeight)
{
    setSize (areaWidth, areaHeight);
    addKeyListener (this);

    setItemHeight (defaultItemHeight, 0);
    animationTimeMs = defaultAnimationMs;

    cover.setBounds (0, 0, areaWidth, areaHeight);
    // A release over the cover reaches mouseUp, which hides the menu and reports nothing because
    // the cover is not a label.
    cover.addMouseListener (this, false);
    addChildComponent (cover);

    menuPanel.addMouseListener (this, false);
    addChildComponent (menuPanel);

    // The panel starts at its hidden bounds, off to the left of the area.
    setMenuSize (defaultMenuWidth, areaHeight);
    setVisible (false);
}

VynSlideMenu::~VynSlideMenu()
{
    animator.cancelAllAnimations (false);
    removeKeyListener (this);
}

void VynSlideMenu::setMenuColour (juce::Colour c)
{
    menuColour = c;
    menuPanel.panelColour = c;
    menuPanel.repaint();
}

void VynSlideMenu::setItemHeight (int height, int spacingPercent)
{
    itemHeight = height;
    const auto percent = juce::jlimit (0, maxSpacingPercent, spacingPercent);
    // The percent is limited to 0 ... 50, so a height of 30 at 20% gives 6 pixels of spacing.
    itemSpacing = (int) ((float) percent * (float) height * 0.01f);
    menuPanel.itemHeight = height;
    menuPanel.repaint();
}

void VynSlideMenu::setMenuSize (int width, int height)
{
    menuWidth = width;
    menuHeight = height;
    // The hidden place lies exactly one menu width left of the area, just out of sight.
    hiddenBounds = { -width, 0, width, height };
    shownBounds = { 0, 0, width, height };
    menuPanel.setBounds (hiddenBounds);
}

juce::Colour VynSlideMenu::getHighlightColour() const
{
    // Each channel two sevenths of the way towards white: the framework's default amount.
    return menuColour.brighter();
}

void VynSlideMenu::addItem (int itemId, const juce::String& text, const juce::String& shortcutText)
{
    if (text.startsWith ("-"))
    {
        auto* separator = new MenuSeparator();
        separator->setName ("-");
        // Leading dashes are stripped, so "--Edit" shows "Edit" and a lone "-" shows a plain line.
        separator->setText (text.trimCharactersAtStart ("-"), juce::dontSendNotification);
        separator->lineColour = menuColour.contrasting (separatorContrast);
        separator->setColour (juce::Label::textColourId, separator->lineColour);
        separator->setComponentID (separatorComponentID);
        separator->setJustificationType (juce::Justification::centred);
        items.add (separator);
        // Separators get no mouse listener from the menu, so they are never highlighted or chosen.
        menuPanel.addAndMakeVisible (separator);
        return;
    }

    auto* row = new MenuLabel();
    row->setName (text);
    row->setText (text, juce::dontSendNotification);
    row->shortcut = shortcutText;
    // The item id is stored as text; mouseUp parses it back into an int.
    row->setComponentID (juce::String (itemId));
    row->addMouseListener (this, false);
    items.add (row);
    menuPanel.addAndMakeVisible (row);
}

void VynSlideMenu::Hide()
{
    // The slide always starts from the fully shown place.
    menuPanel.setBounds (shownBounds);

    // The slide runs on a picture of the panel; a panel that is not on screen has nothing to
    // show, so it goes straight to its hidden place.
    if (menuPanel.isShowing())
        animator.animateComponent (&menuPanel, hiddenBounds, 1.0f, animationTimeMs, true, 0.0, 0.0);
    else
        menuPanel.setBounds (hiddenBounds);

    animator.fadeOut (&cover, animationTimeMs);

    juce::Component::SafePointer<VynSlideMenu> safeThis (this);
    // The component is hidden only after the slide has run; the safe pointer skips the call when
    // the menu has been deleted by then.
    juce::Timer::callAfterDelay (animationTimeMs, [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->setVisible (false);
    });
}

void VynSlideMenu::mouseMove (const juce::MouseEvent& e)
{
    for (auto* row : items)
        row->setColour (juce::Label::backgroundColourId, unhighlighted);

    if (auto* row = dynamic_cast<juce::Label*> (e.eventComponent))
        row->setColour (juce::Label::backgroundColourId, getHighlightColour());
}

void VynSlideMenu::mouseUp (const juce::MouseEvent& e)
{
    // Every release over the cover, the panel or an item row hides the menu first.
    Hide();

    auto* row = dynamic_cast<juce::Label*> (e.eventComponent);

    if (row == nullptr)
        return;

    auto itemId = row->getComponentID().getIntValue();

    // An id of -1 becomes the row's position in items, separators included: the third entry added
    // reports 2.
    if (itemId == -1)
        itemId = items.indexOf (row);

    if (! onItemSelected)
        return;

    juce::Component::SafePointer<VynSlideMenu> safeThis (this);
    // The report waits until the slide-out has finished and is dropped if the menu has been
    // deleted by then.
    juce::Timer::callAfterDelay (animationTimeMs, [safeThis, itemId]
    {
        if (safeThis != nullptr)
            callCopyOf (safeThis->onItemSelected, itemId);
    });
}

void VynSlideMenu::resized()
{
    // Only the cover follows the size; the panel keeps the bounds that setMenuSize gave it.
    cover.setSize (getWidth(), getHeight());
}

bool VynSlideMenu::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
        Hide();

    // True for every key, so each key press that reaches the menu counts as handled, Escape or
    // not.
    return true;
}
