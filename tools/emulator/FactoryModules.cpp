/*
 * Builds the data of an emulated module: its parameters, sounds, presets and drive contents.
 * standard() turns each factoryMap run into parameters: its code list is expanded from range
 * notation, groups and factory CCs are looked up in the run's own text, makeParameter gives ranges
 * and defaults, and the run's index span is recorded as the effect range or as its engine's range.
 * large() fills the same structure with a bigger uniform set of numbered codes. Both share the
 * sound, preset and drive setup.
 */
#include "tools/emulator/FactoryModules.h"

namespace
{
    // Every module gets this many presets, whatever the size of its sound list.
    constexpr int numPresets = 128;
    // Engine 13 has no run in factoryMap, so standard gives it an empty range.
    constexpr int engineWithoutParameters = 13;

    // One run of the factory MIDI map: the parameters of one module key in slot order.
    // Codes written "p00..p28" stand for every number in between; groups are
    // "group=codes" items, and codes in none of them take the module key as group code.
    struct MapRun
    {
        // Module key, the prefix of every parameter id and group id made from this run.
        const char* key;
        int engine; // -1 for an effect
        // Space-separated codes in slot order; a range such as "p00..p28" stands for each code in
        // between.
        const char* codes;
        // A code missing here gets CC 0, since its lookup finds an empty string.
        const char* factoryCcs; // "code:cc" for the codes whose CC is not 0
        // Items "group=codes", where codes is one code or a range; a code named twice keeps the
        // later group, because the pairs are stored with set.
        const char* groups;
    };

    // Parameters follow this order. Effect runs come first: each sets effectRange from 0 to its
    // own end, so the range ends after the last effect run. In the qt9 run, p59 sits in the slot
    // right after p28, ahead of p29.
    const MapRun factoryMap[] = {
        { "veq", -1, "vol pan byp bas mdf mid trb", "vol:7 bas:10 mid:9 trb:8", "" },
        { "wha", -1, "sw md sp sn rg", "", "" },
        { "pha", -1, "sw md st sp dp of fb", "", "" },
        { "cho", -1, "sw md dp sp", "", "" },
        { "trm", -1, "sw md dp sp", "", "" },
        { "spr", -1, "sw lv tm dc dm", "", "" },
        { "amp", -1, "sw mo dr bs md tr", "", "" },
        { "rot", -1, "sw sf rs hs hf bs bf hu hd bu bd dr bl am cb an ds eq mr di dl bp fb sp nl ms br",
          "sw:85 sf:1 rs:68 dr:76 br:56", "" },
        { "dly", -1, "sw md tm sp fb lp od lv", "", "" },
        { "lim", -1, "sw th at rl", "", "" },
        { "rev", -1, "sw lv dc dm df pd sz hs ls", "lv:84", "" },
        { "qt9", 0, "p00..p28 p59 p29..p54 p60 p61 p55 p56 p57 p58",
          "p00:12 p01:13 p02:14 p03:15 p04:16 p05:17 p06:18 p07:19 p08:20 p09:21 p10:22 p11:23 p12:24 "
          "p13:25 p14:26 p15:27 p16:28 p17:29 p18:33 p19:35 p20:73 p21:31 p22:30 p23:66 p24:70 p25:71 "
          "p26:72 p27:75 p55:55",
          "upd=p00..p08 lod=p09..p17 pdd=p18..p19 pan=p20..p28 set=p29..p40 dtr=p41..p48 prc=p49..p54 oth=p55..p61" },
        { "cmf", 1, "t1 t2 t3 t4 t5 t6 t7 t8 t9 mto mt1 mt2 mt3 mt4 mt5 mtl vb vt pon pln t01..t12 vbr vbd lkg clk",
          "t1:12 t2:13 t3:14 t4:15 t5:16 t6:17 t7:18 t8:19 t9:20 mt1:12 mt2:14 mt3:18 mt4:20 mtl:1 vb:31 vt:73",
          "tab=t1 tab=t2 tab=t3 tab=t4 tab=t5 tab=t6 tab=t7 tab=t8 tab=t9 lev=mto lev=mt1 lev=mt2 lev=mt3 lev=mt4 "
          "lev=mt5 lev=mtl vib=vb vib=vt vib=vbr vib=vbd pan=pon pan=pln dtr=t01..t12 wns=lkg wns=clk" },
        { "cmv", 2, "db1 db2 db3 db4 db5 db6 vb t01..t12 vbr vbd lkg clk",
          "db1:12 db2:13 db3:14 db4:15 db5:16 db6:17 vb:31",
          "drb=db1 drb=db2 drb=db3 drb=db4 drb=db5 drb=db6 vib=vb vib=vbr vib=vbd dtr=t01..t12 wns=lkg wns=clk" },
        { "stm", 3, "db1 db2 db3 db4 db5 db6 db7 brl vb ch",
          "db1:12 db2:13 db3:14 db4:15 db5:16 db6:17 db7:18 brl:19 vb:31 ch:30",
          "drb=db1 drb=db2 drb=db3 drb=db4 drb=db5 drb=db6 drb=db7 lev=brl efx=vb efx=ch" },
        { "pgo", 4, "st1 st2 st3 st4 st5 st6 st7 st8 st9 oct soc cun trm",
          "st1:12 st2:13 st3:14 st4:15 st5:16 st6:17 st7:18 st8:19 st9:20 oct:66 soc:70 cun:71 trm:31",
          "stp=st1 stp=st2 stp=st3 stp=st4 stp=st5 stp=st6 stp=st7 stp=st8 stp=st9 cpl=oct cpl=soc cpl=cun efx=trm" },
        { "orx", 5, "p11..p19 p21..p29 p31..p39 p41..p49 p51..p59 p61..p69 p71..p79 p81..p85 p91..p95 g00",
          "p11:12 p21:13 p31:14 p41:15 p51:16 p61:17 p71:18 p81:19 p91:20",
          "ol1=p11..p19 ol2=p21..p29 ol3=p31..p39 ol4=p41..p49 ol5=p51..p59 ol6=p61..p69 ol7=p71..p79 "
          "ol8=p81..p85 ol9=p91..p95 glb=g00" },
        { "tpn", 6, "tp atk rel hrd bit met res off hip plv", "", "hmr=tp hmr=atk hmr=rel hmr=hrd" },
        { "rdp", 7, "atk rel rtm hrd plv res", "", "hmr=atk hmr=rel hmr=hrd" },
        { "elg", 8, "hcut hres hoff hwid sdmp sdet pucm rell stun sres knlv pnlv dyna", "",
          "hmr=hcut hmr=hres hmr=hoff hmr=hwid str=sdmp str=sdet str=pucm hrp=rell hrp=stun hrp=sres wns=knlv wns=pnlv" },
        { "clx", 9, "ab cd sf md tr br lv", "ab:31 cd:30 sf:66 md:70 tr:71 br:72 lv:12", "" },
        { "fmp", 10, "tp", "", "" },
        { "rkp", 11, "dec", "", "" },
        { "brs", 12, "p00 p07 p01 p02 p03 p04 p05 p06", "", "" },
        { "vas", 14, "p00..p67", "p23:21 p24:22 p25:12 p26:13 p27:14",
          "os1=p00..p07 os2=p08..p15 inp=p16..p19 fl1=p20..p27 fl2=p28..p31 f2e=p32..p36 aen=p37..p41 vca=p42..p43 "
          "ev3=p44..p48 lf1=p49..p52 lf2=p53..p56 md1=p57..p59 md2=p60..p62 md3=p63..p64 md4=p65..p66 mwl=p67" },
        { "smr", 15, "p00..p09", "", "" },
    };

