#pragma once

#include "FloatLanes.h"
#include "LaneConstants.h"
#include "VectorMath.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <type_traits>

// The channels of the processing chain side by side: one value per channel in a lane, so both
// channels of a stereo sample go through each step together. Every lane computes exactly what the
// scalar expression would, in the same order and precision, so a lane gives the scalar code's
// bits; the one freedom is where exp and log come from (the Math policy). Comparisons give masks,
// and `select(mask, a, b)` picks a where the mask is set, b elsewhere: branches of the scalar code
// become both branches computed and selected.
//
// Types: PlainDoubles<N, Math> (N channels in plain C++; N = 1 is the scalar code itself) and,
// with SSE2, SseDoubles2 (two channels in one register); each with its float counterpart for the
// single-precision filters and detectors.

// exp and log from the C library, lane by lane: the scalar code's values.
struct LibraryMath
{
};
// exp and log of both lanes at once (VectorMath.h): within 1 unit in the last place of the
// library's results.
struct PolynomialMath
{
};

//==============================================================================
template <std::size_t N> struct PlainMask
{
    bool lane[N];

    friend PlainMask operator&(PlainMask a, PlainMask b) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = a.lane[k] && b.lane[k];
        return a;
    }
    friend PlainMask operator|(PlainMask a, PlainMask b) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = a.lane[k] || b.lane[k];
        return a;
    }
    friend PlainMask operator!(PlainMask a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = !a.lane[k];
        return a;
    }
};

template <std::size_t N> bool anyOf(PlainMask<N> m) noexcept
{
    for (std::size_t k = 0; k < N; ++k)
        if (m.lane[k])
            return true;
    return false;
}

template <std::size_t N> bool allOf(PlainMask<N> m) noexcept
{
    for (std::size_t k = 0; k < N; ++k)
        if (!m.lane[k])
            return false;
    return true;
}

template <std::size_t N> bool laneOf(PlainMask<N> m, std::size_t k) noexcept
{
    return m.lane[k];
}

// The element-wise operations and comparisons of a plain lane type, written once.
template <typename Lanes, typename T, std::size_t N> struct PlainLaneOperations
{
    using Mask = PlainMask<N>;

    template <typename Op> static Lanes map(Lanes a, Lanes b, Op op) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = op(a.lane[k], b.lane[k]);
        return a;
    }
    template <typename Op> static Mask compare(Lanes a, Lanes b, Op op) noexcept
    {
        Mask m;
        for (std::size_t k = 0; k < N; ++k)
            m.lane[k] = op(a.lane[k], b.lane[k]);
        return m;
    }

    friend Lanes operator+(Lanes a, Lanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x + y; });
    }
    friend Lanes operator-(Lanes a, Lanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x - y; });
    }
    friend Lanes operator*(Lanes a, Lanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x * y; });
    }
    friend Lanes operator/(Lanes a, Lanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x / y; });
    }
    friend Lanes operator-(Lanes a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = -a.lane[k];
        return a;
    }

    friend Mask operator<(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x < y; });
    }
    friend Mask operator<=(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x <= y; });
    }
    friend Mask operator>(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x > y; });
    }
    friend Mask operator>=(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x >= y; });
    }
    friend Mask operator==(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x == y; });
    }
    friend Mask operator!=(Lanes a, Lanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return !(x == y); });
    }

    friend Lanes select(Mask m, Lanes a, Lanes b) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = m.lane[k] ? a.lane[k] : b.lane[k];
        return a;
    }
    friend Lanes abs(Lanes a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = std::abs(a.lane[k]);
        return a;
    }
    friend Mask isFinite(Lanes a) noexcept
    {
        Mask m;
        for (std::size_t k = 0; k < N; ++k)
            m.lane[k] = std::isfinite(a.lane[k]);
        return m;
    }
    friend T laneOf(Lanes a, std::size_t k) noexcept { return a.lane[k]; }
    friend Lanes withLane(Lanes a, std::size_t k, T value) noexcept
    {
        a.lane[k] = value;
        return a;
    }
};

template <std::size_t N> struct PlainFloats : PlainLaneOperations<PlainFloats<N>, float, N>
{
    static constexpr std::size_t size = N;
    float lane[N];

    static PlainFloats broadcast(float value) noexcept
    {
        PlainFloats result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = value;
        return result;
    }
    static PlainFloats constant(const FloatSplat& value) noexcept { return broadcast(value.lane[0]); }
    // Sample n of each channel.
    static PlainFloats load(const float* const* channels, std::size_t n) noexcept
    {
        PlainFloats result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = channels[k][n];
        return result;
    }
    void store(float* const* channels, std::size_t n) const noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            channels[k][n] = lane[k];
    }

    friend PlainFloats sqrt(PlainFloats a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = std::sqrt(a.lane[k]);
        return a;
    }
};

