/*
 * Turns a processor's parameters into `ParameterDescription` records, reading ranges through each
 * parameter's own text, and finds parameters by display name.
 */
#include "ParameterDescription.h"

namespace
{
// Prefers a hosted parameter's ID, then any parameter's own ID, and falls back to its index as
// decimal text.
juce::String hostIdOf(const juce::AudioProcessorParameter& parameter)
{
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*>(&parameter))
        return hosted->getParameterID();
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*>(&parameter))
        return withId->getParameterID();
    return juce::String(parameter.getParameterIndex());
}

int stepCountOf(const juce::AudioProcessorParameter& parameter)
{
    // `getNumSteps` counts values, so a three-way switch gives 2, and continuous parameters give
    // 0.
    return parameter.isDiscrete() ? juce::jmax(0, parameter.getNumSteps() - 1) : 0;
}
} // namespace

std::optional<double> parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto first = trimmed.substring(0, 1);
    // Text must start with a sign, point or digit: "-12.5 dB" reads as -12.5, while "Off" gives no
    // value.
    if (trimmed.isEmpty() || !first.containsOnly("+-.0123456789"))
        return std::nullopt;
    return trimmed.getDoubleValue();
}

double plainValueAt(const juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    const auto text = parameter.getText(normalisedValue, 1024);
    if (const auto number = parseNumber(text))
        return *number;
    return normalisedValue;
}

ParameterDescription describeParameter(const juce::AudioProcessor& processor,
                                       const juce::AudioProcessorParameter& parameter)
{
    // Minimum and maximum are the texts at positions 0 and 1, so a parameter whose text is not a
    // number reports 0 and 1.
    return { parameter.getParameterIndex(),
             hostIdOf(parameter),
             parameter.getName(1024),
             parameter.getLabel(),
             plainValueAt(parameter, 0.0f),
             plainValueAt(parameter, 1.0f),
             plainValueAt(parameter, parameter.getDefaultValue()),
             stepCountOf(parameter),
             parameter.isAutomatable(),
             &parameter == processor.getBypassParameter() };
}

std::vector<ParameterDescription> describeParameters(const juce::AudioProcessor& processor)
{
    std::vector<ParameterDescription> list;
    for (const auto* parameter : processor.getParameters())
        list.push_back(describeParameter(processor, *parameter));
    return list;
}

juce::AudioProcessorParameter* findParameterByName(const juce::AudioProcessor& processor,
                                                   const juce::String& displayName)
{
    // The first exact, case-sensitive match wins when names repeat.
    for (auto* parameter : processor.getParameters())
        if (parameter->getName(1024) == displayName)
            return parameter;
    return nullptr;
}