    // Module keys of the 16 engines, by engine number.
    const char* const engineKeys[EmulatedModule::numEngines] = {
        "qt9", "cmf", "cmv", "stm", "pgo", "orx", "tpn", "rdp", "elg", "clx", "fmp", "rkp", "brs", "agp", "vas", "smr"
    };

    // Engine names used as the first word of each sound's name, by engine number.
    const char* const engineShortNames[EmulatedModule::numEngines] = {
        "QT9", "Combo A", "Combo B", "Strings", "Church", "Symphonic", "Tines", "Reeds",
        "E.Grand", "Clavi", "FM Piano", "Rack Piano", "Brass", "Grand", "ZRX-1", "MLP"
    };

    // Engines 8 to 15 use all but the last of these.
    const char* const soundVariations[] = {
        "Classic", "Warm", "Bright", "Soft", "Vintage", "Studio", "Stage",
        "Dark", "Wide", "Live", "Mellow", "Punchy", "Airy"
    };
    constexpr int numVariations = (int) std::size (soundVariations);

    // Cycled by preset index: preset 8 ends like preset 0.
    const char* const descriptionEndings[] = {
        "for ballads", "with a long tail", "for the stage", "close and dry", "with slow rotor",
        "layered and wide", "for funk comping", "with soft attack"
    };

