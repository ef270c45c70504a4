#pragma once

#include "FloatLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

// The natural exponential and logarithm of two doubles at once, for the two channels the chain
// computes side by side. Over the range the chain lives in, both work without tables: a
// reduction to a small interval, a polynomial (tools/vector_math_coefficients.py), and sums
// ordered so that the only sizeable rounding is the last one; they stay within 1 unit in the
// last place of the C library's results. Arguments outside that range (overflow, underflow,
// subnormals, zero, negative numbers, infinities, NaN) are handed to the C library lane by
// lane, so every special value comes out exactly as the library gives it. The scalar lanes
// run the same operations in the same order, so both paths give the same bits.
namespace vector_math
{
// The exponential runs its own way for |x| <= this, where 2^k and the result stay normal.
constexpr double expFastLimit = 707.0;

constexpr double invLn2 = 1.4426950408889634;
// ln 2 = ln2Hi + ln2Lo, ln2Hi with 42 significant bits so that k × ln2Hi is exact for |k| < 2^11.
constexpr double ln2Hi = 0.6931471805598903;
constexpr double ln2Lo = 5.497923018708371e-14;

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

// (e^r - 1 - r) / r^2 on |r| <= 0.3466, lowest degree first.
constexpr double expQuotient[] = {
    0.5,
    0.1666666666666667,
    0.04166666666666667,
    0.008333333333326136,
    0.001388888888888375,
    0.00019841269874815834,
    2.480158732554432e-05,
    2.7557255406285044e-06,
    2.7557273647451087e-07,
    2.5105214474751413e-08,
    2.0914685161418067e-09,
};

// (2 atanh(s) / s - 2) / z with z = s^2, on 0 <= z <= 0.02944, lowest degree first.
constexpr double logQuotient[] = {
    0.666666666666667,   0.3999999999989945,  0.28571428626001427, 0.22222211130560726,
    0.18182889433757515, 0.15331711346672997, 0.14616576421644387,
};

// A constant in both lanes, aligned so that SIMD code reads it as one memory operand.
struct alignas(16) Splat
{
    double lane[2];
};

constexpr Splat splat(double x) noexcept
{
    return { { x, x } };
}

template <std::size_t N> struct SplatTable
{
    Splat entry[N];
};

// The constants as the lanes read them. Defined out of line: when the compiler sees their
// values it rebuilds each one from a scalar every time instead of reading it whole.
extern const SplatTable<std::size(expQuotient)> expQuotientSplats;
extern const SplatTable<std::size(logQuotient)> logQuotientSplats;
extern const Splat invLn2Splat, ln2HiSplat, ln2LoSplat, oneSplat, twoSplat, halfSplat;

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
} // namespace vector_math

// Two doubles in plain C++.
struct ScalarDouble2
{
    double lane[2];

    static ScalarDouble2 load(const double* source) noexcept { return { { source[0], source[1] } }; }
    static ScalarDouble2 loadAligned(const double* source) noexcept { return load(source); }
    static ScalarDouble2 broadcast(double value) noexcept { return { { value, value } }; }
    void store(double* destination) const noexcept
    {
        destination[0] = lane[0];
        destination[1] = lane[1];
    }

    friend ScalarDouble2 operator+(ScalarDouble2 a, ScalarDouble2 b) noexcept
    {
        return { { a.lane[0] + b.lane[0], a.lane[1] + b.lane[1] } };
    }
    friend ScalarDouble2 operator-(ScalarDouble2 a, ScalarDouble2 b) noexcept
    {
        return { { a.lane[0] - b.lane[0], a.lane[1] - b.lane[1] } };
    }
    friend ScalarDouble2 operator*(ScalarDouble2 a, ScalarDouble2 b) noexcept
    {
        return { { a.lane[0] * b.lane[0], a.lane[1] * b.lane[1] } };
    }
    friend ScalarDouble2 operator/(ScalarDouble2 a, ScalarDouble2 b) noexcept
    {
        return { { a.lane[0] / b.lane[0], a.lane[1] / b.lane[1] } };
    }

