/*
 * Checks that ControlRoutes runs only the callback added under an exactly matching control id, and
 * that the editor's value callback reaches a route only while connected, while tab changes update
 * currentTab and effectsPageShown.
 */
#include "tests/editor/EditorOnEmulator.h"

TEST (ControlRoutes, RunsTheRowOfTheExactIdWithTheValue)
{
    ControlRoutes routes;
    juce::StringArray ran;
    EXPECT_TRUE (routes.add ("btn_SetTuning", [&] (double) { ran.add ("set"); }));
    EXPECT_TRUE (routes.add ("sld_DSP1_Channel", [&] (double v) { ran.add ("channel " + juce::String (v)); }));

    EXPECT_TRUE (routes.route ("sld_DSP1_Channel", 3.0));
    EXPECT_TRUE (routes.route ("btn_SetTuning", 0.0));
    EXPECT_FALSE (routes.route ("btn_settuning", 0.0)); // case counts
    EXPECT_FALSE (routes.route ("sld_Tuning", 440.0));  // no row
    EXPECT_EQ (ran.joinIntoString (", "), "channel 3, set");
}

TEST_F (EditorOnEmulator, TheValueCallbackReachesItsRowOnlyWhileConnected)
{
    juce::Array<double> values;
    editor->controlRoutes.add ("sld_TestRow", [&] (double v) { values.add (v); });
    auto& ui = *editor->mainUI;

    // Before connecting, a reported value reaches no route.
    ui.reportValue ("sld_TestRow", 4.0);
    EXPECT_TRUE (values.isEmpty());

    connectByItself();
    ui.reportValue ("sld_TestRow", 5.0);
    // An id with no route is ignored, so only 5.0 is recorded.
    ui.reportValue ("sld_OtherRow", 6.0);
    EXPECT_EQ (values, juce::Array<double> { 5.0 });

    // The tab callback keeps the tab's index and tells the link which page is shown.
    ui.tabs->setCurrentTabIndex (3);
    EXPECT_EQ (editor->currentTab, 3);
    EXPECT_TRUE (state().effectsPageShown.load());
    // Tab 4 clears the flag that tab 3 set.
    ui.tabs->setCurrentTabIndex (4);
    EXPECT_FALSE (state().effectsPageShown.load());
}
