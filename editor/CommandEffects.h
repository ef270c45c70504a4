#pragma once

#include "EditorCommands.h"
#include "EditorPage.h"
#include "EditorValues.h"

#include <optional>
#include <string>
#include <vector>

// What one click does, decided from the command and the editor's state alone; the editor then
// carries it out in the order of the fields below. Nothing here touches a window, a file or the
// processor, so every command's effect is checked without them.

struct ParameterChange
{
    int parameter; // logical number
    double value;  // in the parameter's own units; the parameter clamps it into its range
};

// The two keys of the settings file.
enum class StoredSetting
{
    theme,      // the global theme, 1 to 12
    themeScope, // "instance" or "global"
};

struct SettingChange
{
    StoredSetting setting;
    std::string text;
};

// A factory preset to apply: the one of `algorithm` with `presetNumber`, when the loaded list has it.
struct PresetRequest
{
    int algorithm;
    int presetNumber;
};

struct CommandEffect
{
    bool requestReset = false;                 // ask the processor to start afresh and fade in
    std::optional<bool> reportLatencyFor;      // oversampling on or off: the latency the host learns
    std::vector<ParameterChange> changes;      // in this order, each a gesture of its own
    std::optional<PresetRequest> preset;       // after the changes
    std::optional<EditorPage> page;            // the page to show, with its knobs
    bool toggleMeters = false;                 //
    std::optional<int> instanceThemeIndex;     // 0 to 11
    std::optional<int> globalThemeIndex;       // 0 to 11
    std::optional<bool> useGlobalTheme;        //
    std::vector<SettingChange> settingChanges; // each written to the settings file at once

    bool doesNothing() const noexcept
    {
        return !requestReset && !reportLatencyFor && changes.empty() && !preset && !page && !toggleMeters &&
               !instanceThemeIndex && !globalThemeIndex && !useGlobalTheme && settingChanges.empty();
    }
};

// The effect of `command` given the current parameter values and theme scope. Commands without an
// action have no effect.
CommandEffect decideCommand(EditorCommand command, const EditorValues& values, bool useGlobalTheme);
