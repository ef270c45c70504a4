#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// One audio bus of a hosted plug-in as the host sees it.
struct BusDescription
{
    bool isInput;
    int index;
    juce::String name;
    juce::AudioChannelSet layout;
    bool enabled;
    bool enabledByDefault;
};

std::vector<BusDescription> describeBuses(const juce::AudioProcessor& processor);

// A short readable form of a channel layout: "disabled", "mono", "stereo", or the speaker
// names for anything else.
juce::String describeChannelSet(const juce::AudioChannelSet& set);

// A layout of three buses: main input, main output and a second input bus for the side chain.
juce::AudioProcessor::BusesLayout makeLayout(const juce::AudioChannelSet& mainInput,
                                             const juce::AudioChannelSet& mainOutput,
                                             const juce::AudioChannelSet& sideChain);
