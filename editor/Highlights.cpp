#include "Highlights.h"

#include "Algorithms.h"

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;

// The circle of a menu value: the first circle whose successor's value is above it. Values
// below the second circle mark the first, values from the last circle's on mark the last.
EditorCommand menuCommand(const double (&menu)[menuLength], const CommandRow& row, int value) noexcept
{
    for (int index = 1; index < menuLength; ++index)
        if ((double) value < menu[index])
            return row.at(index - 1);
    return row.at(menuLength - 1);
}

constexpr HighlightLook otherThemesLook { 0xffffffff, 2 };

void addMainPage(HighlightList& list, const EditorValues& values)
{
    const int algorithm = wholeValue(values, P::algorithm);
    list.add(commandForParameterValue(P::algorithm, algorithm));
    list.add(commandForParameterValue(P::allowFeedback, wholeValue(values, P::allowFeedback)));

    const int preset = wholeValue(values, P::preset);
    if (preset > 0)
        list.add(commandForParameterValue(P::preset, preset));

    // Black-Scholes has no attack or release time of its own.
    if (algorithm != Algorithm::blackScholes)
    {
        // The times are single-precision parameters: their circles are chosen from the float value.
        list.add(commandForParameterValue(P::attackTime, wholeValue((float) values[P::attackTime])));
        list.add(commandForParameterValue(P::releaseTime, wholeValue((float) values[P::releaseTime])));
    }
}

void addSideChainPage(HighlightList& list, const EditorValues& values, bool withExt)
{
    list.add(commandForParameterValue(P::sideChainMode, wholeValue(values, P::sideChainMode)));
    if (withExt && wholeValue(values, P::extSideChain) == 1)
        list.add(C::toggleExtSideChain);
    if (wholeValue(values, P::scEqToMain) == 1)
        list.add(C::toggleScEqToMain);
}

void addSettingsPage(HighlightList& list, const EditorValues& values, bool useGlobalTheme, int globalThemeIndex)
{
    list.add(commandForParameterValue(P::oversampling, wholeValue(values, P::oversampling)));
    if (useGlobalTheme)
    {
        list.add(C::themeScopeGlobal);
        list.add(commandForParameterValue(P::theme, globalThemeIndex + firstThemeNumber));
    }
    else
    {
        list.add(C::themeScopeInstance);
        list.add(commandForParameterValue(P::theme, wholeValue(values, P::theme)));
    }
}
} // namespace

EditorCommand commandForParameterValue(int key, int value) noexcept
{
    if (key == P::attackTime)
        return menuCommand(attackMenuValues, CommandRows::attack, value);
    if (key == P::releaseTime)
        return menuCommand(releaseMenuValues, CommandRows::release, value);

    // A value outside the parameter's range (which no attached slider holds) marks nothing rather
    // than a region of another menu.
    for (const auto& row : CommandRows::valueRows)
        if (row.parameter == key)
            return row.commandOf(value);
    return C::none;
}

HighlightList highlightedCommands(EditorPage page, const EditorValues& values, bool useGlobalTheme,
                                  int globalThemeIndex)
{
    HighlightList list;
    switch (page)
    {
        case EditorPage::main: addMainPage(list, values); break;
        case EditorPage::sidechain: addSideChainPage(list, values, true); break;
        case EditorPage::sidechainInactive: addSideChainPage(list, values, false); break;
        case EditorPage::settings: addSettingsPage(list, values, useGlobalTheme, globalThemeIndex); break;
        case EditorPage::expert:
        case EditorPage::expertBlackScholes:
        case EditorPage::credits: break;
    }
    return list;
}

HighlightLook highlightLookForTheme(int themeIndex) noexcept
{
    if (themeIndex < 0 || themeIndex >= themeCount)
        return otherThemesLook;
    const auto& row = themeRow(themeIndex);
    return { row.highlightColour, row.tileOutlineThickness };
}
