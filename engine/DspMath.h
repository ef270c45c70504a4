#pragma once

#include <cmath>

// Numeric rules shared by the signal path. The comparisons are written out instead of using
// std::min/std::max/std::clamp because those pick an operand by `<` and so treat a NaN
// differently depending on argument order; each helper states what a NaN does.
//
// "Passing" helpers let a NaN value through, for places where a later finiteness test must
// still see it; "catching" helpers turn a NaN value into the limit, for places where the
// value is state that would otherwise stay NaN for ever.

// ln(10) / 20 and 20 / ln(10): decibels to natural exponents and back. The exponential and
// logarithm of the C library cost a fraction of pow and log10 and agree with them to the
// last bits, well within the rounding of everything that follows.
constexpr double nepersPerDecibel = 0.11512925464970228420;
constexpr double decibelsPerNeper = 8.6858896380650365530;

// Decibels to linear gain: -1000 dB and below is silence, and the exponent is capped so that
// no conversion overflows. A NaN stays NaN.
constexpr double decibelsSilence = -1000.0;
constexpr double decibelsLoudest = 1000.0;

inline double decibelsToGain(double db) noexcept
{
    if (db <= decibelsSilence)
        return 0.0;
    return std::exp((db > decibelsLoudest ? decibelsLoudest : db) * nepersPerDecibel);
}

// 20 log10(x), through the natural logarithm.
inline double gainToDecibels(double x) noexcept
{
    return std::log(x) * decibelsPerNeper;
}

// hi when x > hi, lo when x < lo, otherwise x: a NaN x passes through unchanged.
inline double clampPassingNan(double x, double lo, double hi) noexcept
{
    if (x > hi)
        return hi;
    if (x < lo)
        return lo;
    return x;
}

// a where m holds, else b: the scalar form of the lane types' select (Lanes.h), so the
// helpers below serve plain numbers and lanes alike.
constexpr double select(bool m, double a, double b) noexcept
{
    return m ? a : b;
}
constexpr float select(bool m, float a, float b) noexcept
{
    return m ? a : b;
}

// The smaller of x and limit; a NaN x passes through, a NaN limit yields x.
template <typename T> constexpr T capPassingNan(T x, T limit) noexcept
{
    return select(x > limit, limit, x);
}

// The larger of x and floor; a NaN x passes through, a NaN floor yields x.
template <typename T> constexpr T floorPassingNan(T x, T floor) noexcept
{
    return select(x < floor, floor, x);
}

// The smaller of x and limit; a NaN x yields limit.
template <typename T> constexpr T capCatchingNan(T x, T limit) noexcept
{
    return select(x <= limit, x, limit);
}

// The larger of x and floor; a NaN x yields floor.
template <typename T> constexpr T floorCatchingNan(T x, T floor) noexcept
{
    return select(x >= floor, x, floor);
}

// tanh to within a few units in the last place, at a fraction of the C library's cost: a
// rational approximation near zero, where 1 - 2 / (e^2x + 1) would cancel, and that form
// beyond. Odd, exact at 0 and ±infinity, NaN in gives NaN out.
namespace tanh_rational
{
// Below this magnitude the rational form x + x s P(s) / Q(s) with s = x^2, where
// P(s) = (p0 s - p1) s - p2 and Q(s) = ((s + q0) s + q1) s + q2.
constexpr double limit = 0.625;
constexpr double p0 = -9.64399179425052238628e-1;
constexpr double p1 = 9.92877231001918586564e1;
constexpr double p2 = 1.61468768441708447952e3;
constexpr double q0 = 1.12811678491632931402e2;
constexpr double q1 = 2.23548839060100448583e3;
constexpr double q2 = 4.84406305325125486048e3;
} // namespace tanh_rational

inline double hyperbolicTangent(double x) noexcept
{
    using namespace tanh_rational;
    const double z = std::abs(x);
    if (z >= limit)
    {
        const double t = 1.0 - 2.0 / (std::exp(2.0 * z) + 1.0);
        return x < 0.0 ? -t : t;
    }
    if (x == 0.0)
        return x;
    const double s = x * x;
    const double p = (p0 * s - p1) * s - p2;
    const double q = ((s + q0) * s + q1) * s + q2;
    return x + x * s * (p / q);
}
