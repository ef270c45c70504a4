#include "CommandEffects.h"

#include "Algorithms.h"
#include "EditorCommands.h"
#include "EditorLayout.h"

namespace
{
namespace C = EditorCommand;
namespace P = ParameterNumber;

bool inRange(int command, int first, int last) noexcept
{
    return command >= first && command <= last;
}

CommandEffect showPage(int page)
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
    return setParameter(parameter, values[(std::size_t) parameter] == 1.0 ? 0.0 : 1.0, true);
}

CommandEffect openExpertPage(const EditorValues& values)
{
    CommandEffect effect;
    effect.changes.push_back({ P::preset, 0.0 });
    effect.page =
        values[P::algorithm] == (double) Algorithm::blackScholes ? EditorPage::expertBlackScholes : EditorPage::expert;
    return effect;
}

CommandEffect chooseAlgorithm(int command)
{
    CommandEffect effect;
    effect.requestReset = true;
    effect.changes.push_back({ P::algorithm, (double) (command - C::firstAlgorithm + 1) });
    effect.changes.push_back({ P::preset, 0.0 });
    return effect;
}

CommandEffect choosePreset(int command, const EditorValues& values)
{
    const int presetNumber = command - C::firstPreset + 1;
    CommandEffect effect;
    effect.changes.push_back({ P::preset, (double) presetNumber });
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

CommandEffect chooseTheme(int command, bool useGlobalTheme)
{
    const int theme = command - C::firstTheme + 1;
    CommandEffect effect;
    effect.changes.push_back({ P::theme, (double) theme });
    effect.instanceThemeIndex = theme - 1;
    if (useGlobalTheme)
    {
        effect.settingChanges.push_back({ StoredSetting::theme, std::to_string(theme) });
        effect.globalThemeIndex = theme - 1;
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

CommandEffect decideCommand(int command, const EditorValues& values, bool useGlobalTheme)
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
        default: break;
    }

    if (inRange(command, C::firstAttack, C::lastAttack))
        return setParameter(P::attackTime, attackMenuValues[command - C::firstAttack], false);
    if (inRange(command, C::firstRelease, C::lastRelease))
        return setParameter(P::releaseTime, releaseMenuValues[command - C::firstRelease], false);
    if (inRange(command, C::firstAlgorithm, C::lastAlgorithm))
        return chooseAlgorithm(command);
    if (inRange(command, C::firstPreset, C::lastPreset))
        return choosePreset(command, values);
    if (inRange(command, C::firstSideChainMode, C::lastSideChainMode))
        return setParameter(P::sideChainMode, (double) (command - C::firstSideChainMode), true);
    if (inRange(command, C::firstTheme, C::lastTheme))
        return chooseTheme(command, useGlobalTheme);
    return {};
}
