#pragma once

#include "ProcessorTestAccess.h"
#include "engine/ParameterNumbers.h"
#include "engine/Processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A processor driven in-process, the way the plug-in's wrapper drives it, for checks that
// need to look inside it (allocations, member state). Host-visible behaviour is tested through
// the VST3 host in tests/host.
class ProcessorTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<Processor> processor = std::make_unique<Processor>();

    // By logical number (ParameterNumbers.h).
    void setParameter(int number, float value)
    {
        auto* parameter = processor->parameters.getParameter(parameterHostId(number));
        ASSERT_NE(parameter, nullptr) << number;
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    // A parameter by the name the user sees, found without the processor's own numbering.
    juce::RangedAudioParameter* parameterNamed(const juce::String& name) const
    {
        for (auto* parameter : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
                if (ranged->getName(100) == name)
                    return ranged;
        ADD_FAILURE() << "no parameter named \"" << name << "\"";
        return nullptr;
    }

    void setParameterNamed(const juce::String& name, float value)
    {
        if (auto* parameter = parameterNamed(name))
            parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    // Main stereo in/out, side chain on or off.
    void useLayout(bool sideChain)
    {
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference(1) =
            sideChain ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
        ASSERT_TRUE(processor->setBusesLayout(layout));
    }

    void prepare(double rate, int block) { processor->prepareToPlay(rate, block); }

    // A buffer with as many channels as the processor has inputs/outputs, filled with a sine on
    // the main pair.
    juce::AudioBuffer<float> makeSine(int samples, double rate, double hz = 1000.0, float amplitude = 0.5f) const
    {
        const int channels = std::max(processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer(channels, samples);
        buffer.clear();
        for (int c = 0; c < std::min(2, channels); ++c)
            for (int n = 0; n < samples; ++n)
                buffer.setSample(c, n,
                                 amplitude * (float) std::sin(2.0 * juce::MathConstants<double>::pi * hz * n / rate));
        return buffer;
    }

    // Runs `buffer` through the processor in blocks of `block` samples.
    void processInBlocks(juce::AudioBuffer<float>& buffer, int block)
    {
        juce::MidiBuffer midi;
        for (int start = 0; start < buffer.getNumSamples(); start += block)
        {
            const int length = std::min(block, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
            processor->processBlock(view, midi);
        }
    }
};
