#pragma once

#include <optional>

// While the user turns "Input Gain", "Output Gain" turns the other way by as many decibels, so
// the level leaving the plug-in stays where it was (until Output Gain meets an end of its range,
// where the parameter clamps it). Holding Shift turns Input Gain alone. Changes that do not come
// from the user's hand (the host's automation, a restored project, the editor opening) move
// Input Gain alone: they carry their own Output Gain, which the link must not rewrite.
class GainLink
{
public:
    explicit GainLink(double inputGain) noexcept : lastInputGain(inputGain) {}

    // Takes a new Input Gain; answers the Output Gain to set, or nothing when Output Gain stays.
    std::optional<double> follow(double inputGain, double outputGain, bool byUser, bool shiftHeld) noexcept
    {
        const double difference = inputGain - lastInputGain;
        lastInputGain = inputGain;
        if (!byUser || shiftHeld || difference == 0.0)
            return std::nullopt;
        return outputGain - difference;
    }

    double getLastInputGain() const noexcept { return lastInputGain; }

private:
    double lastInputGain;
};
