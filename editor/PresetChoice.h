#pragma once

#include "CommandEffects.h"
#include "EditorValues.h"
#include "presets/FactoryPreset.h"

#include <juce_core/juce_core.h>

#include <vector>

constexpr const char* customPresetName = "CUSTOM";
constexpr const char* unknownPresetName = "Unknown Preset";

// The first preset of the list with this algorithm and number, or nullptr.
const FactoryPreset* findPreset(const std::vector<FactoryPreset>& presets, int algorithm, int presetNumber) noexcept;

// The ten values a preset gives, in the order they are set; "Algorithm" is not among them.
std::vector<ParameterChange> presetParameterChanges(const FactoryPreset& preset);

// The name shown under the main page: "CUSTOM" while no preset is chosen, else the chosen preset's
// description for the current algorithm, or "Unknown Preset" when the list has none.
juce::String presetNameText(const EditorValues& values, const std::vector<FactoryPreset>& presets);
