#pragma once

#include "widgets/HtmlSubsetRenderer.h"
#include "widgets/TextEditorRunOutput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Shows an embedded HTML page as styled read-only text, with hover feedback on its links;
// "http" links open in the system browser, any other link goes to onLinkClicked.
class VynHtmlTextEdit : public juce::Component
{
public:
    static constexpr juce::uint32 defaultBackgroundColour = 0xFF000000;

    VynHtmlTextEdit();
    ~VynHtmlTextEdit() override;

    // Renders the fragment behind the current text (see HtmlSubsetRenderer).
    void appendHtml (const juce::String& html);

    // Clears the page, renders the fragment and shows its top; an empty text changes nothing.
    void showPage (const juce::String& html);

    // In mobile style the editor is as tall as its text and scrolls by dragging, without bars.
    void setMobileStyle (bool shouldBeMobileStyle);

    // The text of a page resource: its bytes up to the first zero byte or its size, whichever
    // comes first, each byte taken as the Latin-1 character of its code.
    static juce::String pageTextFromBytes (const void* data, int size);

    juce::TextEditor& getEditor() noexcept                  { return *editor; }
    const juce::Array<HtmlLink>& getLinks() const noexcept  { return renderer.getLinks(); }
    int getInsertPosition() const noexcept                  { return renderer.getInsertPosition(); }
    int getContentHeight() const noexcept                   { return contentHeight; }
    bool isMobileStyle() const noexcept                     { return mobileStyle; }

    bool isTipVisible() const noexcept                      { return tipVisible; }
    const juce::String& getTipText() const noexcept         { return tipText; }
    juce::Rectangle<int> getTipBounds() const noexcept      { return { tipPosition.x, tipPosition.y, tipWidth, tipHeight }; }

    // Index into getLinks() of the link whose glyphs lie under a point of this view, or -1.
    int getLinkIndexAt (juce::Point<int> positionInView) const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    // Receives the address of a clicked link that does not begin with "http".
    std::function<void (const juce::String&)> onLinkClicked;

    // Opens a checked "http" address; the system browser unless replaced (tests replace it).
    std::function<void (const juce::String&)> openInBrowser;

    bool showLinkTips = true;

private:
    static constexpr int tipHeight = 25;

    void resetPage();
    void setPointerCursor (const juce::MouseCursor& cursor);
    int characterIndexAt (juce::Point<int> positionInEditor) const;

    std::unique_ptr<juce::TextEditor> editor;
    std::unique_ptr<juce::Component> touchCover;
    juce::Viewport viewport;

    TextEditorRunOutput editorOutput;
    HtmlSubsetRenderer renderer;

    bool mobileStyle = false;
    int contentHeight = 0;

    bool tipVisible = false;
    juce::String tipText;
    juce::Point<int> tipPosition;
    juce::Font tipFont { "Arial", 14.0f, juce::Font::plain };
    int tipWidth = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynHtmlTextEdit)
};
