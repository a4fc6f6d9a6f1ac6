/*
 * Drives the layout reader through LoadedLayout, LayoutReader and PluginUI. Each test builds a
 * document string, loads it into a host, then checks the host's lists of built components, its
 * tabs, its product code and its size. The cases cover malformed text, letter case, processing
 * instructions, values beyond int, panels becoming tabs, platform restrictions, the settings panel
 * and groups.
 */
#include <gtest/gtest.h>

#include "tests/support/LayoutTestSupport.h"
#include "layout/LayoutReader.h"
#include "layout/LayoutRestriction.h"
#include "layout/LayoutValues.h"
#include "layout/ProcessingInstructions.h"

namespace
{
// Two named panels, to be placed under roots of other names or cases.
const char* const twoPanels = "<MainWindow><Panel ID=\"a\" Name=\"A\"/><Panel ID=\"b\" Name=\"B\"/></MainWindow>";
}

TEST (LayoutReader, MalformedDocumentsBuildNothingAndNeverCrash)
{
    // Each case lists the expected number of pages (panels and tabs alike), the product code and
    // the host width. The root and MainWindow names match ignoring case ("lower-case root and main
    // window" gives 2 pages). The Code attribute and the Panel element must match exactly. A root
    // other than Product builds nothing, while "no main window" still reads Code Q and Width 300.
    const struct { const char* name; juce::String xml; int pages; const char* productCode; int width; } cases[] = {
        { "empty text", "", 0, "", 0 },
        { "not XML", "this is not xml <<<", 0, "", 0 },
        { "unclosed", "<Product Code=\"Q\"><MainWindow>", 0, "", 0 },
        { "other root", juce::String ("<Layout Code=\"Q\" Width=\"10\">") + twoPanels + "</Layout>", 0, "", 0 },
        { "no main window", "<Product Code=\"Q\" Width=\"300\" Height=\"200\"/>", 0, "Q", 300 },
        { "lower-case root and main window", juce::String ("<product Code=\"Q\"><mainwindow>")
              + "<Panel ID=\"a\" Name=\"A\"/><Panel ID=\"b\" Name=\"B\"/></mainwindow></product>", 2, "Q", 0 },
        { "lower-case code attribute", juce::String ("<Product code=\"Q\">") + twoPanels + "</Product>", 2, "", 0 },
        { "lower-case panel", "<Product><MainWindow><panel ID=\"a\" Name=\"A\"/></MainWindow></Product>", 0, "", 0 },
        { "negative size", "<Product Width=\"-5\" Height=\"-9\"/>", 0, "", 0 },
        { "parameter without anything",
          "<Product><MainWindow><Panel Name=\"A\"><Parameter/><Parameter Type=\"\"/><Parameter Type=\"Nope\"/>"
          "<parameter Type=\"Slider\"/></Panel><Panel Name=\"B\"/></MainWindow></Product>", 2, "", 0 },
        { "types without their element",
          "<Product><MainWindow><Panel Name=\"A\"><Parameter Type=\"Slider\" Min=\"5\" Max=\"5\"/>"
          "<Parameter Type=\"ComboBox\"/><Parameter Type=\"TextButton\"/><Parameter Type=\"Label\"/>"
          "<Parameter Type=\"TextEditor\"/><Parameter Type=\"ToggleButton\"/><Parameter Type=\"Group\"/>"
          "</Panel></MainWindow></Product>", 1, "", 0 },
        { "unreadable numbers",
          "<Product Width=\"nan\" Height=\"1e999\"><MainWindow><Panel Name=\"A\">"
          "<Parameter Type=\"Slider\" Min=\"inf\" Max=\"-inf\" Step=\"-3\" Default=\"nan\" Width=\"-20\"><Slider LabelWidth=\"99999\"/></Parameter>"
          "</Panel></MainWindow></Product>", 1, "", 0 },
    };

    // Whatever the Min, Max and Default text, each slider built must end with its minimum below
    // its maximum and a finite value. This covers Min equal to Max at 5, and inf against -inf with
    // nan.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LoadedLayout layout (c.xml);
        EXPECT_EQ (layout.host.panels.size(), c.pages);
        EXPECT_EQ (layout.host.tabs->getNumTabs(), c.pages);
        EXPECT_EQ (layout.host.productCode, c.productCode);
        EXPECT_EQ (layout.host.getWidth(), c.width);
        for (auto* slider : layout.host.sliders)
        {
            EXPECT_LT (slider->getMinimum(), slider->getMaximum());
            EXPECT_TRUE (std::isfinite (slider->getValue()));
        }
    }
}

