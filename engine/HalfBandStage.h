#pragma once

#include "Lanes.h"

#include <cstddef>
#include <vector>

// The taps of a linear-phase half-band low-pass of order 4n + 2: every second tap is zero
// except the centre one, and the others are symmetric around it, so an output needs the n + 1
// outer taps (each shared by a pair of samples) and the centre tap.
struct HalfBandTaps
{
    std::vector<float> outer; // coefficients 0, 2, …, 2n: the older sample of each pair first
    float centre = 0.0f;      // coefficient 2n + 1
    std::size_t order = 0;

    // From the full coefficient list of such a filter (4n + 3 values).
    static HalfBandTaps fromCoefficients(const float* coefficients, std::size_t count);
};

// One two-times stage of a half-band oversampler: up-sampling into its own buffer, which the
// caller may process in place, and down-sampling from that buffer. Each output is the same
// sum of the same products in the same order as the framework's equiripple stage computes, so
// the results are bit-identical; the histories are linear buffers that move once per block
// instead of a delay line shifted every sample, and consecutive outputs fill SIMD lanes.
template <typename Lanes> class BasicHalfBandStage
{
public:
    BasicHalfBandStage(const HalfBandTaps& upTaps, const HalfBandTaps& downTaps, std::size_t numChannels);

    // Sizes every buffer for blocks of up to `maximumInputSamples` at the lower rate. Allocates.
    void prepare(std::size_t maximumInputSamples);
    void reset() noexcept;

    // Up-samples `numSamples` samples of each of the first `numChannels` inputs into this
    // stage's buffer (2 × numSamples samples per channel).
    void processUp(const float* const* input, std::size_t numChannels, std::size_t numSamples) noexcept;

    // Down-samples the first 2 × numSamples samples of this stage's buffer into `numSamples`
    // samples of each of the first `numChannels` outputs.
    void processDown(float* const* output, std::size_t numChannels, std::size_t numSamples) noexcept;

    // True when every sample the stage keeps from one block to the next is +0: blocks of +0 in
    // then give +0 out and leave the stage as it is.
    bool holdsOnlyPositiveZeros() const noexcept;

    float* const* channels() noexcept { return bufferPointers.data(); }

    // In samples at this stage's lower rate, as the framework states it.
    float latency() const noexcept { return static_cast<float>(up.order + down.order) * 0.5f; }

private:
    // A filter's taps, also broadcast into lanes once so the inner loop only multiplies.
    struct Filter
    {
        explicit Filter(const HalfBandTaps& taps);

        std::vector<float> outer;
        std::vector<Lanes> outerLanes;
        float centre;
        std::size_t order;
        std::size_t span() const noexcept { return 2 * outer.size() - 1; } // past samples a sum reaches
    };

    struct ChannelState
    {
        std::vector<float> upHistory;   // span past inputs (doubled), then the block's
        std::vector<float> evenHistory; // the same for the even samples down-sampling reads
        std::vector<float> oddHistory;  // outer.size() past odd samples, then the block's
        std::vector<float> buffer;      // the up-sampled block, processed in place by the caller
    };

    void upChannel(ChannelState& state, const float* input, std::size_t numSamples) noexcept;
    void downChannel(ChannelState& state, float* output, std::size_t numSamples) noexcept;

    Filter up, down;
    std::vector<ChannelState> channelStates;
    std::vector<float*> bufferPointers;
    std::size_t capacity = 0;
};

extern template class BasicHalfBandStage<PlainLanes<float, 4>>;
#if SINEWHORL_HAS_SSE2
extern template class BasicHalfBandStage<SseFloats<4>>;
#endif