    // "p00..p28" gives p00 to p28; anything else is itself.
    juce::StringArray expandCodes (const juce::String& text)
    {
        juce::StringArray codes;
        for (const auto& token : juce::StringArray::fromTokens (text, " ", {}))
        {
            // A token without ".." is one code, taken as it is.
            const auto dots = token.indexOf ("..");
            if (dots < 0)
            {
                codes.add (token);
                continue;
            }

            const auto from = token.substring (0, dots), to = token.substring (dots + 2);
            // The letters before the first digit, e.g. "p" in "p00" or "t" in "t01".
            const auto prefix = from.initialSectionNotContaining ("0123456789");
            // The padding width comes from the first code: "p00" gives 2, so 7 is written "p07".
            const int digits = from.length() - prefix.length();
            const int first = from.substring (prefix.length()).getIntValue();
            // The end code is cut at the first code's prefix length, so both ends must share the
            // prefix; if last is below first, nothing is added.
            const int last = to.substring (prefix.length()).getIntValue();
            for (int n = first; n <= last; ++n)
                codes.add (prefix + juce::String (n).paddedLeft ('0', digits));
        }
        return codes;
    }

    // Looks the code up in the table, where the first match wins, and builds a name from the code
    // itself otherwise.
    juce::String nameForCode (const juce::String& code)
    {
        static const std::pair<const char*, const char*> names[] = {
            { "vol", "Volume" }, { "pan", "Pan" }, { "byp", "Bypass" }, { "bas", "Bass" }, { "mdf", "Mid Frequency" },
            { "mid", "Middle" }, { "trb", "Treble" }, { "sw", "On/Off" }, { "md", "Mode" }, { "mo", "Model" },
            { "sp", "Speed" }, { "sn", "Sensitivity" }, { "rg", "Range" }, { "st", "Stages" }, { "dp", "Depth" },
            { "of", "Offset" }, { "fb", "Feedback" }, { "lv", "Level" }, { "tm", "Time" }, { "dc", "Decay" },
            { "dm", "Damping" }, { "dr", "Drive" }, { "bs", "Bass" }, { "tr", "Treble" }, { "sf", "Slow/Fast" },
            { "rs", "Rotor Stop" }, { "hs", "Horn Slow" }, { "hf", "Horn Fast" }, { "bf", "Bass Fast" },
            { "hu", "Horn Ramp Up" }, { "hd", "Horn Ramp Down" }, { "bu", "Bass Ramp Up" }, { "bd", "Bass Ramp Down" },
            { "bl", "Balance" }, { "am", "Amp Mode" }, { "cb", "Cabinet" }, { "an", "Angle" }, { "ds", "Distance" },
            { "eq", "Equaliser" }, { "mr", "Mic Reflection" }, { "di", "Diffusion" }, { "dl", "Delay" },
            { "bp", "Bypass" }, { "nl", "Noise Level" }, { "ms", "Mic Spread" }, { "br", "Brake" },
            { "lp", "Low Pass" }, { "od", "Overdrive" }, { "th", "Threshold" }, { "at", "Attack" }, { "rl", "Release" },
            { "df", "Diffusion" }, { "pd", "Pre-Delay" }, { "sz", "Size" }, { "ls", "Low Shelf" },
            { "vb", "Vibrato" }, { "vt", "Vibrato Type" }, { "vbr", "Vibrato Rate" }, { "vbd", "Vibrato Depth" },
            { "lkg", "Leakage" }, { "clk", "Key Click" }, { "brl", "Bass Level" }, { "ch", "Chorus" },
            { "oct", "Octave Coupler" }, { "soc", "Sub-Octave Coupler" }, { "cun", "Unison Coupler" },
            { "trm", "Tremulant" }, { "tp", "Tone" }, { "atk", "Attack" }, { "rel", "Release" }, { "hrd", "Hardness" },
            { "bit", "Bite" }, { "met", "Metal" }, { "res", "Resonance" }, { "off", "Pickup Offset" },
            { "hip", "High Pass" }, { "plv", "Pedal Level" }, { "rtm", "Release Time" }, { "dec", "Decay" },
            { "ab", "Pickup AB" }, { "cd", "Pickup CD" }, { "g00", "Master Level" }, { "pon", "Power" },
            { "pln", "Pedal Lines" }, { "mto", "Master Tone" }, { "mtl", "Master Level" },
        };

        for (const auto& [c, name] : names)
            if (code == c)
                return name;

        // p07 -> "Parameter 7", t03 -> "T 3", db2 -> "DB 2"
        const auto letters = code.initialSectionNotContaining ("0123456789");
        const auto number = code.substring (letters.length());
        // "p07" gives "Parameter 7": getIntValue drops the leading zero.
        if (letters == "p")
            return "Parameter " + juce::String (number.getIntValue());
        // "db2" gives "DB 2" and "t03" gives "T 3"; a code without digits that is not in the
        // table, such as "hcut", comes out in capitals as "HCUT".
        return letters.toUpperCase() + (number.isNotEmpty() ? " " + juce::String (number.getIntValue()) : juce::String());
    }

