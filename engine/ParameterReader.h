#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One host parameter with its type resolved once, so the audio thread reads its value without
// a type test: a float parameter's value, an integer parameter's value as a float, or 0 when
// the parameter is missing.
struct ParameterReader
{
    juce::AudioParameterFloat* asFloat = nullptr;
    juce::AudioParameterInt* asInt = nullptr;

    static ParameterReader of(juce::RangedAudioParameter* parameter) noexcept
    {
        return { dynamic_cast<juce::AudioParameterFloat*>(parameter),
                 dynamic_cast<juce::AudioParameterInt*>(parameter) };
    }

    float read() const noexcept
    {
        if (asFloat != nullptr)
            return asFloat->get();
        if (asInt != nullptr)
            return (float) asInt->get();
        return 0.0f;
    }
};
