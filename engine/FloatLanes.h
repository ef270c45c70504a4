#pragma once

#include <cstddef>

// Inlined into the per-sample loops whatever the compiler's size estimate: a call there spills
// every live lane register.
#if defined(__GNUC__)
#define SINEWHORL_INLINE inline __attribute__((always_inline))
#else
#define SINEWHORL_INLINE inline
#endif

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SINEWHORL_HAS_SSE2 1
#include <emmintrin.h>
#else
#define SINEWHORL_HAS_SSE2 0
#endif

// Floats worked on side by side: the sample filters compute four consecutive outputs at once.
// Every lane does exactly what the plain float expression would, in the same order, so the
// results are the same bits on every path. The scalar lanes serve processors without SSE2, the
// last few outputs of a block (one lane), and let tests check that claim on x86 as well.
template <std::size_t Size> struct ScalarLanes
{
    static constexpr std::size_t size = Size;
    float lane[Size];

    static ScalarLanes load(const float* source) noexcept
    {
        ScalarLanes result;
        for (std::size_t k = 0; k < Size; ++k)
            result.lane[k] = source[k];
        return result;
    }
    static ScalarLanes broadcast(float value) noexcept
    {
        ScalarLanes result;
        for (std::size_t k = 0; k < Size; ++k)
            result.lane[k] = value;
        return result;
    }
    static ScalarLanes zero() noexcept { return broadcast(0.0f); }

    void store(float* destination) const noexcept
    {
        for (std::size_t k = 0; k < Size; ++k)
            destination[k] = lane[k];
    }

    // a0 b0 a1 b1 …: the even and odd outputs of a two-times up-sampling stage.
    static void storeInterleaved(float* destination, ScalarLanes a, ScalarLanes b) noexcept
    {
        for (std::size_t k = 0; k < Size; ++k)
        {
            destination[2 * k] = a.lane[k];
            destination[2 * k + 1] = b.lane[k];
        }
    }

    friend ScalarLanes operator+(ScalarLanes a, ScalarLanes b) noexcept
    {
        for (std::size_t k = 0; k < Size; ++k)
            a.lane[k] = a.lane[k] + b.lane[k];
        return a;
    }
    friend ScalarLanes operator*(ScalarLanes a, ScalarLanes b) noexcept
    {
        for (std::size_t k = 0; k < Size; ++k)
            a.lane[k] = a.lane[k] * b.lane[k];
        return a;
    }
};

using ScalarFloat4 = ScalarLanes<4>;
using ScalarFloat1 = ScalarLanes<1>;

#if SINEWHORL_HAS_SSE2
struct SseFloat4
{
    static constexpr std::size_t size = 4;
    __m128 v;

    static SseFloat4 load(const float* source) noexcept { return { _mm_loadu_ps(source) }; }
    static SseFloat4 broadcast(float value) noexcept { return { _mm_set1_ps(value) }; }
    static SseFloat4 zero() noexcept { return { _mm_setzero_ps() }; }

    void store(float* destination) const noexcept { _mm_storeu_ps(destination, v); }

    static void storeInterleaved(float* destination, SseFloat4 a, SseFloat4 b) noexcept
    {
        _mm_storeu_ps(destination, _mm_unpacklo_ps(a.v, b.v));
        _mm_storeu_ps(destination + 4, _mm_unpackhi_ps(a.v, b.v));
    }

    friend SseFloat4 operator+(SseFloat4 a, SseFloat4 b) noexcept { return { _mm_add_ps(a.v, b.v) }; }
    friend SseFloat4 operator*(SseFloat4 a, SseFloat4 b) noexcept { return { _mm_mul_ps(a.v, b.v) }; }
};

using NativeFloat4 = SseFloat4;
#else
using NativeFloat4 = ScalarFloat4;
#endif
