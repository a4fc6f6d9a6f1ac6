#include "tests/editor/exchange/EditorOnExchange.h"
#include "tests/support/DisplayServerInput.h"

namespace
{
// The editor driven by the display server's own clicks and keys: the progress window is a
// window of its own, and only the server's focus changes show what its coming and going
// does to the editor's window.
struct EditorOnDisplayServer : EditorOnExchange
{
    void SetUp() override
    {
        if (! input.isAvailable())
            GTEST_SKIP() << "needs a display with the X test extension";
    }

    SingleFrameImgButton* layoutButton (const juce::String& controlID)
    {
        for (auto* button : editor->mainUI->singleImgButtons)
            if (button->getComponentID() == controlID)
                return button;
        return nullptr;
    }

    testsupport::DisplayServerInput input;
};
} // namespace

TEST_F (EditorOnDisplayServer, TheFirstClickIntoTheUploadFormAfterTheReadTypesThere)
{
    connectByItself();
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    auto* upload = layoutButton (ProgramExchange::uploadButtonID);
    ASSERT_NE (upload, nullptr);

    // The user works in the window (a click on the shown tab), then clicks UPLOAD; the
    // progress window stands over the editor while the values are read.
    input.click (*editor->mainUI->tabs->getTabbedButtonBar().getTabButton (0));
    ASSERT_TRUE (input.waitUntilHandled (*editor));
    input.click (*upload);
    ASSERT_TRUE (pumpUntil ([this] { return editor->programExchange->getExportState() == ProgramExchange::ExportState::ready; }));
    ASSERT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.getAlertWindow()->isVisible(); }));
    tick();
    ASSERT_TRUE (panel().getUploadForm().isVisible());
    ASSERT_TRUE (input.waitUntilHandled (*editor));

    // One click at the end of the file name, once the form has been seen (a press on what has
    // just appeared takes nothing), and what is typed follows the name.
    awaitPressesAct();
    auto& field = *panel().getUploadForm().fileName->editor;
    const auto name = field.getText();
    input.click (field, { field.getWidth() - 4, field.getHeight() / 2 });
    ASSERT_TRUE (input.waitUntilHandled (*editor));
    EXPECT_TRUE (field.hasKeyboardFocus (false));
    input.typeKey ("x");
    EXPECT_TRUE (pumpUntil ([&] { return field.getText() == name + "x"; })) << field.getText();
}

// A click whose events JUCE's own round trip read into Xlib's queue (its tooltip asks where
// the pointer is ten times a second) is handled at once, with no event after it to wake the
// window: a tap on a touchpad, with no move after it, changes the tab.
TEST_F (EditorOnDisplayServer, AClickReadDuringARoundTripIsHandledWithNoEventAfterIt)
{
    // Connected, with the tick driven by the test: nothing else in the window stirs.
    connectByItself();
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    auto& tabs = *editor->mainUI->tabs;
    auto& bar = tabs.getTabbedButtonBar();
    const int globals = bar.getTabNames().indexOf ("Globals");
    ASSERT_GE (globals, 0);
    ASSERT_NE (tabs.getCurrentTabIndex(), globals);

    input.click (*bar.getTabButton (globals));
    juce::Desktop::getMousePosition(); // a round trip, as the tooltip makes

    EXPECT_TRUE (pumpUntil ([&] { return tabs.getCurrentTabIndex() == globals; }));
}
