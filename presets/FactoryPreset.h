#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One preset: the values it gives the ten curve and envelope parameters, and the name the editor
// shows. `algorithm` and `presetNumber` only identify it; applying a preset leaves "Algorithm" alone.
struct FactoryPreset
{
    int presetNumber;
    int algorithm;
    double kappa;
    double gamma;
    double lambda;
    double theta;
    double feedback;
    double tilt;
    double ceiling;
    double attack;
    double release;
    double trim;
    juce::String description;
};

// The 64 factory presets, eight per named algorithm, in their fixed order. Every call builds a new,
// independent vector.
std::vector<FactoryPreset> makeFactoryPresets();
