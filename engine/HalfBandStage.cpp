#include "HalfBandStage.h"

#include "PositiveZeros.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

HalfBandTaps HalfBandTaps::fromCoefficients(const float* coefficients, std::size_t count)
{
    HalfBandTaps taps;
    const std::size_t centreIndex = count / 2;
    for (std::size_t k = 0; k < centreIndex; k += 2)
        taps.outer.push_back(coefficients[k]);
    taps.centre = coefficients[centreIndex];
    taps.order = count - 1;
    return taps;
}

namespace
{
// Keeps the newest `kept` samples of a history that holds `kept + used` as its first samples.
void keepNewest(std::vector<float>& history, std::size_t kept, std::size_t used) noexcept
{
    std::memmove(history.data(), history.data() + used, kept * sizeof(float));
}

void resizeCleared(std::vector<float>& buffer, std::size_t size)
{
    buffer.assign(size, 0.0f);
}
} // namespace

template <typename Lanes>
BasicHalfBandStage<Lanes>::Filter::Filter(const HalfBandTaps& taps)
    : outer(taps.outer), centre(taps.centre), order(taps.order)
{
    for (float tap : outer)
        outerLanes.push_back(Lanes::broadcast(tap));
}

namespace
{
// A tap of the filter as lanes of the type in use: broadcast once for the full-width lanes,
// on the spot for the single lane of a block's last few outputs.
template <typename Wanted, typename Lanes, typename Filter> Wanted outerTap(const Filter& filter, std::size_t m)
{
    if constexpr (std::is_same_v<Wanted, Lanes>)
        return filter.outerLanes[m];
    else
        return Wanted::broadcast(filter.outer[m]);
}

// For each of `Packs` groups of consecutive outputs, the sum over the outer taps of
// (older sample + newer sample) × tap, from a zero start and in tap order, as the framework
// sums it. `newest` is the newest input sample of the first output.
template <typename L, typename Lanes, std::size_t Packs, typename Filter>
void pairedSums(const Filter& filter, const float* newest, L (&sums)[Packs]) noexcept
{
    const std::size_t span = filter.span();
    for (auto& sum : sums)
        sum = L::zero();
    for (std::size_t m = 0; m < filter.outer.size(); ++m)
    {
        const L tap = outerTap<L, Lanes>(filter, m);
        for (std::size_t p = 0; p < Packs; ++p)
        {
            const float* first = newest + p * L::size;
            sums[p] = sums[p] + (L::load(first - span + m) + L::load(first - m)) * tap;
        }
    }
}

// Runs `outputs<L, Packs>(i)` over [0, count): two groups of full-width lanes at a time, then
// one, then single outputs.
template <typename Lanes, typename Outputs> void forEachOutput(std::size_t count, Outputs&& outputs) noexcept
{
    std::size_t i = 0;
    for (; i + 2 * Lanes::size <= count; i += 2 * Lanes::size)
        outputs.template run<Lanes, 2>(i);
    for (; i + Lanes::size <= count; i += Lanes::size)
        outputs.template run<Lanes, 1>(i);
    for (; i < count; ++i)
        outputs.template run<PlainLanes<float, 1>, 1>(i);
}

// Hands each group's paired sums, with the centre tap in lanes, to `finish` together with the
// index of the group's first output.
template <typename L, typename Lanes, std::size_t Packs, typename Filter, typename Finish>
void finishGroups(const Filter& filter, const float* newest, std::size_t i, Finish&& finish) noexcept
{
    L sums[Packs];
    pairedSums<L, Lanes>(filter, newest + i, sums);
    const auto centre = L::broadcast(filter.centre);
    for (std::size_t p = 0; p < Packs; ++p)
        finish(i + p * L::size, sums[p], centre);
}

// Up-sampling: even outputs are the paired sum; odd outputs one sample, n before the newest,
// times the centre tap.
template <typename Lanes, typename Filter> struct UpOutputs
{
    const Filter& filter;
    const float* fresh;
    float* output;

    template <typename L, std::size_t Packs> void run(std::size_t i) noexcept
    {
        const std::size_t centreDelay = filter.outer.size() - 1;
        finishGroups<L, Lanes, Packs>(filter, fresh, i,
                                      [this, centreDelay](std::size_t first, L sum, L centre)
                                      {
                                          const L odd = L::load(fresh + first - centreDelay) * centre;
                                          storeInterleaved(output + 2 * first, sum, odd);
                                      });
    }
};

// Down-sampling: the paired sum over the even samples, then plus the odd sample n + 1 before
// the newest times the centre tap.
template <typename Lanes, typename Filter> struct DownOutputs
{
    const Filter& filter;
    const float* even;
    const float* oddDelayed;
    float* output;

    template <typename L, std::size_t Packs> void run(std::size_t i) noexcept
    {
        finishGroups<L, Lanes, Packs>(filter, even, i,
                                      [this](std::size_t first, L sum, L centre)
                                      { (sum + L::load(oddDelayed + first) * centre).store(output + first); });
    }
};
} // namespace

