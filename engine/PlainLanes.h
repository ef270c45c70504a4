#pragma once

#include "InstructionSet.h"
#include "LaneConstants.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// N values side by side in plain C++: the lane vocabulary (Lanes.h) without SIMD. Every
// operation is the scalar operation lane by lane, so a lane gives exactly the scalar code's
// bits. Serves processors without SSE2, one channel on its own (N = 1), and lets tests check
// that the SIMD lanes give the same bits.

// Where the exponential and logarithm of double lanes come from (LaneMath.h): the C library,
// lane by lane, or the two-lane polynomials the SIMD lanes use.
struct LibraryMath
{
};
struct PolynomialMath
{
};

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
    friend bool anyOf(PlainMask m) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            if (m.lane[k])
                return true;
        return false;
    }
    friend bool allOf(PlainMask m) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            if (!m.lane[k])
                return false;
        return true;
    }
    friend bool laneOf(PlainMask m, std::size_t k) noexcept { return m.lane[k]; }
};

template <typename T, std::size_t N, typename Math = PolynomialMath> struct PlainLanes
{
    static constexpr std::size_t size = N;
    using Value = T;
    using Mask = PlainMask<N>;
    using Floats = PlainLanes<float, N>;
    using MathPolicy = Math;
    T lane[N];

    static PlainLanes broadcast(T value) noexcept
    {
        PlainLanes result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = value;
        return result;
    }
    static PlainLanes zero() noexcept { return broadcast(T(0)); }
    static PlainLanes constant(const Splat& value) noexcept { return broadcast((T) value.lane[0]); }
    static PlainLanes constant(const FloatSplat& value) noexcept { return broadcast((T) value.lane[0]); }

    // N consecutive values.
    static PlainLanes load(const T* source) noexcept
    {
        PlainLanes result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = source[k];
        return result;
    }
    void store(T* destination) const noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            destination[k] = lane[k];
    }

    template <typename Op> static PlainLanes map(PlainLanes a, PlainLanes b, Op op) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = op(a.lane[k], b.lane[k]);
        return a;
    }
    template <typename Op> static Mask compare(PlainLanes a, PlainLanes b, Op op) noexcept
    {
        Mask m;
        for (std::size_t k = 0; k < N; ++k)
            m.lane[k] = op(a.lane[k], b.lane[k]);
        return m;
    }

    friend PlainLanes operator+(PlainLanes a, PlainLanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x + y; });
    }
    friend PlainLanes operator-(PlainLanes a, PlainLanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x - y; });
    }
    friend PlainLanes operator*(PlainLanes a, PlainLanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x * y; });
    }
    friend PlainLanes operator/(PlainLanes a, PlainLanes b) noexcept
    {
        return map(a, b, [](T x, T y) { return x / y; });
    }
    friend PlainLanes operator-(PlainLanes a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = -a.lane[k];
        return a;
    }

    friend Mask operator<(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x < y; });
    }
    friend Mask operator<=(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x <= y; });
    }
    friend Mask operator>(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x > y; });
    }
    friend Mask operator>=(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x >= y; });
    }
    friend Mask operator==(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return x == y; });
    }
    friend Mask operator!=(PlainLanes a, PlainLanes b) noexcept
    {
        return compare(a, b, [](T x, T y) { return !(x == y); });
    }

    friend PlainLanes select(Mask m, PlainLanes a, PlainLanes b) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = m.lane[k] ? a.lane[k] : b.lane[k];
        return a;
    }
    friend PlainLanes abs(PlainLanes a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = std::abs(a.lane[k]);
        return a;
    }
    friend PlainLanes sqrt(PlainLanes a) noexcept
    {
        for (std::size_t k = 0; k < N; ++k)
            a.lane[k] = std::sqrt(a.lane[k]);
        return a;
    }
    friend Mask isFinite(PlainLanes a) noexcept
    {
        Mask m;
        for (std::size_t k = 0; k < N; ++k)
            m.lane[k] = std::isfinite(a.lane[k]);
        return m;
    }
    friend T laneOf(PlainLanes a, std::size_t k) noexcept { return a.lane[k]; }
    friend PlainLanes withLane(PlainLanes a, std::size_t k, T value) noexcept
    {
        a.lane[k] = value;
        return a;
    }

    // Double lanes rounded to float lanes, and back.
    friend Floats toFloats(PlainLanes a) noexcept
    {
        Floats result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = (float) a.lane[k];
        return result;
    }
    static PlainLanes fromFloats(Floats a) noexcept
    {
        PlainLanes result;
        for (std::size_t k = 0; k < N; ++k)
            result.lane[k] = (T) a.lane[k];
        return result;
    }
};

