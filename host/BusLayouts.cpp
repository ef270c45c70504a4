/*
 * Gives the command-line host a plug-in's buses as plain records, a short name for a channel set,
 * and a three-bus layout to ask a plug-in for.
 */
#include "BusLayouts.h"

std::vector<BusDescription> describeBuses(const juce::AudioProcessor& processor)
{
    std::vector<BusDescription> buses;
    // Inputs come first, so the list holds every input bus by index and then every output bus.
    for (const bool isInput : { true, false })
    {
        for (int index = 0; index < processor.getBusCount(isInput); ++index)
        {
            const auto* bus = processor.getBus(isInput, index);
            buses.push_back({ isInput, index, bus->getName(), bus->getCurrentLayout(), bus->isEnabled(),
                              bus->isEnabledByDefault() });
        }
    }
    return buses;
}

juce::String describeChannelSet(const juce::AudioChannelSet& set)
{
    if (set.isDisabled())
        return "disabled";
    if (set == juce::AudioChannelSet::mono())
        return "mono";
    if (set == juce::AudioChannelSet::stereo())
        return "stereo";
    // A 5.1 set, for example, prints its speaker names followed by " (6 channels)".
    return set.getSpeakerArrangementAsString() + " (" + juce::String(set.size()) + " channels)";
}

juce::AudioProcessor::BusesLayout makeLayout(const juce::AudioChannelSet& mainInput,
                                             const juce::AudioChannelSet& mainOutput,
                                             const juce::AudioChannelSet& sideChain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(mainInput);
    // The side chain is added second, so it becomes input bus 1 behind the main input at 0.
    layout.inputBuses.add(sideChain);
    layout.outputBuses.add(mainOutput);
    return layout;
}
