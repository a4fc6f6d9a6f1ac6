/*
 * Checks the shipped layout resource against a hand-written table of its controls. It checks the
 * exact text form, the six tab names and the backgrounds of the first four, then the IDs built on
 * each page in document order. Further checks cover the per-page control counts, the help page's
 * links and the Globals start values. typeIsBuilt decides which table rows are expected to appear:
 * groups always, other types only when a builder is registered.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"
#include "layout/types/LayoutTypeBuilders.h"
#include "widgets/VynHtmlTextEdit.h"

namespace
{
// One table row holds the tab the control sits on, its component ID, and its layout type name. The
// ID is empty for groups, and "lbl_" is shared by two labels.
struct ShippedControl
{
    const char* page;
    const char* id;
    const char* type;
};

// Every control of the shipped layout, in document order.
const ShippedControl shippedControls[] = {
    { "Presets", "btn_PresetStore", "TextButton" },
    { "Presets", "btn_PresetInit", "TextButton" },
    { "Presets", "btn_PresetImport", "TextButton" },
    { "Presets", "btn_PresetExport", "TextButton" },
    { "Presets", "btn_cloudupload_program", "SingleImgButton" },
    { "Presets", "btn_clouddownload_program", "SingleImgButton" },
    { "Edit Engine", "lbl_EngineName", "Label" },
    { "Globals", "btn_UpdateFirmware", "TextButton" },
    { "Globals", "lbl_VersionString", "Label" },
    { "Globals", "", "Group" },
    { "Globals", "sld_DSP1_Channel", "Slider" },
    { "Globals", "toggle_DSP1_Volume", "ToggleButton" },
    { "Globals", "", "Group" },
    { "Globals", "sld_DSP2_Channel", "Slider" },
    { "Globals", "toggle_DSP2_Volume", "ToggleButton" },
    { "Globals", "sld_Tuning", "Slider" },
    { "Globals", "btn_SetTuning", "TextButton" },
    { "Globals", "lbl_", "Label" },
    { "Globals", "", "Group" },
    { "Globals", "btn_ExportBank", "TextButton" },
    { "Globals", "btn_ImportBank", "TextButton" },
    { "Globals", "btn_InstallExpansion", "TextButton" },
    { "Globals", "btn_UninstallExpansion", "TextButton" },
    { "Globals", "", "Group" },
    { "Globals", "lbl_Information1", "Label" },
    { "Globals", "lbl_Information2", "Label" },
    { "Globals", "lbl_", "Label" },
    { "Globals", "table_MidiMap", "TableList" },
    { "Globals", "btn_ResetMidiMapFactory", "TextButton" },
    { "Help", "html_Help", "HtmlView" },
};

// The tab order the host must show; indexes line up with expectedCounts in
// EveryPageStandsComplete.
const char* const tabNames[] = { "Presets", "Sounds", "Edit Engine", "Edit Effects", "Globals", "Help" };

bool typeIsBuilt (const juce::String& type)
{
    // Groups count as built without a builder lookup; rows that fail this are left out of the
    // expected IDs.
    return type == "Group" || findLayoutTypeBuilder (type) != nullptr;
}
} // namespace

TEST (ShippedLayout, IsTheExactResourceFile)
{
    const auto text = shippedLayoutText();
    // After the CRLF pairs are removed, no newline remains, so every line ending in the file is
    // CRLF.
    EXPECT_EQ (text.length(), 7455);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
}

TEST (ShippedLayout, SixTabsWithTheirBackgroundsAndControls)
{
    LoadedLayout layout (shippedLayoutText());
    auto& host = layout.host;

    EXPECT_EQ (host.productCode, "Qzed");
    // The host takes the layout's size at the origin.
    EXPECT_EQ (host.getBounds(), juce::Rectangle<int> (0, 0, 1440, 920));
    EXPECT_EQ (host.tabs->getTabBarDepth(), 50);
    ASSERT_EQ (host.tabs->getNumTabs(), 6);

    for (int tab = 0; tab < 6; ++tab)
    {
        SCOPED_TRACE (tabNames[tab]);
        EXPECT_EQ (host.tabs->getTabNames()[tab], tabNames[tab]);
        auto* page = host.tabs->getTabContentComponentByTabName (tabNames[tab]);
        ASSERT_NE (page, nullptr);

        // Only the first four pages have a background; for them, child 0 must be one of the host's
        // image components.
        const bool hasBackground = tab < 4;
        EXPECT_EQ (host.imageComponents.contains (dynamic_cast<juce::ImageComponent*> (page->getChildComponent (0))), hasBackground);

        juce::StringArray expectedIDs, builtIDs;
        for (const auto& control : shippedControls)
            if (juce::String (control.page) == tabNames[tab] && typeIsBuilt (control.type))
                expectedIDs.add (control.id);
        // Built IDs are compared in order, so the table's document order matters, including the
        // empty IDs of groups.
        for (auto* control : controlsOnPage (host, *page))
            builtIDs.add (control->getComponentID());
        EXPECT_EQ (builtIDs, expectedIDs);
    }
}

TEST (ShippedLayout, EveryPageStandsComplete)
{
    // Every row passes typeIsBuilt, so no row drops silently out of the expected IDs above.
    for (const auto& control : shippedControls)
        EXPECT_TRUE (typeIsBuilt (control.type)) << control.type;

    LoadedLayout layout (shippedLayoutText());
    // The Globals count of 22 includes its four groups.
    const int expectedCounts[] = { 6, 0, 1, 0, 22, 1 };
    for (int tab = 0; tab < 6; ++tab)
    {
        auto* page = layout.host.tabs->getTabContentComponentByTabName (tabNames[tab]);
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (controlsOnPage (layout.host, *page).size(), expectedCounts[tab]) << tabNames[tab];
    }

    // The help page is rendered, with the two links of the maker's site.
    ASSERT_EQ (layout.host.htmlViews.size(), 1);
    auto& help = *layout.host.htmlViews[0];
    EXPECT_TRUE (help.getEditor().getText().contains ("Kestal"));
    ASSERT_EQ (help.getLinks().size(), 2);
    // A "http" prefix also accepts https links.
    for (const auto& link : help.getLinks())
        EXPECT_TRUE (link.href.startsWith ("http")) << link.href;
    EXPECT_EQ (layout.host.tableLists.size(), 1);
    EXPECT_EQ (layout.host.singleImgButtons.size(), 2);
}

TEST (ShippedLayout, GlobalsStartValues)
{
    LoadedLayout layout (shippedLayoutText());
    auto& host = layout.host;

    auto* tuning = findByID (host.sliders, "sld_Tuning");
    ASSERT_NE (tuning, nullptr);
    // Tuning spans 430 to 450 in steps of 1 and starts at 440.
    EXPECT_EQ (tuning->getRange(), juce::Range<double> (430.0, 450.0));
    EXPECT_EQ (tuning->getInterval(), 1.0);
    EXPECT_EQ (tuning->getValue(), 440.0);
    for (auto* id : { "sld_DSP1_Channel", "sld_DSP2_Channel" })
    {
        // Both channel sliders span 1 to 16 and start at 1.
        EXPECT_EQ (findByID (host.sliders, id)->getRange(), juce::Range<double> (1.0, 16.0));
        EXPECT_EQ (findByID (host.sliders, id)->getValue(), 1.0);
    }
    EXPECT_TRUE (findByID (host.toggleButtons, "toggle_DSP1_Volume")->getToggleState());
    EXPECT_TRUE (findByID (host.toggleButtons, "toggle_DSP2_Volume")->getToggleState());

    // "lbl_" names two labels; this checks the one that findByID returns.
    EXPECT_EQ (findByID (host.labels, "lbl_")->getText(), "(Change will be effective at the next boot)");
    EXPECT_EQ (findByID (host.labels, "lbl_EngineName")->getText(), "Kestal not connected.");

    // Update drives the controls directly: tuning moves to 445, and the label's text stays as it
    // was. The recorder must see no calls, so pushed values are not reported back.
    ValueRecorder recorder (host);
    host.Update ("sld_Tuning", 445.0);
    host.Update ("lbl_", 1.0);
    EXPECT_EQ (tuning->getValue(), 445.0);
    EXPECT_EQ (findByID (host.labels, "lbl_")->getText(), "(Change will be effective at the next boot)");
    EXPECT_TRUE (recorder.calls.empty());
}