// The text "one <?c?>two" must come out as "one two": the instruction is removed before parsing,
// and the text on both sides of it is joined.
TEST (LayoutReader, ProcessingInstructionsAreIgnoredWherever)
{
    // The framework's parser never returns from a processing instruction followed by text
    // inside an element.
    LoadedLayout layout ("<?xml version=\"1.0\"?><Product Code=\"Q\"><?a?><MainWindow><Panel Name=\"A\"><?b x?>text"
                         "<Parameter ID=\"t\" Type=\"Label\"><Label/>one <?c?>two</Parameter></Panel>"
                         "<Panel Name=\"B\"/></MainWindow></Product>");
    EXPECT_EQ (layout.host.productCode, "Q");
    EXPECT_EQ (layout.host.panels.size(), 2);
    ASSERT_EQ (layout.host.labels.size(), 1);
    EXPECT_EQ (layout.host.labels[0]->getText(), "one two");
}

// Every span from "<?" to the next "?>" is removed, even inside attribute values, comments and
// CDATA. The search for "?>" starts after the "<?", so "<?>?>" is one instruction. Removal repeats
// over joined text: "<<?p?>?q?>" loses "<?p?>", which leaves "<?q?>", and that is removed in turn.
// An unclosed "<?" is kept as it is, and multibyte UTF-8 around an instruction stays intact.
TEST (LayoutReader, ProcessingInstructionsLeaveTheTextBeforeParsing)
{
    const std::pair<const char*, const char*> rows[] = {
        { "<?xml version=\"1.0\"?><a><?p x?>t</a>", "<a>t</a>" },
        { "<a x=\"<?p?>\"><!-- <?p?> --><![CDATA[<?p?>]]></a>", "<a x=\"\"><!--  --><![CDATA[]]></a>" },
        { "<a><?>?>b</a>", "<a>b</a>" },
        { "<a><<?p?>?q?>b</a>", "<a>b</a>" },
        { "<a>b<?unterminated", "<a>b<?unterminated" },
        { "<a>\xc3\xa9<?p?>\xe2\x82\xac</a>", "<a>\xc3\xa9\xe2\x82\xac</a>" },
    };

    for (const auto& [text, kept] : rows)
        EXPECT_EQ (withoutProcessingInstructions (juce::String::fromUTF8 (text)), juce::String::fromUTF8 (kept)) << text;
}

// Width 99999999999 is clamped to the largest extent, and Height -4 is clamped to 0. The slider's
// position and width, far beyond int, are expected to settle at x 0, y at minus the extent and
// twice the extent in width. The group placed at the int maximum is pulled back to the extent,
// with height 0 because it gives no Height.
TEST (LayoutReader, PositionsAndSizesStayWhereTheyAddUp)
{
    // Values near the ends of int once overflowed the framework's rectangle arithmetic.
    LoadedLayout layout ("<Product Width=\"99999999999\" Height=\"-4\"><MainWindow><Panel Name=\"A\">"
                         "<Parameter ID=\"s\" Type=\"Slider\" PosX=\"2555555555555\" PosY=\"-99999999999\""
                         " Width=\"2147483647\" Height=\"30\"><Slider LabelWidth=\"-2147483648\"/></Parameter>"
                         "<Parameter Type=\"Group\" PosX=\"2147483647\" Width=\"300\"/>"
                         "</Panel></MainWindow></Product>");
    constexpr auto most = LayoutValues::largestExtent;
    auto& host = layout.host;
    EXPECT_EQ (host.getWidth(), most);
    EXPECT_EQ (host.getHeight(), 0);
    ASSERT_EQ (host.sliders.size(), 1);
    EXPECT_EQ (host.sliders[0]->getBounds(), juce::Rectangle<int> (most - most, -most, most + most, 30));
    ASSERT_EQ (host.groups.size(), 1);
    EXPECT_EQ (host.groups[0]->getBounds(), juce::Rectangle<int> (most, 0, 300, 0));
}