template <std::size_t N, typename Math> struct PlainDoubles : PlainLaneOperations<PlainDoubles<N, Math>, double, N>
{
    static constexpr std::size_t size = N;
    using Floats = PlainFloats<N>;
    double lane[N];

    static PlainDoubles broadcast(double value) noexcept
    {
        PlainDoubles result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = value;
        return result;
    }
    static PlainDoubles constant(const vector_math::Splat& value) noexcept { return broadcast(value.lane[0]); }

    friend Floats toFloats(PlainDoubles a) noexcept
    {
        Floats result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = (float) a.lane[k];
        return result;
    }
    static PlainDoubles fromFloats(Floats a) noexcept
    {
        PlainDoubles result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = (double) a.lane[k];
        return result;
    }

    friend PlainDoubles exp(PlainDoubles a) noexcept
    {
        if constexpr (std::is_same_v<Math, LibraryMath>)
        {
            for (std::size_t k = 0; k < N; ++k)
                a.lane[k] = std::exp(a.lane[k]);
            return a;
        }
        else
            return fromPair(expLanes(toPair(a)));
    }
    friend PlainDoubles log(PlainDoubles a) noexcept
    {
        if constexpr (std::is_same_v<Math, LibraryMath>)
        {
            for (std::size_t k = 0; k < N; ++k)
                a.lane[k] = std::log(a.lane[k]);
            return a;
        }
        else
            return fromPair(logLanes(toPair(a)));
    }

private:
    static ScalarDouble2 toPair(PlainDoubles a) noexcept
    {
        static_assert(N == 2, "the polynomial exp and log work on two lanes");
        return { { a.lane[0], a.lane[1] } };
    }
    static PlainDoubles fromPair(ScalarDouble2 a) noexcept
    {
        PlainDoubles result;
        result.lane[0] = a.lane[0];
        result.lane[1] = a.lane[1];
        return result;
    }
};

// One channel: the scalar code, in the lane interface.
using MonoDoubles = PlainDoubles<1, LibraryMath>;

//==============================================================================
#if SINEWHORL_HAS_SSE2
struct SseMask2
{
    __m128d m;

    friend SseMask2 operator&(SseMask2 a, SseMask2 b) noexcept { return { _mm_and_pd(a.m, b.m) }; }
    friend SseMask2 operator|(SseMask2 a, SseMask2 b) noexcept { return { _mm_or_pd(a.m, b.m) }; }
    friend SseMask2 operator!(SseMask2 a) noexcept { return { _mm_xor_pd(a.m, _mm_castsi128_pd(_mm_set1_epi32(-1))) }; }
};

inline bool anyOf(SseMask2 m) noexcept
{
    return _mm_movemask_pd(m.m) != 0;
}
inline bool allOf(SseMask2 m) noexcept
{
    return _mm_movemask_pd(m.m) == 3;
}
inline bool laneOf(SseMask2 m, std::size_t k) noexcept
{
    return ((_mm_movemask_pd(m.m) >> k) & 1) != 0;
}

// Two floats in the low lanes of a register; what the high lanes hold is never read.
struct SseFloatMask2
{
    __m128 m;

    friend SseFloatMask2 operator&(SseFloatMask2 a, SseFloatMask2 b) noexcept { return { _mm_and_ps(a.m, b.m) }; }
    friend SseFloatMask2 operator|(SseFloatMask2 a, SseFloatMask2 b) noexcept { return { _mm_or_ps(a.m, b.m) }; }
    friend SseFloatMask2 operator!(SseFloatMask2 a) noexcept
    {
        return { _mm_xor_ps(a.m, _mm_castsi128_ps(_mm_set1_epi32(-1))) };
    }
};

inline bool anyOf(SseFloatMask2 m) noexcept
{
    return (_mm_movemask_ps(m.m) & 3) != 0;
}
inline bool allOf(SseFloatMask2 m) noexcept
{
    return (_mm_movemask_ps(m.m) & 3) == 3;
}
inline bool laneOf(SseFloatMask2 m, std::size_t k) noexcept
{
    return ((_mm_movemask_ps(m.m) >> k) & 1) != 0;
}

struct SseFloats2
{
    static constexpr std::size_t size = 2;
    using Mask = SseFloatMask2;
    __m128 v;

