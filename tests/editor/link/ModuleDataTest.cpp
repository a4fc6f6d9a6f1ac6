/*
 * Checks ModuleData and ModulePortFinder directly, without a link. Most tests run a case table,
 * each row under SCOPED_TRACE so a failing row names itself. ModuleData should read and write only
 * indices inside its downloaded lists. It should queue value changes per entry and drop them on a
 * new download.
 */
#include "editor/link/ModuleData.h"
#include "editor/link/ModulePortFinder.h"

#include <gtest/gtest.h>

TEST (ModuleData, ParameterRangesAreCutToTheDownloadedList)
{
    ModuleData data;
    for (int i = 0; i < 10; ++i)
        data.addParameter ({ i });

    struct Case
    {
        int first, last;
        juce::String indices;
    };

    // Ranges are cut to the ten entries 0..9: {8, 200} keeps 8 and 9, {-3, 1} keeps 0 and 1, and
    // any range with first above last yields nothing.
    const Case cases[] = {
        { 2, 4, "2 3 4" },
        { 8, 200, "8 9" },    // a range past the list's end
        { -3, 1, "0 1" },
        { 9, 9, "9" },
        { 10, 20, "" },       // wholly outside
        { 5, 4, "" },         // an empty range (first > last), as for an engine without parameters
        { 16383, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.first) + ".." + juce::String (c.last));
        juce::StringArray indices;
        for (const auto& p : data.getParameters (c.first, c.last))
            indices.add (juce::String (p.index));
        EXPECT_EQ (indices.joinIntoString (" "), c.indices);
    }

    EXPECT_FALSE (data.getParameter (10).has_value());
    EXPECT_FALSE (data.getParameter (-1).has_value());
    EXPECT_FALSE (data.setParameterValue (10, 1, "x"));
    EXPECT_FALSE (data.getSoundEngine (0).has_value());
}

TEST (ModuleData, ValueReportsFeedTheChangesOncePerEntryInOrder)
{
    ModuleData data;
    for (int i = 0; i < 5; ++i)
        data.addParameter ({ i });

    // Index 3 is written twice and 1 once, so two changes come out: 1 before 3 although 3 came
    // first, with 3 holding its last value 31 and text "y". Index 9 lies outside and queues
    // nothing.
    data.setParameterValue (3, 30, "x");
    data.setParameterValue (1, 10, "a");
    data.setParameterValue (3, 31, "y");
    data.setParameterValue (9, 1, "outside");

    auto changes = data.takeParameterChanges();
    ASSERT_EQ (changes.size(), 2);
    EXPECT_EQ (changes[0].index, 1);
    EXPECT_EQ (changes[0].value, 10);
    EXPECT_EQ (changes[1].index, 3);
    EXPECT_EQ (changes[1].value, 31);
    EXPECT_EQ (changes[1].valueText, "y");
    EXPECT_TRUE (data.takeParameterChanges().isEmpty());

    data.setParameterValue (3, 32, "z");
    EXPECT_EQ (data.takeParameterChanges().size(), 1);

    // A new download starts without the marks of the old lists.
    data.setParameterValue (4, 1, "old");
    // Clearing the download also drops the mark index 4 left, so the refilled list reports no
    // change.
    data.clearDownload();
    for (int i = 0; i < 5; ++i)
        data.addParameter ({ i });
    EXPECT_TRUE (data.takeParameterChanges().isEmpty());
}

TEST (ModuleData, PagesWriteOnlyWhereTheListsHoldEntries)
{
    ModuleData data;
    data.addParameter ({ 0, "g", "a" });
    data.addParameter ({ 1, "g", "b" });
    data.addParameter ({ 2, "g", "b" });
    data.addPresetName ("N0");
    data.addPresetDescription ("D0");
    data.addSound ({ 300, 2, "Grand" });

    // A controller number of 200 reads back as 127 and -4 as 0. Setting by id writes every entry
    // with that id, both "b" entries here, while an unknown id changes nothing.
    EXPECT_TRUE (data.setParameterCc (0, 200));
    EXPECT_FALSE (data.setParameterCc (3, 5));
    EXPECT_FALSE (data.setParameterCc (-1, 5));
    data.setParameterCcById ("b", -4);
    data.setParameterCcById ("none", 9);
    const auto parameters = data.getParameters();
    EXPECT_EQ (parameters[0].cc, 127);
    EXPECT_EQ (parameters[1].cc, 0);
    EXPECT_EQ (parameters[2].cc, 0);
    data.setParameterCcById ("b", 21);
    EXPECT_EQ (data.getParameters()[1].cc, 21);
    EXPECT_EQ (data.getParameters()[2].cc, 21);

    // Only one preset exists, so index 1 is refused and the lists keep one entry each.
    EXPECT_TRUE (data.setPresetTexts (0, "New", "Desc"));
    EXPECT_FALSE (data.setPresetTexts (1, "X", "Y"));
    EXPECT_EQ (data.getPresetNames().joinIntoString ("|"), "New");
    EXPECT_EQ (data.getPresetDescriptions().joinIntoString ("|"), "Desc");

    // A negative program gives an empty sound name; program 1 has no sound entry yet still carries
    // all three parameters.
    EXPECT_EQ (data.getProgramSnapshot (0).soundName, "Grand");
    EXPECT_EQ (data.getProgramSnapshot (-1).soundName, "");
    EXPECT_EQ (data.getProgramSnapshot (1).parameters.size(), 3);
}

TEST (ModulePortFinder, FirstPortWhoseNameHoldsAModuleNameIgnoringCase)
{
    struct Case
    {
        juce::StringArray names;
        int expected;
    };

    // The first device in list order whose name contains a module name, in any case, wins. A name
    // holding only one word of a module name matches nothing, and an empty list gives -1.
    const Case cases[] = {
        { { "Midi Through", "Vyn KESTAL" }, 1 },
        { { "USB cordavex ii port 1" }, 0 },
        { { "my widi bud pro", "Vyn KESTAL" }, 0 },  // system order decides, not the name's rank
        { { "Vyn KESTAL 1", "Vyn KESTAL 2" }, 0 },
        { { "KESTAL", "Vyn", "Cordavex" }, -1 },
        { {}, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names.joinIntoString (", "));
        juce::Array<juce::MidiDeviceInfo> devices;
        for (const auto& name : c.names)
            devices.add ({ name, "id-" + name });
        EXPECT_EQ (ModulePortFinder::findModulePort (devices), c.expected);
    }
}
