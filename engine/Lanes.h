#pragma once

#include "InstructionSet.h"
#include "PlainLanes.h"
#include "SseLanes.h"

#include <cstddef>
#include <type_traits>

// The lane vocabulary: values side by side, each lane computing exactly what the scalar
// expression would, in the same order and precision, so a lane gives the scalar code's bits
// whichever type carries it. Comparisons give masks, and `select(mask, a, b)` picks a where the
// mask is set, b elsewhere: branches of the scalar code become both branches computed and
// selected. The one freedom is where exp and log come from (LaneMath.h).
//
// Types: PlainLanes<T, N, Math> (PlainLanes.h: plain C++, N = 1 is the scalar code itself) and,
// with SSE2 (InstructionSet.h), SseDoubles2, SseFloats<2> and SseFloats<4> (SseLanes.h). Every
// type offers broadcast, constant, load and store of consecutive values, the arithmetic and
// comparison operators, select, abs, isFinite, laneOf and withLane; double lanes convert to and
// from their float lanes (toFloats, fromFloats).

// The channels of the processing chain: one channel a lane. Both channels of a stereo sample go
// through each step together.
#if SINEWHORL_HAS_SSE2
using StereoDoubles = SseDoubles2;
#else
using StereoDoubles = PlainLanes<double, 2>;
#endif
// One channel: the scalar code, in the lane interface, with the exp and log of the channel lanes,
// so one channel gives the bits either channel of a stereo run gives.
using MonoDoubles = PlainLanes<double, 1>;
// One value with the C library's exp and log: the scalar rules that "Chaos" and "Black-Scholes",
// which run channel by channel, share with the other gain computers (GainComputers.h).
using LibraryDouble = PlainLanes<double, 1, LibraryMath>;

// Four consecutive samples of one channel: the oversampler's filters compute four outputs at once.
#if SINEWHORL_HAS_SSE2
using FilterFloats = SseFloats<4>;
#else
using FilterFloats = PlainLanes<float, 4>;
#endif

// Only lane types of doubles take the overloads that require this.
template <typename D> using LanesOnly = typename D::Floats;

//==============================================================================
// Samples in and out of lanes, and the largest lane.

// Sample n of each lane's channel.
template <typename F> F loadChannels(const float* const* channels, std::size_t n) noexcept
{
#if SINEWHORL_HAS_SSE2
    if constexpr (std::is_same_v<F, SseFloats<2>>)
        return loadChannelPair(channels, n);
    else
#endif
    {
        F result = F::zero();
        for (std::size_t k = 0; k < F::size; ++k)
            result = withLane(result, k, channels[k][n]);
        return result;
    }
}

template <typename F> void storeChannels(F value, float* const* channels, std::size_t n) noexcept
{
#if SINEWHORL_HAS_SSE2
    if constexpr (std::is_same_v<F, SseFloats<2>>)
        storeChannelPair(value, channels, n);
    else
#endif
        for (std::size_t k = 0; k < F::size; ++k)
            channels[k][n] = laneOf(value, k);
}

// Channel n of each lane, widened from the channels' float samples.
template <typename D> D loadSamples(const float* const* channels, std::size_t n) noexcept
{
    return D::fromFloats(loadChannels<typename D::Floats>(channels, n));
}

// Each lane rounded to float and written to its channel's sample n.
template <typename D> void storeSamples(D value, float* const* channels, std::size_t n) noexcept
{
    storeChannels(toFloats(value), channels, n);
}

// a > b ? a : b.
template <typename D> D largerOf(D a, D b) noexcept
{
    return select(a > b, a, b);
}

// In every lane: the largest lane, scanning from lane 0 and taking a later lane only when it is
// larger (a NaN compares larger than nothing and is never larger).
template <typename D> D largestLane(D value) noexcept
{
    auto largest = laneOf(value, 0);
    for (std::size_t k = 1; k < D::size; ++k)
        largest = laneOf(value, k) > largest ? laneOf(value, k) : largest;
    return D::broadcast(largest);
}
