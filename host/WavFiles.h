#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

struct AudioFileData
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

std::optional<AudioFileData> readWav(const juce::File& file, juce::String& error);

// Writes 32-bit float samples, so levels above full scale survive the file.
bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error);
