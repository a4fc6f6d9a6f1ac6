/*
 * Shows the drive's names as a scrolling column of labels under a title band, with a close button
 * on a strip to the right, and fades the whole component in and out through the desktop animator.
 * Every size follows one row height taken from the component's height, so resized and FillAndOpen
 * must place things from the same numbers. FillAndOpen rebuilds the labels and the content height,
 * then lays out again. Each label forwards its mouse events here, so mouseUp tells a click on an
 * item from one elsewhere by the event component's name.
 */
#include "editor/files/VynKestalFileExplorer.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PressMovement.h"

#include "BinaryData.h"

namespace
{
    constexpr int closeStripWidth = 100;   // right of the list
    constexpr int closeButtonInset = 10;
    constexpr int closeButtonSize = 80;
    constexpr int listScrollBarSpace = 20;
    constexpr int margin = 10;
    constexpr int maxRowHeight = 60;
    constexpr int rowsPerHeight = 20;
    constexpr int rowGap = 10;
    constexpr int listTop = 20;           // the first item lies this far below the title's height
    constexpr float titleFontPerRow = 0.75f;
    constexpr float itemFontPerStep = 0.65f;

    juce::ComponentAnimator& animator()  { return juce::Desktop::getInstance().getAnimator(); }

    struct Band : juce::Component
    {
        void paint (juce::Graphics& g) override  { g.fillAll (juce::Colours::black); }
    };
}

VynKestalFileExplorer::VynKestalFileExplorer()
{
    listViewport.setViewedComponent (&listContent, false);
    // Dragging anywhere scrolls the list; mouseUp then ignores the press that moved.
    listViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    addAndMakeVisible (listViewport);

    titleBand = std::make_unique<Band>();
    addAndMakeVisible (*titleBand);

    titleLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    titleLabel->setColour (juce::Label::textColourId, juce::Colour (titleColour));
    addAndMakeVisible (*titleLabel);

    closeButton = std::make_unique<SingleFrameImgButton> (
        juce::ImageCache::getFromMemory (BinaryData::close_png, BinaryData::close_pngSize), 1.0f);
    closeButton->onClick = [this] { CloseFileExplorer(); };
    addAndMakeVisible (*closeButton);
}

VynKestalFileExplorer::~VynKestalFileExplorer()
{
    // Stops a running fade so the animator does not go on with a component being destroyed.
    animator().cancelAnimation (this, false);
}

int VynKestalFileExplorer::rowHeight() const noexcept
{
    // For example, a height of 800 gives rows of 40; 1400 would give 70, capped at 60.
    return juce::jmin (getHeight() / rowsPerHeight, maxRowHeight);
}

void VynKestalFileExplorer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void VynKestalFileExplorer::resized()
{
    const int w = getWidth(), h = getHeight(), r = rowHeight();
    listViewport.setBounds (0, 0, w - closeStripWidth, h);
    // Keeps the height FillAndOpen gave the content; only the width follows the viewport, less the
    // scroll bar's space.
    listContent.setBounds (0, 0, listViewport.getWidth() - listScrollBarSpace, listContent.getHeight());
    closeButton->setBounds (w - closeStripWidth, closeButtonInset, closeButtonSize, closeButtonSize);
    // With rows of 40 the band is 60 tall, exactly where item 0 starts.
    titleBand->setBounds (0, 0, listViewport.getWidth() - listScrollBarSpace, listTop + r);
    titleLabel->setBounds (margin, margin, listViewport.getWidth() - listScrollBarSpace, r);
    titleLabel->setFont (juce::Font ((float) r * titleFontPerRow));
}

void VynKestalFileExplorer::FillAndOpen (const juce::String& title, const juce::StringArray& names)
{
    fileItems.clear();
    // Height 0 first, so the content grows only from the items added below; no names leaves it
    // empty.
    listContent.setBounds (listContent.getX(), listContent.getY(), 0, 0);

    const int r = rowHeight(), step = r + rowGap;
    for (const auto& name : names)
    {
        const int i = fileItems.size();
        auto* item = fileItems.add (std::make_unique<juce::Label> (itemNamePrefix + name, name));
        item->setColour (juce::Label::backgroundColourId, juce::Colour (itemBackgroundColour));
        item->setColour (juce::Label::outlineColourId, juce::Colour (itemOutlineColour));
        item->setColour (juce::Label::textColourId, juce::Colour (itemTextColour));
        // Clicks on the label reach mouseUp here, with the label as the event component.
        item->addMouseListener (this, true);
        // Item i sits at listTop + r + i * step; with r = 40 and step = 50, item 2 starts at 160.
        item->setBounds (margin, listTop + r + i * step, listViewport.getWidth() - listScrollBarSpace, r);
        item->setFont (juce::Font ((float) step * itemFontPerStep));
        listContent.addAndMakeVisible (*item);
        // The content ends one step below the last item's top: three items with r = 40 give 60 +
        // 100 + 50 = 210.
        listContent.setBounds (listContent.getX(), listContent.getY(), listContent.getWidth(), listTop + r + i * step + step);
    }
    resized();
    repaint();

    // An empty title keeps the one shown before.
    if (title.isNotEmpty())
        titleLabel->setText (title, juce::dontSendNotification);

    animator().fadeIn (this, fadeMs);
}

void VynKestalFileExplorer::CloseFileExplorer()
{
    animator().fadeOut (this, fadeMs);
}

void VynKestalFileExplorer::mouseUp (const juce::MouseEvent& e)
{
    // A drag scrolls the list.
    if (pressWasDragged (e))
        return;

    const auto clickedName = e.eventComponent != nullptr ? e.eventComponent->getName() : juce::String();
    // Anything else, including an item clicked when no pick is set, falls through to close the
    // explorer.
    if (clickedName.startsWith ("fileItem") && onFilePicked)
    {
        // Used once, and taken before it runs: the pick may open a dialog or install another.
        auto pick = std::exchange (onFilePicked, nullptr);
        // The pick may delete the explorer, so nothing here is touched after it unless this still
        // exists.
        const juce::Component::SafePointer<VynKestalFileExplorer> self (this);
        // Removes the prefix: a label named "fileItem_A" hands over "A".
        const bool taken = callCopyOf (pick, clickedName.substring (itemNamePrefix.length()));
        if (self == nullptr)
            return;
        if (! taken)
        {
            // A pick that installed a new operation keeps it; otherwise the refused pick is
            // restored for the next click.
            if (! onFilePicked)
                onFilePicked = std::move (pick);
            return;
        }
    }

    CloseFileExplorer();
}