    // Bit k set when lane k lies in [lo, hi]; NaN never does.
    static int within(ScalarDouble2 x, double lo, double hi) noexcept
    {
        return (x.lane[0] >= lo && x.lane[0] <= hi ? 1 : 0) | (x.lane[1] >= lo && x.lane[1] <= hi ? 2 : 0);
    }
    static int magnitudeAtMost(ScalarDouble2 x, double limit) noexcept
    {
        return (std::abs(x.lane[0]) <= limit ? 1 : 0) | (std::abs(x.lane[1]) <= limit ? 2 : 0);
    }

    // The nearest integer to y (|y| < 2^51, ties to even) as a double, and 2^that.
    static ScalarDouble2 nearestInteger(ScalarDouble2 y, ScalarDouble2& twoToThat) noexcept
    {
        using namespace vector_math;
        ScalarDouble2 k;
        for (int i = 0; i < 2; ++i)
        {
            const double shifted = y.lane[i] + roundingShifter;
            k.lane[i] = shifted - roundingShifter;
            twoToThat.lane[i] = fromBits((bitsOf(shifted) << 52) + exponentOfOne);
        }
        return k;
    }

    // x = 2^k × m for positive normal x, m in [sqrt(1/2), sqrt(2)); returns m, sets k.
    static ScalarDouble2 splitExponent(ScalarDouble2 x, ScalarDouble2& k) noexcept
    {
        using namespace vector_math;
        ScalarDouble2 m;
        for (int i = 0; i < 2; ++i)
        {
            const std::uint64_t bits = bitsOf(x.lane[i]);
            const std::uint64_t offset = bits - sqrtHalfBits;
            m.lane[i] = fromBits(bits - (offset & exponentField));
            k.lane[i] = fromBits(twoTo52Bits + ((offset + exponentBias) >> 52)) - twoTo52PlusBias;
        }
        return m;
    }
};

#if SINEWHORL_HAS_SSE2
struct SseDouble2
{
    __m128d v;

    static SseDouble2 load(const double* source) noexcept { return { _mm_loadu_pd(source) }; }
    static SseDouble2 loadAligned(const double* source) noexcept { return { _mm_load_pd(source) }; }
    static SseDouble2 broadcast(double value) noexcept { return { _mm_set1_pd(value) }; }
    void store(double* destination) const noexcept { _mm_storeu_pd(destination, v); }

    friend SseDouble2 operator+(SseDouble2 a, SseDouble2 b) noexcept { return { _mm_add_pd(a.v, b.v) }; }
    friend SseDouble2 operator-(SseDouble2 a, SseDouble2 b) noexcept { return { _mm_sub_pd(a.v, b.v) }; }
    friend SseDouble2 operator*(SseDouble2 a, SseDouble2 b) noexcept { return { _mm_mul_pd(a.v, b.v) }; }
    friend SseDouble2 operator/(SseDouble2 a, SseDouble2 b) noexcept { return { _mm_div_pd(a.v, b.v) }; }

    static int within(SseDouble2 x, double lo, double hi) noexcept
    {
        return _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(x.v, _mm_set1_pd(lo)), _mm_cmple_pd(x.v, _mm_set1_pd(hi))));
    }
    static int magnitudeAtMost(SseDouble2 x, double limit) noexcept
    {
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), x.v);
        return _mm_movemask_pd(_mm_cmple_pd(magnitude, _mm_set1_pd(limit)));
    }

    static SseDouble2 nearestInteger(SseDouble2 y, SseDouble2& twoToThat) noexcept
    {
        using namespace vector_math;
        const __m128d shifter = _mm_set1_pd(roundingShifter);
        const __m128d shifted = _mm_add_pd(y.v, shifter);
        const __m128i exponent = _mm_slli_epi64(_mm_castpd_si128(shifted), 52);
        twoToThat.v = _mm_castsi128_pd(_mm_add_epi64(exponent, _mm_set1_epi64x((long long) exponentOfOne)));
        return { _mm_sub_pd(shifted, shifter) };
    }

    static SseDouble2 splitExponent(SseDouble2 x, SseDouble2& k) noexcept
    {
        using namespace vector_math;
        const __m128i bits = _mm_castpd_si128(x.v);
        const __m128i offset = _mm_sub_epi64(bits, _mm_set1_epi64x((long long) sqrtHalfBits));
        const __m128i exponent = _mm_and_si128(offset, _mm_set1_epi64x((long long) exponentField));
        const __m128i biased = _mm_srli_epi64(_mm_add_epi64(offset, _mm_set1_epi64x((long long) exponentBias)), 52);
        const __m128i kBits = _mm_add_epi64(biased, _mm_set1_epi64x((long long) twoTo52Bits));
        k.v = _mm_sub_pd(_mm_castsi128_pd(kBits), _mm_set1_pd(twoTo52PlusBias));
        return { _mm_castsi128_pd(_mm_sub_epi64(bits, exponent)) };
    }
};