    // Parameters whose range is neither a switch, a mode, a drawbar nor 0..127: the module's
    // stepped choices, counts and times come in many sizes.
    struct SteppedRange
    {
        // Matched against the whole code, in every module.
        const char* code;
        int maxValue;
        int value;
        const char* unit;
    };

    // Applied after the main branches of makeParameter, so they override them: "tm" ends with max
    // 100, value 29 and unit " ms" in place of "%".
    const SteppedRange steppedRanges[] = {
        { "am", 2, 1, "" },     // Amp Mode
        { "st", 5, 2, "" },     // Stages
        { "cb", 7, 3, "" },     // Cabinet
        { "sz", 10, 5, "" },    // Size
        { "pd", 24, 8, " ms" }, // Pre-Delay
        { "tm", 100, 29, " ms" },
    };

    bool isDrawbar (const juce::String& key, const juce::String& code)
    {
        if (code.startsWith ("db"))
            return true;
        // For qt9, p00 to p19 are drawbars as well: "p59" gives 59 and is not one.
        return key == "qt9" && code.startsWith ("p") && code.substring (1).getIntValue() <= 19;
    }

    EmulatedParameter makeParameter (const juce::String& key, const juce::String& groupCode, const juce::String& code)
    {
        EmulatedParameter p;
        p.group = key + "_" + groupCode;
        p.id = key + "_" + code;
        p.name = nameForCode (code);
        // The default for every code that no branch below changes.
        p.value = 64;

        if (code == "sw" || code == "byp" || code == "bp" || code == "pon")
        {
            p.maxValue = 1;
            // "sw" starts on; bypass and power start off.
            p.value = code == "sw" ? 1 : 0;
            p.valueNames = { "Off", "On" };
        }
        else if (code == "md" || code == "mo" || code == "vt")
        {
            p.maxValue = 3;
            p.value = 0;
            p.valueNames = { "Mode 1", "Mode 2", "Mode 3", "Mode 4" };
        }
        else if (isDrawbar (key, code))
        {
            constexpr int drawbarMax = 8;
            p.maxValue = drawbarMax;
            // The first two drawbars start fully out at 8, the rest at 0: db1 and db2 give 8, db3
            // gives 0, and for qt9 p00 to p02 give 8.
            p.value = code.getTrailingIntValue() <= 2 ? drawbarMax : 0;
        }
        else if (code == "pan" || code == "bl")
        {
            // Shown centred: the default 64 displays as 0.
            p.displayOffset = -64;
        }
        else if (code == "vol")
        {
            p.value = 100;
        }
        else
        {
            // Every other code is a percentage, including those that steppedRanges then gives a
            // unit of its own.
            p.unit = "%";
        }

        for (const auto& range : steppedRanges)
        {
            if (code == range.code)
            {
                p.maxValue = range.maxValue;
                p.value = range.value;
                p.unit = range.unit;
            }
        }
        return p;
    }

    juce::String groupFor (const juce::String& code, const juce::StringPairArray& groups, const juce::String& fallback)
    {
        // A code missing from the pairs gives an empty string, which falls back to the run's key.
        const auto group = groups[code];
        return group.isNotEmpty() ? group : fallback;
    }

    juce::StringPairArray parseGroups (const char* text)
    {
        juce::StringPairArray groups;
        for (const auto& item : juce::StringArray::fromTokens (text, " ", {}))
        {
            // The group name before "=", its codes after it, expanded as in the run's code list.
            const auto group = item.upToFirstOccurrenceOf ("=", false, false);
            for (const auto& code : expandCodes (item.fromFirstOccurrenceOf ("=", false, false)))
                groups.set (code, group);
        }
        return groups;
    }

    void addSoundsAndPresets (EmulatedModule& module)
    {
        // 13 variations for engines 0..7 and 12 for 8..15: 200 sounds.
        constexpr int enginesWithAllVariations = 8;
        for (int engine = 0; engine < EmulatedModule::numEngines; ++engine)
        {
            const int variations = engine < enginesWithAllVariations ? numVariations : numVariations - 1;
            for (int v = 0; v < variations; ++v)
            {
                // Each sound records its own index in the list.
                const int position = (int) module.sounds.size();
                module.sounds.push_back ({ position, engine, juce::String (engineShortNames[engine]) + " " + soundVariations[v] });
            }
        }

        // Presets spread over the sound list; the step is prime to its length.
        constexpr int presetStep = 37;
        for (int p = 0; p < numPresets; ++p)
        {
            // 37 and 200 share no factor, so p * 37 mod 200 differs for every p below 200 and the
            // 128 presets land on distinct sounds: preset 1 on sound 37, preset 5 on 185, preset 6
            // on 22.
            const int sound = (p * presetStep) % (int) module.sounds.size();
            const auto& s = module.sounds[(size_t) sound];
            const auto ending = descriptionEndings[(size_t) p % std::size (descriptionEndings)];
            module.presets.push_back ({ s.name, s.name + " " + ending, sound });
        }

        // The current sounds are those of presets 0 and 1, that is sounds 0 and 37.
        module.currentPreset = { 0, 1 };
        module.currentSound = { module.presets[0].sound, module.presets[1].sound };
    }

