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

TEST (ModulePortFinder, FirstPortWhoseNameHoldsAModuleNameIgnoringCase)
{
    struct Case
    {
        juce::StringArray names;
        int expected;
    };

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
