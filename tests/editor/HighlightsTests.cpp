/*
 * Checks which editor commands get outlined as current choices: the command for a single parameter
 * value, the list of outlined commands for each page, and the outline colour and thickness for
 * each theme. Commands are compared as their numbers through commandNumber. `with` builds the
 * parameter values a case starts from, and `commandsOf` reads a HighlightList back as numbers, so
 * whole lists can be compared, order included.
 */
#include "EditorTypeNames.h"
#include "editor/Highlights.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace P = ParameterNumber;
using E = EditorPage;

// The number of the command no region carries.
constexpr int none = commandNumber(EditorCommand::none);

// Builds the defaults that the plain main-page case expects: algorithm 1 gives tile 22 and attack
// 12 gives circle 7. Release 120 gives circle 19, and the zeroed feedback switch gives 75. Pairs
// are applied in order, so a repeated parameter keeps its last value.
EditorValues with(std::initializer_list<std::pair<int, double>> changes)
{
    // Zero-initialised, so any parameter not set here or in `changes` is 0. That leaves preset at
    // 0, which outlines nothing.
    EditorValues values {};
    values[P::algorithm] = 1.0;
    values[P::theme] = 1.0;
    values[P::attackTime] = 12.0;
    values[P::releaseTime] = 120.0;
    for (const auto& [parameter, value] : changes)
        values[(size_t) parameter] = value;
    return values;
}

// Only the first `count` entries are read; whatever lies past `count` in the array is never
// compared.
std::vector<int> commandsOf(const HighlightList& list)
{
    std::vector<int> numbers;
    for (int i = 0; i < list.count; ++i)
        numbers.push_back(commandNumber(list.commands[(size_t) i]));
    return numbers;
}
} // namespace

// Values are passed as ints. Attack and release map by steps with open ends: anything below 12
// goes to the first attack circle and anything from 240 up to the last. Out-of-range values of a
// numbered menu, and keys without a menu, give the command none.
TEST(Highlights, EachParameterValueMarksItsRegion)
{
    const struct
    {
        int key;
        int value;
        int command;
    } cases[] = {
        // attack circles by the menu's steps; anything below 12 is the first
        { P::attackTime, 0, 6 },
        { P::attackTime, 11, 6 },
        { P::attackTime, -5, 6 },
        { P::attackTime, 12, 7 },
        { P::attackTime, 39, 8 },
        { P::attackTime, 40, 9 },
        { P::attackTime, 70, 10 },
        { P::attackTime, 179, 11 },
        { P::attackTime, 180, 12 },
        { P::attackTime, 239, 12 },
        { P::attackTime, 240, 13 },
        { P::attackTime, 100000, 13 },
        // release circles
        { P::releaseTime, 4, 14 },
        { P::releaseTime, 23, 14 },
        { P::releaseTime, 24, 15 },
        { P::releaseTime, 36, 16 },
        { P::releaseTime, 50, 17 },
        { P::releaseTime, 80, 18 },
        { P::releaseTime, 120, 19 },
        { P::releaseTime, 180, 20 },
        { P::releaseTime, 399, 20 },
        { P::releaseTime, 400, 21 },
        // numbered menus, from end to end of their parameters' ranges
        { P::algorithm, 1, 22 },
        { P::algorithm, Algorithm::blackScholes, 36 },
        { P::theme, 1, 61 },
        { P::theme, 12, 72 },
        { P::sideChainMode, 0, 46 },
        { P::sideChainMode, 9, 55 },
        { P::preset, 1, 38 },
        { P::preset, 8, 45 },
        { P::preset, 0, none }, // no preset chosen: no circle
        { P::oversampling, 0, 59 },
        { P::oversampling, 1, 60 },
        { P::allowFeedback, 0, 75 },
        { P::allowFeedback, 1, 76 },
        // values outside a range mark nothing, not another menu's region
        { P::algorithm, 16, none },
        { P::algorithm, 0, none },
        { P::theme, 13, none },
        { P::sideChainMode, -1, none },
        { P::oversampling, 2, none },
        // parameters without a menu
        { P::inputGain, 0, none },
        { P::extSideChain, 1, none },
        { -1, 0, none },
        { 25, 0, none },
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandNumber(commandForParameterValue(c.key, c.value)), c.command)
            << "key " << c.key << ", value " << c.value;
}

