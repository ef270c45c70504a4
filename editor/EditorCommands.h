#pragma once

#include "Algorithms.h"
#include "ParameterNumbers.h"
#include "ThemeTable.h"

#include <optional>

// The numbered commands that a click region runs. Rows run in the order of their regions on the
// screen: the first command of a row is the leftmost (or first in reading order) region. Numbers
// 4 and 37 are no command. Commands and the values they choose convert only through the rows
// below.
enum class EditorCommand : int
{
    sideChainPage = 0,
    creditsPage = 1,
    settingsPage = 2,
    expertPage = 3,
    toggleMeters = 5,
    firstAttack = 6, // attack row, eight circles
    lastAttack = 13,
    firstRelease = 14, // release row, eight circles
    lastRelease = 21,
    firstAlgorithm = 22, // algorithm tiles, one per "Algorithm" value
    lastAlgorithm = 36,
    firstPreset = 38, // preset row, one circle per preset number
    lastPreset = 45,
    firstSideChainMode = 46, // side-chain equaliser tiles, one per "Side Chain Mode" value
    lastSideChainMode = 55,
    toggleExtSideChain = 56,
    toggleScEqToMain = 57,
    mainPage = 58,
    oversamplingOff = 59,
    oversampling4x = 60,
    firstTheme = 61, // theme tiles, one per theme
    lastTheme = 72,
    themeScopeInstance = 73,
    themeScopeGlobal = 74,
    feedForward = 75,
    feedback = 76,
    none = 77, // a click outside every region
};

// The command's number, for reports and tables of numbers.
constexpr int commandNumber(EditorCommand command) noexcept
{
    return (int) command;
}

// Commands that count up by one from region to region of a row.
struct CommandRow
{
    EditorCommand first;
    EditorCommand last;

    constexpr int size() const noexcept { return commandNumber(last) - commandNumber(first) + 1; }

    constexpr bool contains(EditorCommand command) const noexcept
    {
        return commandNumber(command) >= commandNumber(first) && commandNumber(command) <= commandNumber(last);
    }

    // The command of the region at `position` (0 for the first); EditorCommand::none outside the row.
    constexpr EditorCommand at(int position) const noexcept
    {
        return position >= 0 && position < size() ? (EditorCommand) (commandNumber(first) + position)
                                                  : EditorCommand::none;
    }

    // The position of a command of the row (0 for the first); the caller checks `contains` first.
    constexpr int positionOf(EditorCommand command) const noexcept
    {
        return commandNumber(command) - commandNumber(first);
    }
};

// A row whose regions choose consecutive whole values of one parameter, its first region the
// value `firstValue`.
struct ValueRow
{
    int parameter; // logical parameter number
    CommandRow commands;
    int firstValue;

    constexpr int lastValue() const noexcept { return firstValue + commands.size() - 1; }

    // The value a command of the row chooses; nothing for a command outside it.
    constexpr std::optional<int> valueOf(EditorCommand command) const noexcept
    {
        if (!commands.contains(command))
            return std::nullopt;
        return firstValue + commands.positionOf(command);
    }

    // The command whose region chooses `value`; EditorCommand::none for a value no region has.
    constexpr EditorCommand commandOf(int value) const noexcept
    {
        return value >= firstValue && value <= lastValue() ? commands.at(value - firstValue) : EditorCommand::none;
    }
};

// The rows of the window, by what they choose.
namespace CommandRows
{
using C = EditorCommand;
namespace P = ParameterNumber;

constexpr CommandRow attack { C::firstAttack, C::lastAttack };
constexpr CommandRow release { C::firstRelease, C::lastRelease };
constexpr CommandRow themeScopes { C::themeScopeInstance, C::themeScopeGlobal };

constexpr ValueRow algorithms { P::algorithm, { C::firstAlgorithm, C::lastAlgorithm }, Algorithm::first };
constexpr ValueRow presets { P::preset, { C::firstPreset, C::lastPreset }, 1 };
constexpr ValueRow sideChainModes { P::sideChainMode, { C::firstSideChainMode, C::lastSideChainMode }, 0 };
constexpr ValueRow themes { P::theme, { C::firstTheme, C::lastTheme }, firstThemeNumber };
constexpr ValueRow oversampling { P::oversampling, { C::oversamplingOff, C::oversampling4x }, 0 };
constexpr ValueRow routing { P::allowFeedback, { C::feedForward, C::feedback }, 0 };

// Every row that counts through a parameter's values.
constexpr ValueRow valueRows[] = { algorithms, presets, sideChainModes, themes, oversampling, routing };

static_assert(algorithms.lastValue() == Algorithm::last, "one algorithm tile per algorithm number");
static_assert(themes.lastValue() == lastThemeNumber, "one theme tile per theme");
} // namespace CommandRows

// The attack and release circles, left to right: the time each one sets.
constexpr int menuLength = 8;
constexpr double attackMenuValues[menuLength] = { 0, 12, 24, 40, 70, 120, 180, 240 };
constexpr double releaseMenuValues[menuLength] = { 4, 24, 36, 50, 80, 120, 180, 400 };

static_assert(CommandRows::attack.size() == menuLength && CommandRows::release.size() == menuLength);
static_assert(CommandRows::presets.commands.size() == menuLength, "the preset row is as long as the time rows");
