#include "widgets/VynHtmlTextEdit.h"
#include "widgets/Latin1Text.h"

#include "widgets/CallbackCopy.h"
#include "widgets/SystemBrowser.h"

#include <cmath>

namespace
{
constexpr float lineSpacing = 1.1f;
constexpr int leftIndent = 5;
constexpr int topIndent = 20;

constexpr juce::uint32 tipColour = 0xFFF5F5DC;
constexpr juce::uint32 tipTextColour = 0xFF000000;
constexpr float tipCornerSize = 5.0f;
constexpr int tipPadding = 10;
const juce::Point<int> tipOffset { 15, 15 };
} // namespace

VynHtmlTextEdit::VynHtmlTextEdit()
    : editor (std::make_unique<juce::TextEditor>()),
      editorOutput (*editor),
      renderer (editorOutput)
{
    editor->setScrollbarsShown (false);
    editor->setMultiLine (true, true);
    editor->setReadOnly (true);
    editor->setPopupMenuEnabled (false);
    editor->setLineSpacing (lineSpacing);
    editor->setIndents (leftIndent, topIndent);
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*editor);

    resetPage();

    editorOutput.setFont (renderer.getCurrentFont());
    editorOutput.setTextColour (renderer.getTextColour());
    editorOutput.flush();
    editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (defaultBackgroundColour));

    openInBrowser = [] (const juce::String& address) { SystemBrowser::open (address); };

    resized();

    // Moves and releases over the editor and the cover reach this view too.
    addMouseListener (this, true);
}

VynHtmlTextEdit::~VynHtmlTextEdit()
{
    removeMouseListener (this);
}

void VynHtmlTextEdit::resetPage()
{
    renderer.resetPage();
    editor->clear();
    editor->setCaretPosition (0);
}

void VynHtmlTextEdit::appendHtml (const juce::String& html)
{
    renderer.appendHtml (html);
    editorOutput.flush();
    jassert (editor->getTotalNumChars() == renderer.getInsertPosition());

    contentHeight = editor->getTextHeight();

    if (mobileStyle)
        resized();
}

void VynHtmlTextEdit::showPage (const juce::String& html)
{
    if (html.isEmpty())
        return;

    // The editor would follow the caret to the end of the page while it fills, and moving
    // the caret back to the top leaves the page scrolled by the top indent and a part of a
    // tall first line; so it keeps still while the page is built.
    editor->setScrollToShowCursor (false);
    resetPage();
    appendHtml (html);
    editor->moveCaretToTop (false);
    editor->setScrollToShowCursor (true);
}

juce::String VynHtmlTextEdit::pageTextFromBytes (const void* data, int size)
{
    return latin1TextUpToNul (data, size);
}

void VynHtmlTextEdit::setMobileStyle (bool shouldBeMobileStyle)
{
    mobileStyle = shouldBeMobileStyle;

    if (shouldBeMobileStyle)
    {
        // The cover keeps the mouse from the editor, so a drag scrolls instead of selecting.
        touchCover = std::make_unique<juce::Component>();
        editor->addAndMakeVisible (*touchCover);

        viewport.setViewedComponent (editor.get(), false);
        viewport.setScrollBarsShown (false, false, true, false);
        viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addAndMakeVisible (viewport);
    }

    resized();
}

void VynHtmlTextEdit::resized()
{
    if (mobileStyle)
        editor->setBounds (0, 0, getWidth(), contentHeight);
    else
        editor->setBounds (0, 0, getWidth(), getHeight());

    if (touchCover != nullptr)
    {
        touchCover->setBounds (editor->getLocalBounds());
        viewport.setBounds (getLocalBounds());
    }
}

int VynHtmlTextEdit::characterIndexAt (juce::Point<int> positionInEditor) const
{
    // The editor's caret index snaps to the nearest gap between characters, which lies past
    // the last character of a link over its right half; the glyph boxes tell what is hit.
    const auto caretIndex = editor->getTextIndexAt (positionInEditor);
    const auto numCharacters = editor->getTotalNumChars();

    auto mayBeLink = [this] (int index)
    {
        for (const auto& link : renderer.getLinks())
            if (link.range.contains (index))
                return true;

        return false;
    };

    for (auto candidate : { caretIndex - 1, caretIndex })
        if (candidate >= 0 && candidate < numCharacters && mayBeLink (candidate)
            && editor->getTextBounds ({ candidate, candidate + 1 }).containsPoint (positionInEditor))
            return candidate;

    return -1;
}

int VynHtmlTextEdit::getLinkIndexAt (juce::Point<int> positionInView) const
{
    const auto index = characterIndexAt (editor->getLocalPoint (this, positionInView));

    if (index < 0)
        return -1;

    const auto& links = renderer.getLinks();

    for (int i = 0; i < links.size(); ++i)
        if (links.getReference (i).range.contains (index))
            return i;

    return -1;
}

void VynHtmlTextEdit::setPointerCursor (const juce::MouseCursor& cursor)
{
    editor->setMouseCursor (cursor);

    // In mobile style the cover lies over the editor, so the pointer shows the cover's cursor.
    if (touchCover != nullptr)
        touchCover->setMouseCursor (cursor);
}

void VynHtmlTextEdit::mouseMove (const juce::MouseEvent& event)
{
    if (editor->getMouseCursor() != juce::MouseCursor::NormalCursor)
    {
        setPointerCursor (juce::MouseCursor::NormalCursor);
        tipVisible = false;
        repaint();
    }

    const auto position = event.getEventRelativeTo (this).getPosition();
    const auto linkIndex = getLinkIndexAt (position);

    if (linkIndex < 0)
        return;

    setPointerCursor (juce::MouseCursor::PointingHandCursor);

    const auto& address = getLinks().getReference (linkIndex).href;

    if (address.startsWithIgnoreCase ("http") && showLinkTips)
    {
        tipVisible = true;
        tipText = address;
        tipWidth = (int) std::ceil (tipFont.getStringWidthFloat (address)) + tipPadding;
        tipPosition = position + tipOffset;
        repaint();
    }
}

void VynHtmlTextEdit::mouseUp (const juce::MouseEvent& event)
{
    // This view listens to itself, so its own events arrive twice; only the editor and the
    // cover hold text. Any release over a link opens it, whatever the button and whether
    // the page was dragged before.
    if (event.eventComponent == this)
        return;

    const auto linkIndex = getLinkIndexAt (event.getEventRelativeTo (this).getPosition());

    if (linkIndex < 0)
        return;

    const auto address = getLinks().getReference (linkIndex).href;

    if (address.startsWithIgnoreCase ("http"))
    {
        if (SystemBrowser::isSafeAddress (address))
            callCopyOf (openInBrowser, address);
    }
    else
    {
        callCopyOf (onLinkClicked, address);
    }
}

void VynHtmlTextEdit::paintOverChildren (juce::Graphics& g)
{
    if (! tipVisible)
        return;

    tipPosition.x = tipPosition.x < 0 ? 0 : juce::jmin (tipPosition.x, getWidth() - tipWidth);
    tipPosition.y = tipPosition.y < 0 ? 0 : juce::jmin (tipPosition.y, getHeight() - tipHeight);

    const auto area = getTipBounds();
    g.setColour (juce::Colour (tipColour));
    g.fillRoundedRectangle (area.toFloat(), tipCornerSize);

    g.setColour (juce::Colour (tipTextColour));
    g.setFont (tipFont);
    g.drawText (tipText, area, juce::Justification::centred, true);
}
