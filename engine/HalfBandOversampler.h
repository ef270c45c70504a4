#pragma once

#include "HalfBandStage.h"

#include <juce_dsp/juce_dsp.h>

#include <cstddef>
#include <vector>

// 2^stages-times oversampling by cascaded half-band FIR stages, with the taps, latency and
// output bits of the framework's `juce::dsp::Oversampling<float>` built with
// `filterHalfBandFIREquiripple`, maximum quality and no integer-latency compensation, and the
// same operations, so either serves the processor. It costs a fraction of the framework's:
// linear histories instead of a delay line shifted every sample, several outputs per SIMD
// instruction. Everything is allocated by `initProcessing`; processing allocates nothing.
template <typename Lanes> class BasicHalfBandOversampler
{
public:
    BasicHalfBandOversampler(std::size_t numChannels, std::size_t numStages);

    // Sizes the buffers for host blocks of up to `maximumNumberOfSamplesBeforeOversampling`
    // and resets. Allocates.
    void initProcessing(std::size_t maximumNumberOfSamplesBeforeOversampling);
    void reset() noexcept;

    // The up-sampled block (every channel of the oversampler, 2^stages × the input's samples),
    // for the caller to process in place; empty before `initProcessing`.
    juce::dsp::AudioBlock<float> processSamplesUp(const juce::dsp::AudioBlock<const float>& inputBlock) noexcept;

    // Down-samples the block last returned by `processSamplesUp` into `outputBlock`.
    void processSamplesDown(juce::dsp::AudioBlock<float>& outputBlock) noexcept;

    // True when the state every later block depends on is +0 throughout (after a reset, or after
    // enough +0 in): up-sampling +0 then gives +0, and down-sampling +0 gives +0.
    bool holdsOnlyPositiveZeros() const noexcept;

    // In samples at the host rate; fractional.
    float getLatencyInSamples() const noexcept;
    std::size_t getOversamplingFactor() const noexcept { return std::size_t { 1 } << stages.size(); }

private:
    std::size_t numChannels;
    std::vector<BasicHalfBandStage<Lanes>> stages;
    std::vector<const float*> inputPointers;
    std::vector<float*> outputPointers;
    std::size_t maximumInputSamples = 0;
    bool ready = false;
};

using HalfBandOversampler = BasicHalfBandOversampler<FilterFloats>;

extern template class BasicHalfBandOversampler<PlainLanes<float, 4>>;
#if SINEWHORL_HAS_SSE2
extern template class BasicHalfBandOversampler<SseFloats<4>>;
#endif
