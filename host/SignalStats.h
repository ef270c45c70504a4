#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

struct ChannelStats
{
    double peak = 0.0; // largest magnitude
    double rms = 0.0;
    bool allFinite = true;
};

// One record per channel, over the samples from `startSample` on.
std::vector<ChannelStats> measureChannels(const juce::AudioBuffer<float>& buffer, int startSample = 0);

// Decibels relative to full scale, with -inf for silence.
double toDecibels(double linear);
