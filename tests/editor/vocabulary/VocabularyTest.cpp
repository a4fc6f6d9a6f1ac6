/*
 * Checks the vocabulary tables and the default MIDI map against fixed counts, key formats and spot
 * values. The table tests count keys through sets, so the size checks also catch repeated keys.
 * The map tests walk every slot in order, checking that each id is null-terminated, unique and
 * prefixed by the module key whose slot range holds that slot. They also check that each CC is
 * below 86, and that the emulator's factory module matches the map slot by slot.
 */
#include "editor/vocabulary/DefaultMidiMap.h"
#include "editor/vocabulary/ModuleVocabulary.h"
#include "tools/emulator/FactoryModules.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
    // Reads at most sizeof (record.id) characters, so an id that fills the whole array cannot make
    // the read run past it.
    juce::String idOf (const MidiMapRecord& record)
    {
        return juce::String (record.id, sizeof (record.id));
    }

    // A set drops repeats, so a duplicate key lowers the size the tests expect. For example,
    // eleven effect rows with one key repeated would give 10, not 11.
    template <typename Rows>
    std::set<juce::String> keysOf (const Rows& rows)
    {
        std::set<juce::String> keys;
        for (const auto& row : rows)
            keys.insert (row.key);
        return keys;
    }
}

TEST (Vocabulary, TablesHaveTheirSizesAndUniqueThreeLetterKeys)
{
    EXPECT_EQ (keysOf (VocabularyTables::moduleNames).size(), 28u);
    EXPECT_EQ (keysOf (VocabularyTables::groupNames).size(), 59u);
    EXPECT_EQ (keysOf (VocabularyTables::effectColours).size(), 11u);

    // Each key must be exactly three lowercase letters or digits, so upper case fails here; the
    // lookups later compare keys with case.
    for (const auto& keys : { keysOf (VocabularyTables::moduleNames), keysOf (VocabularyTables::groupNames),
                              keysOf (VocabularyTables::effectColours) })
        for (const auto& key : keys)
            EXPECT_TRUE (key.length() == 3 && key.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789")) << key;

    // Sixteen distinct icon files and sixteen distinct names require that no two engines share
    // either one.
    std::set<juce::String> icons, names;
    for (const auto& engine : VocabularyTables::engines)
    {
        icons.insert (engine.iconFileName);
        names.insert (engine.displayName);
    }
    EXPECT_EQ (icons.size(), 16u);
    EXPECT_EQ (names.size(), 16u);
}

TEST (Vocabulary, EveryEngineButThirteenHasAnEmbeddedIcon)
{
    for (int engine = 0; engine < VocabularyTables::numEngines; ++engine)
    {
        const juce::String file = VocabularyTables::engines[(size_t) engine].iconFileName;
        int size = 0;
        // BinaryData names a resource with its dot replaced by an underscore, so an icon file
        // "qt9.png" is looked up as "qt9_png".
        const bool embedded = BinaryData::getNamedResource (file.replaceCharacter ('.', '_').toRawUTF8(), size) != nullptr;
        EXPECT_EQ (embedded, engine != 13) << file;
    }
}

TEST (Vocabulary, EffectsCarryOneNameInBothMapsAndAnOpaqueColour)
{
    const ModuleVocabulary vocabulary;
    for (const auto& row : VocabularyTables::effectColours)
    {
        // The top byte of the ARGB value is alpha, and 0xff means fully opaque.
        EXPECT_EQ (juce::uint32 (row.argb >> 24), 0xffu) << row.key;
        // Every effect key must resolve to the same non-empty text in both the module and the
        // group map.
        EXPECT_TRUE (vocabulary.moduleNames[row.key].isNotEmpty()) << row.key;
        EXPECT_EQ (vocabulary.moduleNames[row.key], vocabulary.groupNames[row.key]) << row.key;
    }
    EXPECT_EQ (vocabulary.moduleNames["efx"], "Effects");
    EXPECT_EQ (vocabulary.groupNames["efx"], "Effects");
}

TEST (Vocabulary, LookupsOfAbsentKeysGiveNothingAndAddNothing)
{
    const ModuleVocabulary vocabulary;

    // A parameter of the ZRX-1's first oscillator, group text "vas_os1".
    EXPECT_EQ (vocabulary.moduleNames["vas"], "ZRX-1");
    EXPECT_EQ (vocabulary.groupNames["os1"], "Oscillator 1");
    EXPECT_EQ (vocabulary.engineIcons[0], "qt9.png");
    EXPECT_EQ (vocabulary.engineNames[15], "Sample Player MLP-01");
    EXPECT_EQ (vocabulary.effectColours["rev"], 0xFFB6F2F1u);

    // Unknown keys, wrong case and engine indices 16 and -1 give an empty string or 0. The sizes
    // checked afterwards are unchanged, which shows that these lookups inserted no entries.
    EXPECT_EQ (vocabulary.groupNames["zzz"], "");
    EXPECT_EQ (vocabulary.moduleNames["VEQ"], ""); // keys compare with case
    EXPECT_EQ (vocabulary.effectColours["qt9"], 0u);
    EXPECT_EQ (vocabulary.engineIcons[16], "");
    EXPECT_EQ (vocabulary.engineNames[-1], "");
    EXPECT_EQ (vocabulary.groupNames.size(), 59);
    EXPECT_EQ (vocabulary.moduleNames.size(), 28);
    EXPECT_EQ (vocabulary.effectColours.size(), 11);
}

TEST (DefaultMidiMapTable, SlotsRunByModuleKeyWithUniqueIds)
{
    // The slot range of every module key, in slot order; the engine "agp" has none.
    const std::pair<const char*, std::pair<int, int>> runs[] = {
        { "veq", { 0, 6 } },     { "wha", { 7, 11 } },    { "pha", { 12, 18 } },   { "cho", { 19, 22 } },
        { "trm", { 23, 26 } },   { "spr", { 27, 31 } },   { "amp", { 32, 37 } },   { "rot", { 38, 64 } },
        { "dly", { 65, 72 } },   { "lim", { 73, 76 } },   { "rev", { 77, 85 } },   { "qt9", { 86, 147 } },
        { "cmf", { 148, 183 } }, { "cmv", { 184, 206 } }, { "stm", { 207, 216 } }, { "pgo", { 217, 229 } },
        { "orx", { 230, 303 } }, { "tpn", { 304, 313 } }, { "rdp", { 314, 319 } }, { "elg", { 320, 332 } },
        { "clx", { 333, 339 } }, { "fmp", { 340, 340 } }, { "rkp", { 341, 341 } }, { "brs", { 342, 349 } },
        { "vas", { 350, 417 } }, { "smr", { 418, 427 } },
    };

    ASSERT_EQ (DefaultMidiMap.size(), 428u);
    const ModuleVocabulary vocabulary;
    std::set<juce::String> ids;
    size_t run = 0;
    for (int slot = 0; slot < (int) DefaultMidiMap.size(); ++slot)
    {
        const auto& record = DefaultMidiMap[(size_t) slot];
        const auto id = idOf (record);
        SCOPED_TRACE ("slot " + juce::String (slot) + " " + id);

        // The last byte must be null, and at most 8 characters may precede it.
        EXPECT_EQ (record.id[sizeof (record.id) - 1], 0);
        EXPECT_LE (id.length(), 8);
        // insert returns false as its second member when the id is already present, so a duplicate
        // fails here.
        EXPECT_TRUE (ids.insert (id).second);

        // Moves past every range that ends before this slot; for example, slot 7 skips "veq" (0 to
        // 6) and lands on "wha" (7 to 11).
        while (run < std::size (runs) && slot > runs[run].second.second)
            ++run;
        // A slot beyond the last range ends the test, and EXPECT_GE below catches a slot in a gap
        // between ranges.
        ASSERT_LT (run, std::size (runs));
        EXPECT_GE (slot, runs[run].second.first);
        // For example, slot 0 must start with "veq_".
        EXPECT_EQ (id.substring (0, 4), juce::String (runs[run].first) + "_");
        EXPECT_TRUE (vocabulary.moduleNames.contains (id.substring (0, 3)));
    }
}

TEST (DefaultMidiMapTable, FactoryCcs)
{
    int nonZero = 0;
    for (const auto& record : DefaultMidiMap)
    {
        // Each CC must be at least 0 and below 86; zero counts as no CC.
        EXPECT_TRUE (juce::isPositiveAndBelow (record.cc, 86)) << idOf (record);
        nonZero += record.cc != 0 ? 1 : 0;
    }
    EXPECT_EQ (nonZero, 106);

    struct Slot { int slot; const char* id; int cc; };
    // Slots 114 and 115 hold "qt9_p28" and "qt9_p59", so the qt9 ids are not in numeric order by
    // slot.
    for (const auto& s : { Slot { 0, "veq_vol", 7 }, Slot { 86, "qt9_p00", 12 }, Slot { 114, "qt9_p28", 0 },
                           Slot { 115, "qt9_p59", 0 }, Slot { 142, "qt9_p60", 0 }, Slot { 144, "qt9_p55", 55 }, Slot { 38, "rot_sw", 85 },
                           Slot { 427, "smr_p09", 0 } })
    {
        EXPECT_EQ (idOf (DefaultMidiMap[(size_t) s.slot]), s.id) << s.slot;
        EXPECT_EQ (DefaultMidiMap[(size_t) s.slot].cc, s.cc) << s.slot;
    }
}

// The emulator keeps its own copy of the factory map, written independently: the two
// must agree slot by slot, so a slip in either shows here.
TEST (DefaultMidiMapTable, AgreesWithTheEmulatedFactoryModule)
{
    // The sizes must match first, so that indexing both tables by the same slot stays in range.
    const auto module = FactoryModules::standard();
    ASSERT_EQ (module.parameters.size(), DefaultMidiMap.size());
    for (size_t slot = 0; slot < DefaultMidiMap.size(); ++slot)
    {
        EXPECT_EQ (module.parameters[slot].id, idOf (DefaultMidiMap[slot])) << "slot " << slot;
        EXPECT_EQ (module.parameters[slot].cc, DefaultMidiMap[slot].cc) << "slot " << slot;
    }
}