    static SseFloats2 broadcast(float value) noexcept { return { _mm_setr_ps(value, value, 0.0f, 0.0f) }; }
    // All four lanes of the splat: the high lanes of a constant only ever meet high lanes.
    static SseFloats2 constant(const FloatSplat& value) noexcept { return { _mm_load_ps(value.lane) }; }
    static SseFloats2 load(const float* const* channels, std::size_t n) noexcept
    {
        return { _mm_unpacklo_ps(_mm_load_ss(channels[0] + n), _mm_load_ss(channels[1] + n)) };
    }
    void store(float* const* channels, std::size_t n) const noexcept
    {
        _mm_store_ss(channels[0] + n, v);
        _mm_store_ss(channels[1] + n, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 2, 1, 1)));
    }

    friend SseFloats2 operator+(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_add_ps(a.v, b.v) }; }
    friend SseFloats2 operator-(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_sub_ps(a.v, b.v) }; }
    friend SseFloats2 operator*(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_mul_ps(a.v, b.v) }; }
    friend SseFloats2 operator/(SseFloats2 a, SseFloats2 b) noexcept
    {
        // The high lanes divide by 1, so they stay 0 rather than becoming 0 / 0.
        return { _mm_div_ps(a.v, _mm_movelh_ps(b.v, _mm_set1_ps(1.0f))) };
    }
    friend SseFloats2 operator-(SseFloats2 a) noexcept
    {
        return { _mm_xor_ps(a.v, _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f)) };
    }

    friend Mask operator<(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmplt_ps(a.v, b.v) }; }
    friend Mask operator<=(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmple_ps(a.v, b.v) }; }
    friend Mask operator>(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmpgt_ps(a.v, b.v) }; }
    friend Mask operator>=(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmpge_ps(a.v, b.v) }; }
    friend Mask operator==(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmpeq_ps(a.v, b.v) }; }
    friend Mask operator!=(SseFloats2 a, SseFloats2 b) noexcept { return { _mm_cmpneq_ps(a.v, b.v) }; }

    friend SseFloats2 select(Mask m, SseFloats2 a, SseFloats2 b) noexcept
    {
        return { _mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v)) };
    }
    friend SseFloats2 abs(SseFloats2 a) noexcept
    {
        return { _mm_andnot_ps(constant(lane_constants::floatSignBit).v, a.v) };
    }
    friend Mask isFinite(SseFloats2 a) noexcept
    {
        return { _mm_cmple_ps(abs(a).v, constant(lane_constants::largestFloat).v) };
    }
    friend SseFloats2 sqrt(SseFloats2 a) noexcept { return { _mm_sqrt_ps(a.v) }; }
    friend float laneOf(SseFloats2 a, std::size_t k) noexcept
    {
        float lanes[4];
        _mm_storeu_ps(lanes, a.v);
        return lanes[k];
    }
    friend SseFloats2 withLane(SseFloats2 a, std::size_t k, float value) noexcept
    {
        float lanes[4];
        _mm_storeu_ps(lanes, a.v);
        lanes[k] = value;
        return { _mm_loadu_ps(lanes) };
    }
};

struct SseDoubles2
{
    static constexpr std::size_t size = 2;
    using Mask = SseMask2;
    using Floats = SseFloats2;
    __m128d v;

    static SseDoubles2 broadcast(double value) noexcept { return { _mm_set1_pd(value) }; }
    static SseDoubles2 constant(const vector_math::Splat& value) noexcept { return { _mm_load_pd(value.lane) }; }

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

    friend SINEWHORL_INLINE SseDoubles2 exp(SseDoubles2 a) noexcept { return { expLanes(SseDouble2 { a.v }).v }; }
    friend SINEWHORL_INLINE SseDoubles2 log(SseDoubles2 a) noexcept { return { logLanes(SseDouble2 { a.v }).v }; }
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

// Both channels of a stereo sample.
using StereoDoubles = SseDoubles2;
#else
using StereoDoubles = PlainDoubles<2, PolynomialMath>;
#endif

//==============================================================================
// Samples in and out of lanes, and the largest lane.

// Channel n of each lane, widened from the channels' float samples.
template <typename D> D loadSamples(const float* const* channels, std::size_t n) noexcept
{
    return D::fromFloats(D::Floats::load(channels, n));
}

// Each lane rounded to float and written to its channel's sample n.
template <typename D> void storeSamples(D value, float* const* channels, std::size_t n) noexcept
{
    toFloats(value).store(channels, n);
}

// a > b ? a : b.
template <typename D> D largerOf(D a, D b) noexcept
{
    return select(a > b, a, b);
}

// In every lane: lane 1 where it is larger than lane 0, else lane 0 (a NaN compares larger than
// nothing and is never larger).
template <typename D> D largestLane(D value) noexcept
{
    double largest = laneOf(value, 0);
    for (std::size_t k = 1; k < D::size; ++k)
        largest = laneOf(value, k) > largest ? laneOf(value, k) : largest;
    return D::broadcast(largest);
}

#if SINEWHORL_HAS_SSE2
inline SseDoubles2 largestLane(SseDoubles2 value) noexcept
{
    const __m128d first = _mm_unpacklo_pd(value.v, value.v);
    const __m128d second = _mm_unpackhi_pd(value.v, value.v);
    return largerOf(SseDoubles2 { second }, SseDoubles2 { first });
}
#endif