template <typename Lanes>
BasicHalfBandStage<Lanes>::BasicHalfBandStage(const HalfBandTaps& upTaps, const HalfBandTaps& downTaps,
                                              std::size_t numChannels)
    : up(upTaps), down(downTaps), channelStates(numChannels), bufferPointers(numChannels, nullptr)
{
}

template <typename Lanes> void BasicHalfBandStage<Lanes>::prepare(std::size_t maximumInputSamples)
{
    capacity = maximumInputSamples;
    for (std::size_t c = 0; c < channelStates.size(); ++c)
    {
        auto& state = channelStates[c];
        resizeCleared(state.upHistory, up.span() + capacity);
        resizeCleared(state.evenHistory, down.span() + capacity);
        resizeCleared(state.oddHistory, down.outer.size() + capacity);
        resizeCleared(state.buffer, 2 * capacity);
        bufferPointers[c] = state.buffer.data();
    }
}

template <typename Lanes> void BasicHalfBandStage<Lanes>::reset() noexcept
{
    for (auto& state : channelStates)
        for (auto* buffer : { &state.upHistory, &state.evenHistory, &state.oddHistory, &state.buffer })
            std::fill(buffer->begin(), buffer->end(), 0.0f);
}

template <typename Lanes> bool BasicHalfBandStage<Lanes>::holdsOnlyPositiveZeros() const noexcept
{
    for (const auto& state : channelStates)
        if (!allPositiveZeros(state.upHistory.data(), up.span()) ||
            !allPositiveZeros(state.evenHistory.data(), down.span()) ||
            !allPositiveZeros(state.oddHistory.data(), down.outer.size()))
            return false;
    return true;
}

template <typename Lanes>
void BasicHalfBandStage<Lanes>::processUp(const float* const* input, std::size_t count, std::size_t numSamples) noexcept
{
    numSamples = std::min(numSamples, capacity);
    count = std::min(count, channelStates.size());
    for (std::size_t c = 0; c < count; ++c)
        upChannel(channelStates[c], input[c], numSamples);
}

template <typename Lanes>
void BasicHalfBandStage<Lanes>::processDown(float* const* output, std::size_t count, std::size_t numSamples) noexcept
{
    numSamples = std::min(numSamples, capacity);
    count = std::min(count, channelStates.size());
    for (std::size_t c = 0; c < count; ++c)
        downChannel(channelStates[c], output[c], numSamples);
}

template <typename Lanes>
void BasicHalfBandStage<Lanes>::upChannel(ChannelState& state, const float* input, std::size_t numSamples) noexcept
{
    const std::size_t span = up.span();
    float* fresh = state.upHistory.data() + span;
    for (std::size_t i = 0; i < numSamples; ++i)
        fresh[i] = 2 * input[i];

    UpOutputs<Lanes, Filter> outputs { up, fresh, state.buffer.data() };
    forEachOutput<Lanes>(numSamples, outputs);

    keepNewest(state.upHistory, span, numSamples);
}

template <typename Lanes>
void BasicHalfBandStage<Lanes>::downChannel(ChannelState& state, float* output, std::size_t numSamples) noexcept
{
    const std::size_t span = down.span();
    const std::size_t oddDelay = down.outer.size();
    float* even = state.evenHistory.data() + span;
    float* odd = state.oddHistory.data() + oddDelay;
    const float* source = state.buffer.data();
    for (std::size_t i = 0; i < numSamples; ++i)
    {
        even[i] = source[2 * i];
        odd[i] = source[2 * i + 1];
    }

    DownOutputs<Lanes, Filter> outputs { down, even, odd - oddDelay, output };
    forEachOutput<Lanes>(numSamples, outputs);

    keepNewest(state.evenHistory, span, numSamples);
    keepNewest(state.oddHistory, oddDelay, numSamples);
}

template class BasicHalfBandStage<PlainLanes<float, 4>>;
#if SINEWHORL_HAS_SSE2
template class BasicHalfBandStage<SseFloats<4>>;
#endif