using NativeDouble2 = SseDouble2;
#else
using NativeDouble2 = ScalarDouble2;
#endif

namespace vector_math
{
template <typename D> D constant(const Splat& value) noexcept
{
    return D::loadAligned(value.lane);
}

// Horner's scheme, lowest degree first in the table.
template <typename D, std::size_t N> D polynomial(D x, const SplatTable<N>& coefficients) noexcept
{
    D sum = constant<D>(coefficients.entry[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;)
        sum = sum * x + constant<D>(coefficients.entry[i]);
    return sum;
}

// Lanes whose bit is clear in `handled` get the library's answer instead.
template <typename D> D patchLanes(D result, D x, int handled, double (*library)(double)) noexcept
{
    double lanes[2], arguments[2];
    result.store(lanes);
    x.store(arguments);
    for (int i = 0; i < 2; ++i)
        if ((handled & (1 << i)) == 0)
            lanes[i] = library(arguments[i]);
    return D::load(lanes);
}

inline double libraryExp(double x) noexcept
{
    return std::exp(x);
}
inline double libraryLog(double x) noexcept
{
    return std::log(x);
}
} // namespace vector_math

// e^x in each lane.
template <typename D> SINEWHORL_INLINE D expLanes(D x) noexcept
{
    using namespace vector_math;
    // x = k ln 2 + r with |r| <= ln 2 / 2; r = hi - lo, hi exact, and rError what that
    // subtraction rounded away.
    D twoToK;
    const D k = D::nearestInteger(x * constant<D>(invLn2Splat), twoToK);
    const D hi = x - k * constant<D>(ln2HiSplat);
    const D lo = k * constant<D>(ln2LoSplat);
    const D r = hi - lo;
    const D rError = (hi - r) - lo;

    // e^r = 1 + r + r^2 q(r): 1 + r split into its rounded sum and the exact remainder, every
    // small term added to the remainder first.
    const D one = constant<D>(oneSplat);
    const D sum = one + r;
    const D remainder = (one - sum) + r;
    const D tail = r * r * polynomial(r, expQuotientSplats);
    const D result = (sum + (remainder + (rError + tail))) * twoToK;

    const int handled = D::magnitudeAtMost(x, expFastLimit);
    return handled == 3 ? result : patchLanes(result, x, handled, libraryExp);
}

// The natural logarithm in each lane.
template <typename D> SINEWHORL_INLINE D logLanes(D x) noexcept
{
    using namespace vector_math;
    // x = 2^k (1 + f); log(1 + f) = 2 atanh(s) with s = f / (2 + f), written as
    // f - (f^2/2 - s (f^2/2 + R)) so that f, exact, is added last.
    D k;
    const D m = D::splitExponent(x, k);
    const D f = m - constant<D>(oneSplat);
    const D s = f / (constant<D>(twoSplat) + f);
    const D z = s * s;
    const D r = z * polynomial(z, logQuotientSplats);
    const D halfSquare = constant<D>(halfSplat) * f * f;
    const D result =
        k * constant<D>(ln2HiSplat) - ((halfSquare - (s * (halfSquare + r) + k * constant<D>(ln2LoSplat))) - f);

    const int handled = D::within(x, 2.2250738585072014e-308, 1.7976931348623157e308);
    return handled == 3 ? result : patchLanes(result, x, handled, libraryLog);
}
