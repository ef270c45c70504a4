#pragma once

#include "InstructionSet.h"
#include "LaneConstants.h"
#include "PlainLanes.h"

#include <cstddef>
#include <cstdint>

// The lane vocabulary (Lanes.h) in SSE2 registers: two doubles, or two or four floats. Each
// operation is the one instruction that computes the scalar operation in every lane, so a lane
// gives the bits of the plain lanes (PlainLanes.h). Two floats sit in the low half of a register;
// their high lanes never reach a result.
#if SINEWHORL_HAS_SSE2

struct SseDoubleMask
{
    __m128d m;

    friend SseDoubleMask operator&(SseDoubleMask a, SseDoubleMask b) noexcept { return { _mm_and_pd(a.m, b.m) }; }
    friend SseDoubleMask operator|(SseDoubleMask a, SseDoubleMask b) noexcept { return { _mm_or_pd(a.m, b.m) }; }
    friend SseDoubleMask operator!(SseDoubleMask a) noexcept
    {
        return { _mm_xor_pd(a.m, _mm_castsi128_pd(_mm_set1_epi32(-1))) };
    }
    friend bool anyOf(SseDoubleMask mask) noexcept { return _mm_movemask_pd(mask.m) != 0; }
    friend bool allOf(SseDoubleMask mask) noexcept { return _mm_movemask_pd(mask.m) == 3; }
    friend bool laneOf(SseDoubleMask mask, std::size_t k) noexcept { return ((_mm_movemask_pd(mask.m) >> k) & 1) != 0; }
};

template <std::size_t N> struct SseFloatMask
{
    static_assert(N == 2 || N == 4);
    static constexpr int used = (1 << N) - 1;
    __m128 m;

    friend SseFloatMask operator&(SseFloatMask a, SseFloatMask b) noexcept { return { _mm_and_ps(a.m, b.m) }; }
    friend SseFloatMask operator|(SseFloatMask a, SseFloatMask b) noexcept { return { _mm_or_ps(a.m, b.m) }; }
    friend SseFloatMask operator!(SseFloatMask a) noexcept
    {
        return { _mm_xor_ps(a.m, _mm_castsi128_ps(_mm_set1_epi32(-1))) };
    }
    friend bool anyOf(SseFloatMask mask) noexcept { return (_mm_movemask_ps(mask.m) & used) != 0; }
    friend bool allOf(SseFloatMask mask) noexcept { return (_mm_movemask_ps(mask.m) & used) == used; }
    friend bool laneOf(SseFloatMask mask, std::size_t k) noexcept { return ((_mm_movemask_ps(mask.m) >> k) & 1) != 0; }
};