// The double lanes of a plain type with the other source of exp and log.
template <typename D, typename Math> struct WithMath;
template <typename T, std::size_t N, typename Old, typename Math> struct WithMath<PlainLanes<T, N, Old>, Math>
{
    using type = PlainLanes<T, N, Math>;
};

// a0 b0 a1 b1 …: the even and odd outputs of a two-times up-sampling stage, interleaved.
template <std::size_t N>
void storeInterleaved(float* destination, PlainLanes<float, N> a, PlainLanes<float, N> b) noexcept
{
    for (std::size_t k = 0; k < N; ++k)
    {
        destination[2 * k] = a.lane[k];
        destination[2 * k + 1] = b.lane[k];
    }
}

//==============================================================================
// The bit-level steps of the exponential and logarithm (LaneMath.h), lane by lane.
namespace lane_bits
{
inline std::uint64_t bitsOf(double x) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits) noexcept
{
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Adding 1.5 × 2^52 rounds a double of magnitude below 2^51 to the nearest integer, which then
// sits in the low bits of the sum.
constexpr double roundingShifter = 6755399441055744.0;
constexpr std::uint64_t exponentOfOne = 1023ull << 52;
// The bits of sqrt(1/2): subtracting them splits x into 2^k × m with m in [sqrt(1/2), sqrt(2)).
constexpr std::uint64_t sqrtHalfBits = 0x3fe6a09e667f3bcdull;
constexpr std::uint64_t exponentField = 0xfff0000000000000ull;
// 2^52 + k holds the integer k in its low bits; its value minus 2^52 is k as a double.
constexpr std::uint64_t twoTo52Bits = 0x4330000000000000ull;
constexpr std::uint64_t exponentBias = 1024ull << 52;
constexpr double twoTo52PlusBias = 4503599627371520.0; // 2^52 + 1024
} // namespace lane_bits

// The nearest integer to y (|y| < 2^51, ties to even) as a double, and 2^that.
template <std::size_t N, typename Math>
PlainLanes<double, N, Math> nearestInteger(PlainLanes<double, N, Math> y,
                                           PlainLanes<double, N, Math>& twoToThat) noexcept
{
    using namespace lane_bits;
    PlainLanes<double, N, Math> k;
    for (std::size_t i = 0; i < N; ++i)
    {
        const double shifted = y.lane[i] + roundingShifter;
        k.lane[i] = shifted - roundingShifter;
        twoToThat.lane[i] = fromBits((bitsOf(shifted) << 52) + exponentOfOne);
    }
    return k;
}

// x = 2^k × m for positive normal x, m in [sqrt(1/2), sqrt(2)); returns m, sets k.
template <std::size_t N, typename Math>
PlainLanes<double, N, Math> splitExponent(PlainLanes<double, N, Math> x, PlainLanes<double, N, Math>& k) noexcept
{
    using namespace lane_bits;
    PlainLanes<double, N, Math> m;
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::uint64_t bits = bitsOf(x.lane[i]);
        const std::uint64_t offset = bits - sqrtHalfBits;
        m.lane[i] = fromBits(bits - (offset & exponentField));
        k.lane[i] = fromBits(twoTo52Bits + ((offset + exponentBias) >> 52)) - twoTo52PlusBias;
    }
    return m;
}