// The host takes its bounds from Width and Height. Tabs fill the host, with a bar 50 deep because
// there are two panels. Color is read as ARGB. Each panel page is named by its ID and described as
// "Panel: " plus its Name.
TEST (LayoutReader, PanelsBecomeTabsWithPagesAndBackgrounds)
{
    LoadedLayout layout ("<Product Code=\"Qzed\" Width=\"640\" Height=\"480\"><MainWindow>"
                         "<Panel ID=\"p1\" Name=\"First\" Color=\"FF102030\" Background=\"bkg.png\"/>"
                         "<Panel ID=\"p2\" Name=\"Second\" Background=\"missing.png\"/>"
                         "</MainWindow></Product>");
    auto& host = layout.host;

    EXPECT_EQ (host.getBounds(), juce::Rectangle<int> (0, 0, 640, 480));
    EXPECT_EQ (host.tabs->getBounds(), host.getLocalBounds());
    EXPECT_EQ (host.tabs->getTabBarDepth(), 50);
    EXPECT_EQ (host.tabs->getTabNames(), juce::StringArray ("First", "Second"));
    EXPECT_EQ (host.tabs->getTabBackgroundColour (0), juce::Colour (0xFF102030));

    auto* first = host.panels[0];
    EXPECT_EQ (first->getName(), "p1");
    EXPECT_EQ (first->getDescription(), "Panel: First");
    EXPECT_EQ (host.tabs->getTabContentComponent (0), first);

    ASSERT_EQ (host.imageComponents.size(), 1);
    auto* background = host.imageComponents[0];
    EXPECT_EQ (first->getChildComponent (0), background);
    // The background image is placed at 1440 by 820, not at the host's 640 by 480.
    EXPECT_EQ (background->getBounds(), juce::Rectangle<int> (0, 0, 1440, 820));
    // A Background naming a missing picture adds no child to its page.
    EXPECT_EQ (host.panels[1]->getNumChildComponents(), 0);
}

// With a single panel the tab bar depth is 0, against 50 when there are two.
TEST (LayoutReader, OnePanelShowsNoTabBar)
{
    LoadedLayout layout ("<Product><MainWindow><Panel Name=\"Only\"/></MainWindow></Product>");
    EXPECT_EQ (layout.host.tabs->getTabBarDepth(), 0);
}

// A panel with neither Name nor ID makes no tab and no page, so the second page built is "Named".
TEST (LayoutReader, APanelWithoutNameIsNamedByItsIDOrSkipped)
{
    LoadedLayout layout ("<Product><MainWindow><Panel ID=\"idOnly\"/><Panel/><Panel Name=\"Named\"/></MainWindow></Product>");
    EXPECT_EQ (layout.host.tabs->getTabNames(), juce::StringArray ("idOnly", "Named"));
    ASSERT_EQ (layout.host.panels.size(), 2);
    EXPECT_EQ (layout.host.tabs->getTabContentComponent (1), layout.host.panels[1]);
}

