#include "Highlights.h"

#include "Algorithms.h"
#include "EditorCommands.h"
#include "EditorLayout.h"

namespace
{
namespace C = EditorCommand;
namespace P = ParameterNumber;

// The circle of a menu value: the first circle whose successor's value is above it. Values
// below the second circle mark the first, values from the last circle's on mark the last.
int menuCommand(const double (&menu)[menuLength], int firstCommand, int value) noexcept
{
    for (int index = 1; index < menuLength; ++index)
        if ((double) value < menu[index])
            return firstCommand + index - 1;
    return firstCommand + menuLength - 1;
}

// Parameters whose integer value counts through a row of regions from a first command. A value
// outside the parameter's range (which no attached slider holds) marks nothing rather than a
// region of another menu.
struct NumberedMenu
{
    int parameter;
    int commandOfZero;
    int minimum;
    int maximum;
};

constexpr NumberedMenu numberedMenus[] = {
    { P::algorithm, C::firstAlgorithm - 1, 1, 15 },    { P::theme, C::firstTheme - 1, 1, Themes::count },
    { P::sideChainMode, C::firstSideChainMode, 0, 9 }, { P::preset, C::firstPreset - 1, 0, menuLength },
    { P::oversampling, C::oversamplingOff, 0, 1 },     { P::allowFeedback, C::feedForward, 0, 1 },
};

constexpr HighlightLook themeLooks[] = {
    { 0xffffff00, 2 },  // yellow
    { 0xffffffff, 10 }, // white
    { 0xffffa07a, 2 },  // light salmon
    { 0xff4682b4, 2 },  // steel blue
    { 0xff808080, 2 },  // grey
    { 0xffffffff, 10 }, // white
    { 0xff00ffff, 10 }, // cyan
};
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
        list.add(commandForParameterValue(P::theme, globalThemeIndex + 1));
    }
    else
    {
        list.add(C::themeScopeInstance);
        list.add(commandForParameterValue(P::theme, wholeValue(values, P::theme)));
    }
}
} // namespace

int commandForParameterValue(int key, int value) noexcept
{
    if (key == P::attackTime)
        return menuCommand(attackMenuValues, C::firstAttack, value);
    if (key == P::releaseTime)
        return menuCommand(releaseMenuValues, C::firstRelease, value);

    for (const auto& menu : numberedMenus)
        if (menu.parameter == key)
            return value >= menu.minimum && value <= menu.maximum ? menu.commandOfZero + value : C::none;
    return C::none;
}

HighlightList highlightedCommands(int page, const EditorValues& values, bool useGlobalTheme, int globalThemeIndex)
{
    HighlightList list;
    switch (page)
    {
        case EditorPage::main: addMainPage(list, values); break;
        case EditorPage::sidechain: addSideChainPage(list, values, true); break;
        case EditorPage::sidechainInactive: addSideChainPage(list, values, false); break;
        case EditorPage::settings: addSettingsPage(list, values, useGlobalTheme, globalThemeIndex); break;
        default: break;
    }
    return list;
}

HighlightLook highlightLookForTheme(int themeIndex) noexcept
{
    constexpr int count = (int) (sizeof(themeLooks) / sizeof(themeLooks[0]));
    return themeIndex >= 0 && themeIndex < count ? themeLooks[themeIndex] : otherThemesLook;
}
