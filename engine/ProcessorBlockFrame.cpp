#include "Processor.h"

void Processor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    hostSampleRate = (int) sampleRate;
    oversamplerReady.store(false);
    oversamplingLatency.store(setupOversampling(sampleRate, maximumExpectedSamplesPerBlock),
                              std::memory_order_relaxed);

    const auto snapshot = makeParameterSnapshot();
    smoothed.seed(snapshot);
    lastTilt = -100.0f;
    updateLatency(snapshot.oversampling);

    for (size_t k = 0; k < 2; ++k)
    {
        rmsSmoothers[k].sampleRate = (float) sampleRate;
        rmsSmoothers[k].updateCoefficient();
        modulatedDelays[k].prepare((float) sampleRate);
        modulatedDelays[k + 2].prepare((float) sampleRate);
    }
    resetDspState();
}

float Processor::setupOversampling(double sampleRate, int maximumBlockSize)
{
    using Oversampling = juce::dsp::Oversampling<float>;

    oversampler.reset();
    sideChainOversampler.reset();
    oversampler = std::make_unique<Oversampling>(2, oversamplingOrder, Oversampling::filterHalfBandFIREquiripple,
                                                 true, false);
    sideChainOversampler = std::make_unique<Oversampling>(2, oversamplingOrder,
                                                          Oversampling::filterHalfBandFIREquiripple, true, false);
    oversampler->initProcessing((size_t) maximumBlockSize);
    sideChainOversampler->initProcessing((size_t) maximumBlockSize);
    oversampler->reset();
    sideChainOversampler->reset();

    oversampledRate = (std::uint64_t) (std::pow(2.0, (double) oversamplingOrder) * (double) (int) sampleRate);
    oversamplerReady.store(true);
    return oversampler->getLatencyInSamples();
}

void Processor::resetDspState() noexcept
{
    for (size_t i = 0; i < 2; ++i)
    {
        auto& channel = channelStates[i];
        channel.envelopeDb = -200.0;
        channel.outputSample = 0.0;
        channel.gainReductionDb = 0.0;
        channel.lastPrice = 0.0;
        channel.garchVariance = 0.0;

        sideChainEqToMain[i].clearHistory();
        sideChainEq[i].clearHistory();
        blackScholesPreFilters[i].clearHistory();
        tiltFilters[i].clearHistory();
        ultrasonicFilters[i].clearHistory();

        dcBlockers[i].low = 0.0;
        dcBlockers[i].band = 0.0;
        rmsSmoothers[i].state = 0.0f;

        modulatedDelays[i].clear();
        modulatedDelays[i + 2].clear();
    }
    firstBlockDone = false;
}

void Processor::updateLatency(bool oversamplingOn)
{
    const int latency = oversamplingOn ? (int) oversamplingLatency.load(std::memory_order_relaxed) : 0;
    if (latency != getLatencySamples())
        setLatencySamples(latency);
}

void Processor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (hostSampleRate < 100)
        return;

    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());

    sideChainActive.store(getTotalNumInputChannels() >= 4, std::memory_order_relaxed);
}
