/*
 * Maps each editor command to a CommandEffect with no side effects. decideCommand handles the
 * single commands in a switch, then tests the rows in turn. Each helper fills only the fields its
 * command needs and leaves the rest empty.
 */
#include "CommandEffects.h"

#include "Algorithms.h"

namespace
{
using C = EditorCommand;
namespace P = ParameterNumber;
namespace R = CommandRows;

CommandEffect showPage(EditorPage page)
{
    CommandEffect effect;
    effect.page = page;
    return effect;
}

CommandEffect setParameter(int parameter, double value, bool requestReset)
{
    CommandEffect effect;
    effect.requestReset = requestReset;
    effect.changes.push_back({ parameter, value });
    return effect;
}

// A switch that flips between 0 and 1; any value other than 1 counts as off.
CommandEffect toggleSwitch(int parameter, const EditorValues& values)
{
    // Indexes the values by logical parameter number. 1.0 becomes 0.0, and anything else (0.0, or
    // a fractional value such as 0.5) becomes 1.0.
    return setParameter(parameter, values[(std::size_t) parameter] == 1.0 ? 0.0 : 1.0, true);
}

CommandEffect openExpertPage(const EditorValues& values)
{
    CommandEffect effect;
    // Opening the expert page clears the preset to 0, and the Black-Scholes algorithm gets its own
    // expert page.
    effect.changes.push_back({ P::preset, 0.0 });
    effect.page =
        values[P::algorithm] == (double) Algorithm::blackScholes ? EditorPage::expertBlackScholes : EditorPage::expert;
    return effect;
}

CommandEffect chooseAlgorithm(int algorithm)
{
    CommandEffect effect;
    effect.requestReset = true;
    effect.changes.push_back({ P::algorithm, (double) algorithm });
    // A new algorithm also clears the preset, because a preset number is paired with an algorithm,
    // as PresetRequest shows.
    effect.changes.push_back({ P::preset, 0.0 });
    return effect;
}

CommandEffect choosePreset(int presetNumber, const EditorValues& values)
{
    CommandEffect effect;
    effect.changes.push_back({ P::preset, (double) presetNumber });
    // The request names the algorithm currently in the values, and the preset parameter change
    // listed above is carried out before it.
    effect.preset = PresetRequest { wholeValue(values, P::algorithm), presetNumber };
    return effect;
}

CommandEffect chooseOversampling(bool on)
{
    CommandEffect effect;
    effect.requestReset = true;
    effect.reportLatencyFor = on;
    effect.changes.push_back({ P::oversampling, on ? 1.0 : 0.0 });
    return effect;
}

CommandEffect chooseTheme(int theme, bool useGlobalTheme)
{
    CommandEffect effect;
    effect.changes.push_back({ P::theme, (double) theme });
    // Theme numbers start at firstThemeNumber, so the first theme tile gives index 0.
    effect.instanceThemeIndex = theme - firstThemeNumber;
    // The instance index is always set; the stored setting and the global index are set only while
    // the scope is global.
    if (useGlobalTheme)
    {
        effect.settingChanges.push_back({ StoredSetting::theme, std::to_string(theme) });
        effect.globalThemeIndex = theme - firstThemeNumber;
    }
    return effect;
}

CommandEffect chooseThemeScope(bool global)
{
    CommandEffect effect;
    effect.useGlobalTheme = global;
    effect.settingChanges.push_back({ StoredSetting::themeScope, global ? "global" : "instance" });
    return effect;
}
} // namespace

CommandEffect decideCommand(EditorCommand command, const EditorValues& values, bool useGlobalTheme)
{
    switch (command)
    {
        case C::sideChainPage: return showPage(EditorPage::sidechainInactive);
        case C::creditsPage: return showPage(EditorPage::credits);
        case C::settingsPage: return showPage(EditorPage::settings);
        case C::mainPage: return showPage(EditorPage::main);
        case C::expertPage: return openExpertPage(values);
        case C::toggleExtSideChain: return toggleSwitch(P::extSideChain, values);
        case C::toggleScEqToMain: return toggleSwitch(P::scEqToMain, values);
        case C::oversamplingOff: return chooseOversampling(false);
        case C::oversampling4x: return chooseOversampling(true);
        case C::themeScopeInstance: return chooseThemeScope(false);
        case C::themeScopeGlobal: return chooseThemeScope(true);
        case C::feedForward: return setParameter(P::allowFeedback, 0.0, true);
        case C::feedback: return setParameter(P::allowFeedback, 1.0, true);
        case C::toggleMeters:
        {
            CommandEffect effect;
            effect.toggleMeters = true;
            return effect;
        }
        // Row commands and unnumbered ones fall through to the row tests below.
        default: break;
    }

    // The position in the row picks the menu time. For example, command 8 is position 2 of the
    // attack row and sets 24.
    if (R::attack.contains(command))
        return setParameter(P::attackTime, attackMenuValues[R::attack.positionOf(command)], false);
    if (R::release.contains(command))
        return setParameter(P::releaseTime, releaseMenuValues[R::release.positionOf(command)], false);
    // valueOf returns nothing outside its row, and the rows do not overlap, so at most one test
    // matches. For example, command 23 chooses Algorithm::first + 1.
    if (const auto algorithm = R::algorithms.valueOf(command))
        return chooseAlgorithm(*algorithm);
    if (const auto presetNumber = R::presets.valueOf(command))
        return choosePreset(*presetNumber, values);
    if (const auto mode = R::sideChainModes.valueOf(command))
        return setParameter(P::sideChainMode, (double) *mode, true);
    if (const auto theme = R::themes.valueOf(command))
        return chooseTheme(*theme, useGlobalTheme);
    // Commands 4, 37 and none give an empty effect here.
    return {};
}
