#include "Processor.h"

#include <cmath>

namespace
{
// The host rate truncated to whole hertz; a rate no host can mean (NaN, negative, absurdly
// high) gives 0, which keeps processing off rather than converting it undefinedly.
int truncatedRate(double sampleRate) noexcept
{
    return sampleRate >= 0.0 && sampleRate < 1.0e7 ? (int) sampleRate : 0;
}
} // namespace

void Processor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    hostSampleRate = truncatedRate(sampleRate);
    preparedBlockSize = maximumExpectedSamplesPerBlock > 0 ? maximumExpectedSamplesPerBlock : 1;
    oversamplerReady.store(false);
    const float oversamplersLatency = setupOversampling(sampleRate, preparedBlockSize);

    const auto snapshot = makeParameterSnapshot();
    chain.seed(snapshot);
    lastOversampling = snapshot.oversampling;
    latencyReporter.prepare(oversamplersLatency, snapshot.oversampling);

    // Sized for the oversampled rate too, so the first oversampled block does not allocate on
    // the audio thread.
    chain.prepare(sampleRate, hostSampleRate, (float) oversampledRate);
    resetDspState();
}

float Processor::setupOversampling(double sampleRate, int maximumBlockSize)
{
    constexpr std::size_t channels = 2;
    oversampler.reset();
    sideChainOversampler.reset();
    oversampler = std::make_unique<HalfBandOversampler>(channels, (std::size_t) oversamplingOrder);
    sideChainOversampler = std::make_unique<HalfBandOversampler>(channels, (std::size_t) oversamplingOrder);
    // Sized for the announced blocks; a fresh oversampler starts from silence.
    oversampler->initProcessing((size_t) maximumBlockSize);
    sideChainOversampler->initProcessing((size_t) maximumBlockSize);

    oversampledRate = (std::uint64_t)(std::pow(2.0, (double) oversamplingOrder) * (double) truncatedRate(sampleRate));
    oversamplerReady.store(true);
    return oversampler->getLatencyInSamples();
}

void Processor::resetDspState() noexcept
{
    chain.reset();
    firstBlockDone = false;
}

void Processor::startAfreshWhenAsked(bool oversamplingOn) noexcept
{
    // The editor's reset request and a switch of the processing rate each start the chain
    // afresh; an oversampling click brings both to the same block, which resets once.
    const bool requested = link.takeResetRequest();
    const bool switched = oversamplingOn != lastOversampling;
    if (!requested && !switched)
        return;

    // A switch in a block that is a first block anyway (nothing processed since preparation or
    // a reset) has no sound to fade from: hosts that send their parameter values with the first
    // block would otherwise start every session muted. A request always fades; it is lowered
    // here, by the thread that serves it, so the end-of-block store of a fade already running
    // cannot undo it.
    const bool soundWasRunning = firstBlockDone;
    resetDspState();
    if (requested || soundWasRunning)
        chain.lowerFade();

    if (switched)
    {
        // Everything rate-dependent starts again at the new rate, and the host learns the new
        // latency from the message thread.
        lastOversampling = oversamplingOn;
        if (oversamplerReady.load())
        {
            oversampler->reset();
            sideChainOversampler->reset();
        }
        latencyReporter.request(oversamplingOn);
    }
}

Processor::BlockChannels Processor::chooseChannels(juce::AudioBuffer<float>& buffer,
                                                   const ParameterSnapshot& snapshot) const noexcept
{
    const int inputs = getTotalNumInputChannels();
    BlockChannels chosen;
    chosen.main[0] = buffer.getWritePointer(0);
    chosen.main[1] = inputs >= 2 ? buffer.getWritePointer(1) : nullptr;
    chosen.mainCount = inputs >= 2 ? 2 : 1;

    if (snapshot.extSideChain && inputs >= 4)
    {
        chosen.key[0] = buffer.getWritePointer(2);
        chosen.key[1] = buffer.getWritePointer(3);
        chosen.keyCount = 2;
    }
    else if (snapshot.extSideChain && inputs == 3)
    {
        // A mono key drives both detectors.
        chosen.key[0] = chosen.key[1] = buffer.getWritePointer(2);
        chosen.keyCount = chosen.mainCount;
    }
    else
    {
        chosen.key[0] = chosen.main[0];
        chosen.key[1] = chosen.main[1];
        chosen.keyCount = chosen.mainCount;
        chosen.keyIsMain = true;
    }
    return chosen;
}

juce::dsp::AudioBlock<float> Processor::upSampledKey(const BlockChannels& channels,
                                                     juce::dsp::AudioBlock<float> keyBlock,
                                                     juce::dsp::AudioBlock<float> upSampledMain) noexcept
{
    // When the detector listens to the main input, the key oversampler would turn the same
    // samples through the same filters into the same result as the main one: the main block's
    // up-sampled copy serves as the key, saving a third of the oversampling work. The key
    // oversampler then falls behind, so it starts from silence when a real key returns.
    if (channels.keyIsMain)
    {
        keyOversamplerIdle = true;
        return upSampledMain;
    }
    if (keyOversamplerIdle)
    {
        sideChainOversampler->reset();
        keyOversamplerIdle = false;
    }
    return sideChainOversampler->processSamplesUp(keyBlock);
}

void Processor::processSlice(BlockChannels& channels, int start, int length, const ParameterSnapshot& snapshot,
                             bool firstBlock) noexcept
{
    float* mainPointers[2] = { channels.main[0] + start, channels.mainCount > 1 ? channels.main[1] + start : nullptr };
    float* keyPointers[2] = { channels.key[0] + start, channels.keyCount > 1 ? channels.key[1] + start : nullptr };
    juce::dsp::AudioBlock<float> mainBlock(mainPointers, (size_t) channels.mainCount, (size_t) length);
    juce::dsp::AudioBlock<float> keyBlock(keyPointers, (size_t) channels.keyCount, (size_t) length);

    if (snapshot.oversampling && !oversamplerReady.load())
        return;

    if (skipSilentChain(channels, start, length, snapshot, firstBlock))
    {
        if (!outputFiltersRestOnSilence(snapshot))
            applyOutputFilters(mainBlock, snapshot.filterDc, snapshot.filterUltrasonics);
        return;
    }

    if (snapshot.oversampling)
    {
        auto upMain = oversampler->processSamplesUp(mainBlock);
        processDsp(upMain, upSampledKey(channels, keyBlock, upMain), (double) oversampledRate, snapshot, firstBlock);
        oversampler->processSamplesDown(mainBlock);
    }
    else
    {
        processDsp(mainBlock, keyBlock, (double) hostSampleRate, snapshot, firstBlock);
    }

    applyOutputFilters(mainBlock, snapshot.filterDc, snapshot.filterUltrasonics);
}

void Processor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (hostSampleRate < 100)
        return;

    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, numSamples);

    const auto snapshot = makeParameterSnapshot();
    link.publishSideChainActive(getTotalNumInputChannels() >= 3);
    startAfreshWhenAsked(snapshot.oversampling);

    bool firstBlock = !firstBlockDone;
    firstBlockDone = true;

    if (getTotalNumInputChannels() < 1 || numSamples < 1)
        return;

    // A host may hand over more samples than it announced; the oversamplers are sized for the
    // announced maximum, so longer blocks run in slices of that size.
    auto channels = chooseChannels(buffer, snapshot);
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        processSlice(channels, start, std::min(preparedBlockSize, numSamples - start), snapshot, firstBlock);
        firstBlock = false;
    }
}