TEST(Highlights, EachPageOutlinesItsCurrentChoices)
{
    const struct
    {
        const char* what;
        EditorPage page;
        EditorValues values;
        // With global scope the theme tile follows globalThemeIndex, which counts from zero: index
        // 6 gives 61 + 6 = 67. Otherwise the Theme parameter counts from one: Theme 3 gives 60 + 3
        // = 63. The scope tile is 74 for global and 73 for instance.
        bool globalScope;
        int globalThemeIndex;
        std::vector<int> commands;
    } cases[] = {
        { "main: tile, feed-forward, times", E::main, with({}), true, 0, { 22, 75, 7, 19 } },
        { "main: a preset and feedback",
          E::main,
          with({ { P::algorithm, 6 }, { P::allowFeedback, 1 }, { P::preset, 3 } }),
          true,
          0,
          { 27, 76, 40, 7, 19 } },
        { "main: times narrowed to float, then truncated",
          E::main,
          with({ { P::attackTime, 11.5 }, { P::releaseTime, 399.99999999 } }),
          true,
          0,
          { 22, 75, 6, 21 } },
        { "main: Black-Scholes has no time circles",
          E::main,
          with({ { P::algorithm, Algorithm::blackScholes }, { P::preset, 2 } }),
          true,
          0,
          { 36, 75, 39 } },
        { "main: a tile without a curve keeps its time circles",
          E::main,
          with({ { P::algorithm, 9 } }),
          true,
          0,
          { 30, 75, 7, 19 } },
        { "side chain with EXT and MAIN",
          E::sidechain,
          with({ { P::sideChainMode, 4 }, { P::extSideChain, 1 }, { P::scEqToMain, 1 } }),
          true,
          0,
          { 50, 56, 57 } },
        { "side chain without them", E::sidechain, with({ { P::sideChainMode, 9 } }), true, 0, { 55 } },
        { "inactive side chain never outlines EXT",
          E::sidechainInactive,
          with({ { P::extSideChain, 1 }, { P::scEqToMain, 1 } }),
          true,
          0,
          { 46, 57 } },
        { "settings, global scope: the stored theme whatever Theme says",
          E::settings,
          with({ { P::theme, 3 }, { P::oversampling, 1 } }),
          true,
          6,
          { 60, 74, 67 } },
        { "settings, instance scope: the instance's Theme",
          E::settings,
          with({ { P::theme, 3 } }),
          false,
          6,
          { 59, 73, 63 } },
        { "expert", E::expert, with({ { P::preset, 3 } }), true, 0, {} },
        { "expert, Black-Scholes", E::expertBlackScholes, with({}), true, 0, {} },
        { "credits", E::credits, with({}), true, 0, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandsOf(highlightedCommands(c.page, c.values, c.globalScope, c.globalThemeIndex)), c.commands)
            << c.what;
}

// Indexes outside the listed themes, such as -1 or 12, get the same white colour and thickness of
// 2 as index 7 or 11.
TEST(Highlights, ThemesSetTheOutlineColourAndThickness)
{
    const struct
    {
        int themeIndex;
        // Compared as a whole 32-bit value with the alpha byte first, so every expected colour
        // here is fully opaque.
        std::uint32_t colour;
        int thickness;
    } cases[] = {
        { 0, 0xffffff00, 2 },  { 1, 0xffffffff, 10 }, { 2, 0xffffa07a, 2 },  { 3, 0xff4682b4, 2 },
        { 4, 0xff808080, 2 },  { 5, 0xffffffff, 10 }, { 6, 0xff00ffff, 10 }, { 7, 0xffffffff, 2 },
        { 11, 0xffffffff, 2 }, { -1, 0xffffffff, 2 }, { 12, 0xffffffff, 2 },
    };
    for (const auto& c : cases)
    {
        const auto look = highlightLookForTheme(c.themeIndex);
        EXPECT_EQ(look.colour, c.colour) << "theme index " << c.themeIndex;
        EXPECT_EQ(look.tileThickness, c.thickness) << "theme index " << c.themeIndex;
    }
}