template <std::size_t N> struct SseFloats
{
    static_assert(N == 2 || N == 4);
    static constexpr std::size_t size = N;
    using Value = float;
    using Mask = SseFloatMask<N>;
    __m128 v;

    // Two floats keep zeros in the high lanes, which every operation below keeps finite.
    static SseFloats broadcast(float value) noexcept
    {
        if constexpr (N == 2)
            return { _mm_setr_ps(value, value, 0.0f, 0.0f) };
        else
            return { _mm_set1_ps(value) };
    }
    static SseFloats zero() noexcept { return { _mm_setzero_ps() }; }
    // All four lanes of the splat: the high lanes of a constant only ever meet high lanes.
    static SseFloats constant(const FloatSplat& value) noexcept { return { _mm_load_ps(value.lane) }; }

    // N consecutive values.
    static SseFloats load(const float* source) noexcept
    {
        if constexpr (N == 2)
            return { _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(source))) };
        else
            return { _mm_loadu_ps(source) };
    }
    void store(float* destination) const noexcept
    {
        if constexpr (N == 2)
            _mm_storel_pi(reinterpret_cast<__m64*>(destination), v);
        else
            _mm_storeu_ps(destination, v);
    }

    friend SseFloats operator+(SseFloats a, SseFloats b) noexcept { return { _mm_add_ps(a.v, b.v) }; }
    friend SseFloats operator-(SseFloats a, SseFloats b) noexcept { return { _mm_sub_ps(a.v, b.v) }; }
    friend SseFloats operator*(SseFloats a, SseFloats b) noexcept { return { _mm_mul_ps(a.v, b.v) }; }
    friend SseFloats operator/(SseFloats a, SseFloats b) noexcept
    {
        // The high lanes of two floats divide by 1, so they stay 0 rather than becoming 0 / 0.
        if constexpr (N == 2)
            return { _mm_div_ps(a.v, _mm_movelh_ps(b.v, _mm_set1_ps(1.0f))) };
        else
            return { _mm_div_ps(a.v, b.v) };
    }
    friend SseFloats operator-(SseFloats a) noexcept
    {
        if constexpr (N == 2)
            return { _mm_xor_ps(a.v, _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f)) };
        else
            return { _mm_xor_ps(a.v, constant(lane_constants::floatSignBit).v) };
    }

    friend Mask operator<(SseFloats a, SseFloats b) noexcept { return { _mm_cmplt_ps(a.v, b.v) }; }
    friend Mask operator<=(SseFloats a, SseFloats b) noexcept { return { _mm_cmple_ps(a.v, b.v) }; }
    friend Mask operator>(SseFloats a, SseFloats b) noexcept { return { _mm_cmpgt_ps(a.v, b.v) }; }
    friend Mask operator>=(SseFloats a, SseFloats b) noexcept { return { _mm_cmpge_ps(a.v, b.v) }; }
    friend Mask operator==(SseFloats a, SseFloats b) noexcept { return { _mm_cmpeq_ps(a.v, b.v) }; }
    friend Mask operator!=(SseFloats a, SseFloats b) noexcept { return { _mm_cmpneq_ps(a.v, b.v) }; }

    friend SseFloats select(Mask m, SseFloats a, SseFloats b) noexcept
    {
        return { _mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v)) };
    }
    friend SseFloats abs(SseFloats a) noexcept
    {
        return { _mm_andnot_ps(constant(lane_constants::floatSignBit).v, a.v) };
    }
    friend Mask isFinite(SseFloats a) noexcept
    {
        return { _mm_cmple_ps(abs(a).v, constant(lane_constants::largestFloat).v) };
    }
    friend SseFloats sqrt(SseFloats a) noexcept { return { _mm_sqrt_ps(a.v) }; }
    friend float laneOf(SseFloats a, std::size_t k) noexcept
    {
        float lanes[4];
        _mm_storeu_ps(lanes, a.v);
        return lanes[k];
    }
    friend SseFloats withLane(SseFloats a, std::size_t k, float value) noexcept
    {
        float lanes[4];
        _mm_storeu_ps(lanes, a.v);
        lanes[k] = value;
        return { _mm_loadu_ps(lanes) };
    }
};

// a0 b0 a1 b1 …: the even and odd outputs of a two-times up-sampling stage, interleaved.
inline void storeInterleaved(float* destination, SseFloats<4> a, SseFloats<4> b) noexcept
{
    _mm_storeu_ps(destination, _mm_unpacklo_ps(a.v, b.v));
    _mm_storeu_ps(destination + 4, _mm_unpackhi_ps(a.v, b.v));
}

struct SseDoubles2
{
    static constexpr std::size_t size = 2;
    using Value = double;
    using Mask = SseDoubleMask;
    using Floats = SseFloats<2>;
    using MathPolicy = PolynomialMath;
    __m128d v;

    static SseDoubles2 broadcast(double value) noexcept { return { _mm_set1_pd(value) }; }
    static SseDoubles2 zero() noexcept { return { _mm_setzero_pd() }; }
    static SseDoubles2 constant(const Splat& value) noexcept { return { _mm_load_pd(value.lane) }; }
    static SseDoubles2 load(const double* source) noexcept { return { _mm_loadu_pd(source) }; }
    void store(double* destination) const noexcept { _mm_storeu_pd(destination, v); }

    friend SseDoubles2 operator+(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_add_pd(a.v, b.v) }; }
    friend SseDoubles2 operator-(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_sub_pd(a.v, b.v) }; }
    friend SseDoubles2 operator*(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_mul_pd(a.v, b.v) }; }
    friend SseDoubles2 operator/(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_div_pd(a.v, b.v) }; }
    friend SseDoubles2 operator-(SseDoubles2 a) noexcept
    {
        return { _mm_xor_pd(a.v, constant(lane_constants::signBit).v) };
    }

    friend Mask operator<(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmplt_pd(a.v, b.v) }; }
    friend Mask operator<=(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmple_pd(a.v, b.v) }; }
    friend Mask operator>(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmpgt_pd(a.v, b.v) }; }
    friend Mask operator>=(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmpge_pd(a.v, b.v) }; }
    friend Mask operator==(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmpeq_pd(a.v, b.v) }; }
    friend Mask operator!=(SseDoubles2 a, SseDoubles2 b) noexcept { return { _mm_cmpneq_pd(a.v, b.v) }; }

    friend SseDoubles2 select(Mask m, SseDoubles2 a, SseDoubles2 b) noexcept
    {
        return { _mm_or_pd(_mm_and_pd(m.m, a.v), _mm_andnot_pd(m.m, b.v)) };
    }
    friend SseDoubles2 abs(SseDoubles2 a) noexcept
    {
        return { _mm_andnot_pd(constant(lane_constants::signBit).v, a.v) };
    }
    friend Mask isFinite(SseDoubles2 a) noexcept
    {
        return { _mm_cmple_pd(abs(a).v, constant(lane_constants::largestDouble).v) };
    }
    friend double laneOf(SseDoubles2 a, std::size_t k) noexcept
    {
        double lanes[2];
        _mm_storeu_pd(lanes, a.v);
        return lanes[k];
    }
    friend SseDoubles2 withLane(SseDoubles2 a, std::size_t k, double value) noexcept
    {
        double lanes[2];
        _mm_storeu_pd(lanes, a.v);
        lanes[k] = value;
        return { _mm_loadu_pd(lanes) };
    }

    friend Floats toFloats(SseDoubles2 a) noexcept { return { _mm_cvtpd_ps(a.v) }; }
    static SseDoubles2 fromFloats(Floats a) noexcept { return { _mm_cvtps_pd(a.v) }; }
};

