/*
 * Table-driven tests of decideCommand. Each case gives a command, a set of parameter values built
 * from defaults with some overrides, and whether the theme scope is global. describe flattens the
 * returned effect into one line in a fixed field order, so each expected string states every field
 * the effect sets. Further tests sweep the attack and release menus, the algorithm tiles and the
 * side-chain modes through their whole ranges. A last test checks the effect decided when the
 * algorithm value is NaN.
 */
#include "EditorTypeNames.h"
#include "editor/CommandEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;
namespace R = CommandRows;

// Every value is zero except algorithm and theme, which are 1. Cases start from the first
// algorithm and the first theme unless they override them.
EditorValues defaults()
{
    EditorValues values {};
    values[P::algorithm] = 1.0;
    values[P::theme] = 1.0;
    return values;
}

// Starts from defaults and overwrites each listed parameter in order, so a parameter listed twice
// keeps its last value.
EditorValues with(std::initializer_list<std::pair<int, double>> changes)
{
    auto values = defaults();
    for (const auto& [parameter, value] : changes)
        values[(size_t) parameter] = value;
    return values;
}

// The whole effect as one line, so a table row states every field it expects.
std::string describe(const CommandEffect& effect)
{
    // Fields are written in the order reset, latency, parameter changes, preset, page, meters,
    // instance index, global index, scope, stored settings. Expected strings must follow that
    // order, as in "reset latency(on) p20=1".
    std::ostringstream text;
    if (effect.requestReset)
        text << "reset ";
    if (effect.reportLatencyFor)
        text << "latency(" << (*effect.reportLatencyFor ? "on" : "off") << ") ";
    // Values are streamed as doubles, which print without a decimal point when whole. The 7.9
    // algorithm case therefore expects preset(7,8) because the command truncated the value, not
    // because of printing.
    for (const auto& change : effect.changes)
        text << "p" << change.parameter << "=" << change.value << " ";
    if (effect.preset)
        text << "preset(" << effect.preset->algorithm << "," << effect.preset->presetNumber << ") ";
    if (effect.page)
        text << *effect.page << " ";
    if (effect.toggleMeters)
        text << "meters ";
    if (effect.instanceThemeIndex)
        text << "instance " << *effect.instanceThemeIndex << " ";
    if (effect.globalThemeIndex)
        text << "global " << *effect.globalThemeIndex << " ";
    if (effect.useGlobalTheme)
        text << "scope " << (*effect.useGlobalTheme ? "global" : "instance") << " ";
    for (const auto& setting : effect.settingChanges)
        text << (setting.setting == StoredSetting::theme ? "theme" : "themeScope") << ":=" << setting.text << " ";
    auto line = text.str();
    // Drops the trailing space after the last field. The guard matters because pop_back on an
    // empty string is undefined, and an effect with no fields describes as "".
    if (!line.empty())
        line.pop_back();
    return line;
}
} // namespace

