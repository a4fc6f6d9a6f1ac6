/*
 * Checks that an HtmlView parameter builds one view on the Main page with its layout bounds,
 * colour and flags, loads its page, and ignores Update. It also checks that a view with no
 * HtmlView element, or one naming a page that is not there, falls back to a black background, no
 * mobile style, link tips shown and an empty editor.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"

namespace
{
// Wraps a type element in a Parameter with the ID html_Test, the bounds 5, 6, 700, 300 and a zero
// range, so each test varies only the element inside.
juce::String htmlViewParameter (const juce::String& typeElement)
{
    return "<Parameter ID=\"html_Test\" Label=\"Caption\" Type=\"HtmlView\" Min=\"0\" Max=\"0\" Step=\"0\" Default=\"0\""
           " PosX=\"5\" PosY=\"6\" Width=\"700\" Height=\"300\">" + typeElement + "</Parameter>";
}

TEST (HtmlViewType, BuildsTheViewAndLoadsItsPage)
{
    // "-" is dropped from the file name, so "he-lp.htm" names the help page.
    LoadedLayout layout (layoutWithParameters (htmlViewParameter (
        "<HtmlView Color=\"0xFF102030\" src=\"he-lp.htm\" Scroll=\"false\" MobileStyle=\"true\"/>")));
    ValueRecorder recorder (layout.host);

    ASSERT_EQ (layout.host.htmlViews.size(), 1);
    auto& view = *layout.host.htmlViews.getFirst();
    EXPECT_EQ (view.getComponentID(), "html_Test");
    // The Label attribute becomes no component name: the name stays empty even though Label is
    // "Caption".
    EXPECT_EQ (view.getName(), juce::String());
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (5, 6, 700, 300));
    EXPECT_EQ (view.getParentComponent(), layout.host.tabs->getTabContentComponentByTabName ("Main"));
    EXPECT_EQ (view.getEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF102030));
    EXPECT_TRUE (view.isMobileStyle());
    EXPECT_FALSE (view.showLinkTips);

    // The loaded help page is expected to hold two links, and the editor to be sized to the full
    // height of its content with the caret at the start.
    EXPECT_EQ (view.getLinks().size(), 2);
    EXPECT_EQ (view.getEditor().getCaretPosition(), 0);
    EXPECT_EQ (view.getEditor().getHeight(), view.getContentHeight());

    // An HtmlView reports no value, and Update on its ID must not make it report one either, so
    // the recorder stays empty.
    layout.host.Update ("html_Test", 1.0);
    EXPECT_TRUE (recorder.calls.empty());
}

TEST (HtmlViewType, DefaultsAndMissingPage)
{
    LoadedLayout layout (layoutWithParameters (htmlViewParameter ({}) + htmlViewParameter ("<HtmlView src=\"nothere.htm\"/>")));

    ASSERT_EQ (layout.host.htmlViews.size(), 2);

    for (auto* view : layout.host.htmlViews)
    {
        EXPECT_EQ (view->getEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF000000));
        EXPECT_FALSE (view->isMobileStyle());
        EXPECT_TRUE (view->showLinkTips);
        EXPECT_TRUE (view->getEditor().isEmpty());
        // With nothing else placing it, the editor fills the whole of the view.
        EXPECT_EQ (view->getEditor().getBounds(), view->getLocalBounds());
    }
}
} // namespace
