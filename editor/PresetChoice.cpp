/*
 * Looks up factory presets by algorithm and number, turns one into the parameter changes that
 * apply it, and gives the name text shown for the current values.
 */
#include "PresetChoice.h"

namespace P = ParameterNumber;

// A linear scan, so with duplicate keys the earlier entry wins; an empty list gives nullptr.
const FactoryPreset* findPreset(const std::vector<FactoryPreset>& presets, int algorithm, int presetNumber) noexcept
{
    for (const auto& preset : presets)
        if (preset.algorithm == algorithm && preset.presetNumber == presetNumber)
            return &preset;
    return nullptr;
}

std::vector<ParameterChange> presetParameterChanges(const FactoryPreset& preset)
{
    return {
        { P::ceiling, preset.ceiling },   { P::feedback, preset.feedback },   { P::kappa, preset.kappa },
        { P::gamma, preset.gamma },       { P::lambda, preset.lambda },       { P::theta, preset.theta },
        { P::attackTime, preset.attack }, { P::releaseTime, preset.release }, { P::feedbackTilt, preset.tilt },
        { P::internalTrim, preset.trim },
    };
}

juce::String presetNameText(const EditorValues& values, const std::vector<FactoryPreset>& presets)
{
    // A preset value of exactly zero means no preset is chosen.
    if (values[P::preset] == 0.0)
        return customPresetName;

    // The same preset number under another algorithm is another preset, so both values form the
    // key.
    const auto* preset = findPreset(presets, wholeValue(values, P::algorithm), wholeValue(values, P::preset));
    return preset != nullptr ? preset->description : juce::String(unknownPresetName);
}