    void addDeviceAndDrive (EmulatedModule& module)
    {
        // Fixed device details and drive files, the same in both modules.
        module.deviceInfo = { "KESTAL OS 2.41", "2.41", "4B53-FE3A-10C2-77D1", "412 MB" };
        module.bankFiles = { "FACTORY.KBK", "LIVE_SET.KBK" };
        module.presetFiles = { "ORGAN01.KPR", "PIANO02.KPR", "STRINGS.KPR" };
        module.expansionFiles = { "Mellotron.2ex", "Choir Pads.2ex" };
        module.installedExpansions = { "Vintage Keys.log" };
    }
}

namespace FactoryModules
{
    EmulatedModule standard()
    {
        EmulatedModule module;
        addSoundsAndPresets (module);
        addDeviceAndDrive (module);

        for (const auto& run : factoryMap)
        {
            // Index of the run's first parameter, taken before any of its parameters are added.
            const int first = (int) module.parameters.size();
            const auto groups = parseGroups (run.groups);

            juce::StringPairArray ccs;
            // Each "code:cc" item splits at the colon into a code and its CC.
            for (const auto& item : juce::StringArray::fromTokens (run.factoryCcs, " ", {}))
                ccs.set (item.upToFirstOccurrenceOf (":", false, false), item.fromFirstOccurrenceOf (":", false, false));

            for (const auto& code : expandCodes (run.codes))
            {
                auto p = makeParameter (run.key, groupFor (code, groups, run.key), code);
                p.cc = ccs[code].getIntValue();
                module.parameters.push_back (p);
            }

            const int last = (int) module.parameters.size() - 1;
            // The effect range always starts at 0; an engine run's range starts at its own first
            // parameter.
            if (run.engine < 0)
                module.effectRange = { 0, last };
            else
                module.engineRanges[(size_t) run.engine] = { first, last };
        }

        // Placed where its parameters would follow the engine before it, with none there.
        const auto before = module.engineRanges[engineWithoutParameters - 1];
        // If brs ends at index L, engine 13 gets first L + 1 and last L, an empty range just where
        // vas begins.
        module.engineRanges[engineWithoutParameters] = { before.last + 1, before.last };
        return module;
    }

    EmulatedModule large()
    {
        // Every effect gets p00 to p09, and every engine p00 to p86.
        constexpr int paramsPerEffect = 10;
        constexpr int paramsPerEngine = 87;
        const char* const effectKeys[] = { "veq", "wha", "pha", "cho", "trm", "spr", "amp", "rot", "dly", "lim", "rev" };
        const char* const engineGroups[] = { "par", "set", "oth" };

        EmulatedModule module;
        addSoundsAndPresets (module);
        addDeviceAndDrive (module);

        for (auto key : effectKeys)
            for (int n = 0; n < paramsPerEffect; ++n)
                module.parameters.push_back (makeParameter (key, key, "p" + juce::String (n).paddedLeft ('0', 2)));
        // Eleven effects of ten parameters: indices 0 to 109.
        module.effectRange = { 0, (int) module.parameters.size() - 1 };

        for (int engine = 0; engine < EmulatedModule::numEngines; ++engine)
        {
            const int first = (int) module.parameters.size();
            for (int n = 0; n < paramsPerEngine; ++n)
            {
                // n * 3 / 87 splits the 87 parameters into groups of 29: n 0 to 28 give "par", 29
                // to 57 "set" and 58 to 86 "oth".
                const auto group = engineGroups[n * (int) std::size (engineGroups) / paramsPerEngine];
                module.parameters.push_back (makeParameter (engineKeys[engine], group, "p" + juce::String (n).paddedLeft ('0', 2)));
            }
            // Engine 0 spans 110 to 196, and each engine after it the next 87 indices.
            module.engineRanges[(size_t) engine] = { first, (int) module.parameters.size() - 1 };
        }
        return module;
    }
}