// The pass and catch helpers of DspMath.h in one instruction each where the instruction's rule is
// the helper's: MINPD gives a < b ? a : b and MAXPD a > b ? a : b, NaN and signed zero included.
inline SseDoubles2 capPassingNan(SseDoubles2 x, SseDoubles2 limit) noexcept
{
    return { _mm_min_pd(limit.v, x.v) }; // limit < x ? limit : x
}
inline SseDoubles2 floorPassingNan(SseDoubles2 x, SseDoubles2 floor) noexcept
{
    return { _mm_max_pd(floor.v, x.v) }; // floor > x ? floor : x
}

// a > b ? a : b.
inline SseDoubles2 largerOf(SseDoubles2 a, SseDoubles2 b) noexcept
{
    return { _mm_max_pd(a.v, b.v) };
}

// In both lanes: lane 1 where it is larger than lane 0, else lane 0.
inline SseDoubles2 largestLane(SseDoubles2 value) noexcept
{
    const __m128d first = _mm_unpacklo_pd(value.v, value.v);
    const __m128d second = _mm_unpackhi_pd(value.v, value.v);
    return largerOf(SseDoubles2 { second }, SseDoubles2 { first });
}

// Sample n of each of two channels, and back.
inline SseFloats<2> loadChannelPair(const float* const* channels, std::size_t n) noexcept
{
    return { _mm_unpacklo_ps(_mm_load_ss(channels[0] + n), _mm_load_ss(channels[1] + n)) };
}
inline void storeChannelPair(SseFloats<2> value, float* const* channels, std::size_t n) noexcept
{
    _mm_store_ss(channels[0] + n, value.v);
    _mm_store_ss(channels[1] + n, _mm_shuffle_ps(value.v, value.v, _MM_SHUFFLE(3, 2, 1, 1)));
}

//==============================================================================
// The bit-level steps of the exponential and logarithm (LaneMath.h) in both lanes at once; the
// constants are those of the plain lanes (PlainLanes.h).

// The nearest integer to y (|y| < 2^51, ties to even) as a double, and 2^that.
inline SseDoubles2 nearestInteger(SseDoubles2 y, SseDoubles2& twoToThat) noexcept
{
    using namespace lane_bits;
    const __m128d shifter = _mm_set1_pd(roundingShifter);
    const __m128d shifted = _mm_add_pd(y.v, shifter);
    const __m128i exponent = _mm_slli_epi64(_mm_castpd_si128(shifted), 52);
    twoToThat.v = _mm_castsi128_pd(_mm_add_epi64(exponent, _mm_set1_epi64x((long long) exponentOfOne)));
    return { _mm_sub_pd(shifted, shifter) };
}

// x = 2^k × m for positive normal x, m in [sqrt(1/2), sqrt(2)); returns m, sets k.
inline SseDoubles2 splitExponent(SseDoubles2 x, SseDoubles2& k) noexcept
{
    using namespace lane_bits;
    const __m128i bits = _mm_castpd_si128(x.v);
    const __m128i offset = _mm_sub_epi64(bits, _mm_set1_epi64x((long long) sqrtHalfBits));
    const __m128i exponent = _mm_and_si128(offset, _mm_set1_epi64x((long long) exponentField));
    const __m128i biased = _mm_srli_epi64(_mm_add_epi64(offset, _mm_set1_epi64x((long long) exponentBias)), 52);
    const __m128i kBits = _mm_add_epi64(biased, _mm_set1_epi64x((long long) twoTo52Bits));
    k.v = _mm_sub_pd(_mm_castsi128_pd(kBits), _mm_set1_pd(twoTo52PlusBias));
    return { _mm_castsi128_pd(_mm_sub_epi64(bits, exponent)) };
}

#endif