// The Type value must match exactly, so "slider" builds nothing. The type element's name matches
// ignoring case, so SLIDER's Orientation still sets a vertical style.
TEST (LayoutReader, TypeValuesMatchExactlyAndTypeElementsIgnoringCase)
{
    LoadedLayout layout (layoutWithParameters (
        "<Parameter ID=\"lower\" Type=\"slider\"><slider/></Parameter>"
        "<Parameter ID=\"upper\" Type=\"Slider\" Min=\"0\" Max=\"10\"><SLIDER Orientation=\"Vertical\"/></Parameter>"));
    ASSERT_EQ (layout.host.sliders.size(), 1);
    EXPECT_EQ (layout.host.sliders[0]->getComponentID(), "upper");
    EXPECT_EQ (layout.host.sliders[0]->getSliderStyle(), juce::Slider::LinearVertical);
}

// Against "Standalone Mac ", "free" (no restriction) and "macOrWindows" are shown. "mobile" is
// hidden because its ShowIf does not name Mac. "hiddenStandalone" is hidden by HideIf Standalone,
// which also shows that the lower-case restriction element is read. "onlyHide" is hidden because
// an empty ShowIf shows nothing.
TEST (LayoutReader, RestrictionsFollowThePlatformString)
{
    const auto parameter = [] (const char* id, const char* restriction)
    {
        return juce::String ("<Parameter ID=\"") + id + "\" Type=\"ToggleButton\">" + restriction + "</Parameter>";
    };
    const auto xml = layoutWithParameters (parameter ("free", "")
                                           + parameter ("macOrWindows", "<Restriction ShowIf=\"Mac Windows\"/>")
                                           + parameter ("mobile", "<Restriction ShowIf=\"iOS Android\"/>")
                                           + parameter ("hiddenStandalone", "<restriction ShowIf=\"Mac\" HideIf=\"Standalone\"/>")
                                           + parameter ("onlyHide", "<Restriction HideIf=\"Windows\"/>"));

    juce::Component parent;
    PluginUI host;
    parent.addAndMakeVisible (host);
    LayoutReader (host, { true, LayoutRestriction::platformString (true, juce::SystemStats::MacOSX_10_15) }).read (xml);

    juce::StringArray built;
    for (auto* button : host.toggleButtons)
        built.add (button->getComponentID());
    EXPECT_EQ (built, juce::StringArray ("free", "macOrWindows"));
}

// A panel whose SpecialFunction is AudioMidiSettings becomes a tab only when the reader is told it
// runs standalone: that gives 3 tabs, against 2 otherwise.
TEST (LayoutReader, AudioMidiSettingsPanelNeedsAStandaloneApp)
{
    const juce::String xml = "<Product><MainWindow><Panel Name=\"A\"/>"
                             "<Panel Name=\"Settings\" SpecialFunction=\"AudioMidiSettings\"/>"
                             "<Panel Name=\"B\"/></MainWindow></Product>";
    for (const bool standalone : { true, false })
    {
        juce::Component parent;
        PluginUI host;
        parent.addAndMakeVisible (host);
        LayoutReader (host, { standalone, "" }).read (xml);
        EXPECT_EQ (host.tabs->getNumTabs(), standalone ? 3 : 2);
    }
}

// A group takes its ID as its name, not as its component ID, and its Label as its caption text.
TEST (LayoutReader, GroupsKeepAnEmptyComponentID)
{
    LoadedLayout layout (layoutWithParameters (
        "<Parameter ID=\"grp\" Label=\"DSP 1\" Type=\"Group\" PosX=\"10\" PosY=\"50\" Width=\"320\" Height=\"140\"></Parameter>"));
    ASSERT_EQ (layout.host.groups.size(), 1);
    auto* group = layout.host.groups[0];
    EXPECT_EQ (group->getComponentID(), "");
    EXPECT_EQ (group->getName(), "grp");
    EXPECT_EQ (group->getText(), "DSP 1");
    EXPECT_EQ (group->getBounds(), juce::Rectangle<int> (10, 50, 320, 140));
}
