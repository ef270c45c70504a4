#pragma once

#include "Lanes.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <type_traits>

// The natural exponential and logarithm of double lanes, for the channels the chain computes
// side by side. Over the range the chain lives in, both work without tables: a reduction to a
// small interval, a polynomial (tools/lane_math_coefficients.py), and sums ordered so that the
// only sizeable rounding is the last one; they stay within 1 unit in the last place of the C
// library's results. Arguments outside that range (overflow, underflow, subnormals, zero,
// negative numbers, infinities, NaN) are handed to the C library lane by lane, so every special
// value comes out exactly as the library gives it. Every lane type runs the same operations in
// the same order, so all give the same bits.
namespace lane_math
{
// The exponential runs its own way for |x| <= this, where 2^k and the result stay normal.
constexpr double expFastLimit = 707.0;

constexpr double invLn2 = 1.4426950408889634;
// ln 2 = ln2Hi + ln2Lo, ln2Hi with 42 significant bits so that k × ln2Hi is exact for |k| < 2^11.
constexpr double ln2Hi = 0.6931471805598903;
constexpr double ln2Lo = 5.497923018708371e-14;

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

// The constants as the lanes read them (LaneConstants.h).
extern const SplatTable<std::size(expQuotient)> expQuotientSplats;
extern const SplatTable<std::size(logQuotient)> logQuotientSplats;
extern const Splat invLn2Splat, ln2HiSplat, ln2LoSplat;
extern const Splat expFastLimitSplat, smallestNormalSplat, largestDoubleSplat;

// Horner's scheme, lowest degree first in the table.
template <typename D, std::size_t N> SINEWHORL_INLINE D polynomial(D x, const SplatTable<N>& coefficients) noexcept
{
    D sum = D::constant(coefficients.entry[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;)
        sum = sum * x + D::constant(coefficients.entry[i]);
    return sum;
}

// Lanes where `handled` is clear get the library's answer instead.
template <typename D> D patchLanes(D result, D x, typename D::Mask handled, double (*library)(double)) noexcept
{
    for (std::size_t i = 0; i < D::size; ++i)
        if (!laneOf(handled, i))
            result = withLane(result, i, library(laneOf(x, i)));
    return result;
}

inline double libraryExp(double x) noexcept
{
    return std::exp(x);
}
inline double libraryLog(double x) noexcept
{
    return std::log(x);
}
} // namespace lane_math

// e^x in each lane, by the polynomial.
template <typename D> SINEWHORL_INLINE D expLanes(D x) noexcept
{
    using namespace lane_math;
    namespace k = lane_constants;
    // x = k ln 2 + r with |r| <= ln 2 / 2; r = hi - lo, hi exact, and rError what that
    // subtraction rounded away.
    D twoToK;
    const D n = nearestInteger(x * D::constant(invLn2Splat), twoToK);
    const D hi = x - n * D::constant(ln2HiSplat);
    const D lo = n * D::constant(ln2LoSplat);
    const D r = hi - lo;
    const D rError = (hi - r) - lo;

    // e^r = 1 + r + r^2 q(r): 1 + r split into its rounded sum and the exact remainder, every
    // small term added to the remainder first.
    const D one = D::constant(k::one);
    const D sum = one + r;
    const D remainder = (one - sum) + r;
    const D tail = r * r * polynomial(r, expQuotientSplats);
    const D result = (sum + (remainder + (rError + tail))) * twoToK;

    const auto handled = abs(x) <= D::constant(expFastLimitSplat);
    return allOf(handled) ? result : patchLanes(result, x, handled, libraryExp);
}

// The natural logarithm in each lane, by the polynomial.
template <typename D> SINEWHORL_INLINE D logLanes(D x) noexcept
{
    using namespace lane_math;
    namespace c = lane_constants;
    // x = 2^k (1 + f); log(1 + f) = 2 atanh(s) with s = f / (2 + f), written as
    // f - (f^2/2 - s (f^2/2 + R)) so that f, exact, is added last.
    D k;
    const D m = splitExponent(x, k);
    const D f = m - D::constant(c::one);
    const D s = f / (D::constant(c::two) + f);
    const D z = s * s;
    const D r = z * polynomial(z, logQuotientSplats);
    const D halfSquare = D::constant(c::half) * f * f;
    const D result =
        k * D::constant(ln2HiSplat) - ((halfSquare - (s * (halfSquare + r) + k * D::constant(ln2LoSplat))) - f);

    const auto handled = (x >= D::constant(smallestNormalSplat)) & (x <= D::constant(largestDoubleSplat));
    return allOf(handled) ? result : patchLanes(result, x, handled, libraryLog);
}

// exp and log of double lanes: the C library's, lane by lane, for plain lanes that ask for it;
// the polynomials for every other type.
template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D exp(D x) noexcept
{
    if constexpr (std::is_same_v<typename D::MathPolicy, LibraryMath>)
    {
        for (std::size_t i = 0; i < D::size; ++i)
            x = withLane(x, i, std::exp(laneOf(x, i)));
        return x;
    }
    else
        return expLanes(x);
}

template <typename D, typename = LanesOnly<D>> SINEWHORL_INLINE D log(D x) noexcept
{
    if constexpr (std::is_same_v<typename D::MathPolicy, LibraryMath>)
    {
        for (std::size_t i = 0; i < D::size; ++i)
            x = withLane(x, i, std::log(laneOf(x, i)));
        return x;
    }
    else
        return logLanes(x);
}
