/*
 * Builds a cascade of two-times half-band stages with the framework's maximum-quality equiripple
 * filters, and runs blocks up through it and back down. The constructor designs each stage's up
 * and down filters. initProcessing must come first: until it runs, neither process method does
 * anything. Up-sampling feeds the input into stage 0 and each stage's buffer into the next.
 * Down-sampling walks from the last stage to the first, each stage writing into the buffer of the
 * stage before, and stage 0 writes the caller's block.
 */
#include "HalfBandOversampler.h"

#include <algorithm>

namespace
{
// The framework's maximum-quality settings per stage: the first stage, at the lowest rate,
// gets half the transition width; each later stage 10 dB less stop-band attenuation.
struct StageDesign
{
    float transitionWidthUp, stopbandDbUp, transitionWidthDown, stopbandDbDown;
};

StageDesign maximumQualityDesign(std::size_t stage)
{
    // Stage 0 gets up 0.05 wide at -90 dB and down 0.06 at -75 dB; stage 1 gets 0.10 at -80 dB and
    // 0.12 at -65 dB.
    const float widthScale = stage == 0 ? 0.5f : 1.0f;
    const float attenuationStep = 10.0f * (float) stage;
    return { 0.10f * widthScale, -90.0f + attenuationStep, 0.12f * widthScale, -75.0f + attenuationStep };
}

HalfBandTaps designHalfBand(float transitionWidth, float stopbandDb)
{
    const auto coefficients =
        juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod(transitionWidth, stopbandDb);
    return HalfBandTaps::fromCoefficients(coefficients->getRawCoefficients(),
                                          (std::size_t) coefficients->coefficients.size());
}
} // namespace

template <typename Lanes>
BasicHalfBandOversampler<Lanes>::BasicHalfBandOversampler(std::size_t channels, std::size_t numStages)
    : numChannels(channels), inputPointers(channels, nullptr), outputPointers(channels, nullptr)
{
    jassert(numChannels > 0 && numStages > 0);
    stages.reserve(numStages);
    for (std::size_t n = 0; n < numStages; ++n)
    {
        const auto design = maximumQualityDesign(n);
        stages.emplace_back(designHalfBand(design.transitionWidthUp, design.stopbandDbUp),
                            designHalfBand(design.transitionWidthDown, design.stopbandDbDown), numChannels);
    }
}

template <typename Lanes> void BasicHalfBandOversampler<Lanes>::initProcessing(std::size_t maximumSamples)
{
    maximumInputSamples = maximumSamples;
    // Stage n takes the previous stage's doubled output, so with 512 the three stages are sized
    // for 512, 1024 and 2048 input samples.
    std::size_t samples = maximumSamples;
    for (auto& stage : stages)
    {
        stage.prepare(samples);
        samples *= 2;
    }
    ready = true;
    // Runs after `ready` is set, because reset clears nothing before that.
    reset();
}

template <typename Lanes> void BasicHalfBandOversampler<Lanes>::reset() noexcept
{
    if (ready)
        for (auto& stage : stages)
            stage.reset();
}

template <typename Lanes>
juce::dsp::AudioBlock<float>
BasicHalfBandOversampler<Lanes>::processSamplesUp(const juce::dsp::AudioBlock<const float>& inputBlock) noexcept
{
    if (!ready)
        return {};

    // Longer blocks than prepared for are cut short rather than written past the buffers.
    jassert(inputBlock.getNumSamples() <= maximumInputSamples && inputBlock.getNumChannels() <= numChannels);
    std::size_t samples = std::min(inputBlock.getNumSamples(), maximumInputSamples);
    const std::size_t inputChannels = std::min(inputBlock.getNumChannels(), numChannels);
    for (std::size_t c = 0; c < inputChannels; ++c)
        inputPointers[c] = inputBlock.getChannelPointer(c);

    // As in the framework, the first stage up-samples the given channels and every later stage
    // all channels of the stage before.
    stages.front().processUp(inputPointers.data(), inputChannels, samples);
    for (std::size_t n = 1; n < stages.size(); ++n)
    {
        samples *= 2;
        stages[n].processUp(stages[n - 1].channels(), numChannels, samples);
    }
    // The last stage's buffer holds twice its input: with three stages and 100 input samples the
    // stages take 100, 200 and 400, and the block has 800.
    return { stages.back().channels(), numChannels, samples * 2 };
}

template <typename Lanes>
void BasicHalfBandOversampler<Lanes>::processSamplesDown(juce::dsp::AudioBlock<float>& outputBlock) noexcept
{
    if (!ready)
        return;

    jassert(outputBlock.getNumSamples() <= maximumInputSamples && outputBlock.getNumChannels() <= numChannels);
    const std::size_t samples = std::min(outputBlock.getNumSamples(), maximumInputSamples);
    // The last stage's input length, samples × 2^(stages - 1): 100 samples with three stages gives
    // 400, then 200 for stage 1. Stage 0 is left to the call below, which writes the caller's
    // block.
    std::size_t stageSamples = samples << (stages.size() - 1);
    for (std::size_t n = stages.size() - 1; n > 0; --n)
    {
        stages[n].processDown(stages[n - 1].channels(), numChannels, stageSamples);
        stageSamples /= 2;
    }

    const std::size_t outputChannels = std::min(outputBlock.getNumChannels(), numChannels);
    for (std::size_t c = 0; c < outputChannels; ++c)
        outputPointers[c] = outputBlock.getChannelPointer(c);
    stages.front().processDown(outputPointers.data(), outputChannels, samples);
}

template <typename Lanes> bool BasicHalfBandOversampler<Lanes>::holdsOnlyPositiveZeros() const noexcept
{
    for (const auto& stage : stages)
        if (!stage.holdsOnlyPositiveZeros())
            return false;
    return true;
}

template <typename Lanes> float BasicHalfBandOversampler<Lanes>::getLatencyInSamples() const noexcept
{
    // Summed in the framework's order and precision, so the fractional value matches.
    float latency = 0.0f;
    std::size_t factor = 1;
    for (const auto& stage : stages)
    {
        factor *= 2;
        // Each stage's latency is divided by the running factor 2, 4, …, so two stages give L0 / 2
        // + L1 / 4.
        latency += stage.latency() / static_cast<float>(factor);
    }
    return latency;
}

// These match the extern declarations in the header; the SSE form exists only when
// SINEWHORL_HAS_SSE2 is set.
template class BasicHalfBandOversampler<PlainLanes<float, 4>>;
#if SINEWHORL_HAS_SSE2
template class BasicHalfBandOversampler<SseFloats<4>>;
#endif