TEST(CommandEffects, EveryCommandHasItsEffect)
{
    const struct
    {
        EditorCommand command;
        EditorValues values;
        // Decides whether a theme choice reaches beyond the instance. Theme 9 in instance scope
        // sets only p10=9 and instance index 8. In global scope it also sets global index 8 and
        // stores theme:=9, so the index is the theme number minus one.
        bool globalScope;
        std::string effect;
    } cases[] = {
        // pages
        { C::sideChainPage, defaults(), true, "page 4" },
        { C::creditsPage, defaults(), true, "page 6" },
        { C::settingsPage, defaults(), true, "page 5" },
        { C::mainPage, defaults(), true, "page 0" },
        { C::expertPage, with({ { P::algorithm, 5 }, { P::preset, 3 } }), true, "p17=0 page 1" },
        { C::expertPage, with({ { P::algorithm, Algorithm::blackScholes } }), true, "p17=0 page 2" },
        { C::expertPage, with({ { P::algorithm, 9 } }), true, "p17=0 page 1" },
        { C::toggleMeters, defaults(), true, "meters" },
        // attack and release rings
        { C::firstAttack, defaults(), true, "p3=0" },
        { R::attack.at(1), defaults(), true, "p3=12" },
        { R::attack.at(4), defaults(), true, "p3=70" },
        { C::lastAttack, defaults(), true, "p3=240" },
        { C::firstRelease, defaults(), true, "p4=4" },
        { R::release.at(3), defaults(), true, "p4=50" },
        { C::lastRelease, defaults(), true, "p4=400" },
        // algorithm tiles, also the one already selected
        { C::firstAlgorithm, defaults(), true, "reset p5=1 p17=0" },
        { R::algorithms.commandOf(6), with({ { P::preset, 4 } }), true, "reset p5=6 p17=0" },
        { R::algorithms.commandOf(9), defaults(), true, "reset p5=9 p17=0" },
        { C::lastAlgorithm, with({ { P::algorithm, Algorithm::blackScholes } }), true, "reset p5=15 p17=0" },
        // presets of the algorithm selected, truncated
        { R::presets.commandOf(3), with({ { P::algorithm, 6 } }), true, "p17=3 preset(6,3)" },
        { C::lastPreset, with({ { P::algorithm, 7.9 } }), true, "p17=8 preset(7,8)" },
        { C::firstPreset, with({ { P::algorithm, 9 } }), true, "p17=1 preset(9,1)" },
        // side chain
        { C::firstSideChainMode, defaults(), true, "reset p12=0" },
        { C::lastSideChainMode, defaults(), true, "reset p12=9" },
        { C::toggleExtSideChain, with({ { P::extSideChain, 1 } }), true, "reset p14=0" },
        { C::toggleExtSideChain, defaults(), true, "reset p14=1" },
        { C::toggleScEqToMain, with({ { P::scEqToMain, 1 } }), true, "reset p15=0" },
        { C::toggleScEqToMain, defaults(), true, "reset p15=1" },
        // oversampling, feedback
        { C::oversamplingOff, defaults(), true, "reset latency(off) p20=0" },
        { C::oversampling4x, defaults(), true, "reset latency(on) p20=1" },
        { C::feedForward, defaults(), true, "reset p21=0" },
        { C::feedback, defaults(), true, "reset p21=1" },
        // themes in both scopes
        { R::themes.commandOf(9), defaults(), false, "p10=9 instance 8" },
        { R::themes.commandOf(9), defaults(), true, "p10=9 instance 8 global 8 theme:=9" },
        { C::firstTheme, defaults(), true, "p10=1 instance 0 global 0 theme:=1" },
        { C::lastTheme, defaults(), true, "p10=12 instance 11 global 11 theme:=12" },
        { C::themeScopeInstance, defaults(), true, "scope instance themeScope:=instance" },
        { C::themeScopeGlobal, defaults(), false, "scope global themeScope:=global" },
        // commands without an action
        { C::none, defaults(), true, "" },
    };

    for (const auto& c : cases)
    {
        // The description and doesNothing must agree. Only the C::none case, whose expected line
        // is empty, checks the doesNothing-true side.
        const auto effect = decideCommand(c.command, c.values, c.globalScope);
        // Printing c.command relies on the stream operator from EditorTypeNames.
        EXPECT_EQ(describe(effect), c.effect) << c.command;
        EXPECT_EQ(effect.doesNothing(), c.effect.empty()) << c.command;
    }
}

// The time menus and the tile and ring rows cover their whole ranges one step at a time.
TEST(CommandEffects, RowsCountThroughTheirRanges)
{
    const auto values = defaults();
    for (int i = 0; i < menuLength; ++i)
    {
        // The expected text truncates the menu value to int while describe prints the double
        // itself. The two match only while every menu value is whole: a value of 12.5 would print
        // "12.5" against an expected "12".
        EXPECT_EQ(describe(decideCommand(R::attack.at(i), values, true)),
                  "p3=" + std::to_string((int) attackMenuValues[i]));
        EXPECT_EQ(describe(decideCommand(R::release.at(i), values, true)),
                  "p4=" + std::to_string((int) releaseMenuValues[i]));
    }
    // Every algorithm from first to last must reset and set p5 to its own number with p17=0,
    // whatever the currently selected algorithm.
    for (int algorithm = Algorithm::first; algorithm <= Algorithm::last; ++algorithm)
        EXPECT_EQ(describe(decideCommand(R::algorithms.commandOf(algorithm), values, true)),
                  "reset p5=" + std::to_string(algorithm) + " p17=0");
    // Modes 0 to 9 match the first and last side-chain mode cases in the table above (p12=0 and
    // p12=9).
    for (int mode = 0; mode <= 9; ++mode)
        EXPECT_EQ(describe(decideCommand(R::sideChainModes.commandOf(mode), values, true)),
                  "reset p12=" + std::to_string(mode));
}

// A value the algorithm slider cannot hold still asks for a preset of a defined number.
TEST(CommandEffects, AnAlgorithmValueThatIsNotANumberAsksForAPresetOfNone)
{
    // std::nan("") gives a quiet NaN as the algorithm value. The test requires a preset anyway,
    // with algorithm number 0.
    const auto effect = decideCommand(C::firstPreset, with({ { P::algorithm, std::nan("") } }), true);
    ASSERT_TRUE(effect.preset.has_value());
    EXPECT_EQ(effect.preset->algorithm, 0);
}
