#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// A hosted plug-in's parameter as a host sees it. Values are in the parameter's own units, read
// back through the plug-in's own text conversion, since that is the only unit-aware channel a
// VST3 host has.
struct ParameterDescription
{
    int index;
    juce::String hostId; // for VST3: the decimal VST3 parameter ID
    juce::String displayName;
    juce::String label;
    double minimum;
    double maximum;
    double defaultValue;
    int stepCount; // 0 for a continuous parameter, else the number of steps minus one
    bool isAutomatable;
    bool isBypass;
};

ParameterDescription describeParameter(const juce::AudioProcessor& processor,
                                       const juce::AudioProcessorParameter& parameter);
std::vector<ParameterDescription> describeParameters(const juce::AudioProcessor& processor);

juce::AudioProcessorParameter* findParameterByName(const juce::AudioProcessor& processor,
                                                   const juce::String& displayName);

// The parameter's value in its own units at a normalised position, or the normalised position
// itself when the plug-in's text for it is not a number (switches that read "On" or "Off").
double plainValueAt(const juce::AudioProcessorParameter& parameter, float normalisedValue);

std::optional<double> parseNumber(const juce::String& text);
